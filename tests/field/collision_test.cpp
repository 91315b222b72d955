// Whether a step may be taken: other people by where they stand and walk, the map's
// passability, and the walk-through contact objects.
#include "engine/input_state.h"
#include "field/collision_rules.h"
#include "field/collision_table.h"
#include "field/object_view.h"
#include "tests/field/field_fixture.h"

namespace field_test {
namespace {

class CollisionTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    UseBlankMap(40, 40);
    // Everyone but the two objects a test uses waits out of the way.
    for (int n = 0; n < kObjectCount; ++n) Stand(n, 0, 0);
    for (int n = 0; n < kObjectCount; ++n) object(n).pages[0].trigger = 6;  // not solid, no trigger
    Stand(0, 20, 20);
    object(0).speed = 3;
  }
  CObjectZoDX View() { return CObjectZoDX(records()); }
  void Step(int n, int dirX, int dirY) {
    object(n).dirX = dirX;
    object(n).dirY = dirY;
    object(n).stepProgress = 0;
    object(n).facing = dirY < 0 ? FACE_UP : (dirY > 0 ? FACE_DOWN : (dirX < 0 ? FACE_LEFT : FACE_RIGHT));
  }
  bool Blocked(int n) { return object(n).dirX == 0 && object(n).dirY == 0; }
};

TEST(CollisionTableTest, EveryRowReadsIntoRules) {
  for (const CollisionTableRow& row : kCollisionTable) {
    const StepRules* rules = CollisionRulesFor(row.dirX, row.dirY);
    ASSERT_NE(rules, nullptr) << row.step;
    EXPECT_FALSE(rules->contacts.empty()) << row.step;
    EXPECT_FALSE(rules->moving.empty()) << row.step;
  }
  EXPECT_EQ(CollisionRulesFor(0, 0), nullptr);
  // "(-2,-1) to (1,-1); (-2,0)" for up-left: five contact cells that always hold.
  const StepRules* upLeft = CollisionRulesFor(-1, -1);
  int always = 0;
  for (const ContactRule& rule : upLeft->contacts) always += rule.when == Between::kAnywhere ? 1 : 0;
  EXPECT_EQ(always, 5);
  // "(-2,-1) to (3,-1) DL, DR, and (2,-1) also D" for right.
  const StepRules* right = CollisionRulesFor(1, 0);
  bool downAtTwo = false;
  for (const MovingRule& rule : right->moving) {
    if (rule.dc == 2 && rule.dr == -1 && (rule.directions & kMoveDown) != 0) downAtTwo = true;
  }
  EXPECT_TRUE(downAtTwo);
}

TEST_F(CollisionTest, APersonDirectlyAboveIsTouchedAndSpokenTo) {
  Stand(4, 21, 19);  // (dc 1, dr -1)
  object(4).pages[0].trigger = 0;
  Stand(9, 20, 18);  // two cells up: not a contact
  object(9).pages[0].trigger = 0;
  object(0).dirX = object(0).dirY = 0;
  object(0).facing = FACE_UP;
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 4);
  EXPECT_EQ(scene().playerContact, 1);
  Stand(4, 30, 30);
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 0) << "the one two cells up is no contact";
  EXPECT_EQ(scene().playerContact, 0);
}

TEST_F(CollisionTest, OfTwoContactsTheHigherIndexWins) {
  for (int n : {12, 7}) {
    Stand(n, n == 7 ? 19 : 20, 19);
    object(n).pages[0].trigger = 0;
  }
  Step(0, 0, -1);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
  EXPECT_EQ(world().message.speakerObject, 12);
  EXPECT_EQ(object(0).facing, FACE_UP) << "he turns towards them";
  EXPECT_EQ(object(0).stepProgress, 48);
}

TEST_F(CollisionTest, SomeoneWalkingAcrossTheWayBlocksWithoutContact) {
  // Stepping up, with a person two columns left and one up walking right: blocked.
  Stand(6, 18, 19);
  object(6).pages[0].trigger = 0;
  Step(6, 1, 0);
  Step(0, 0, -1);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
  EXPECT_EQ(world().message.speakerObject, 0);
  // Walking away instead: free.
  Step(6, -1, 0);
  Step(0, 0, -1);
  View().CheckCollision(0);
  EXPECT_FALSE(Blocked(0));
}

TEST_F(CollisionTest, PassabilityTwoStopsPeopleButNotThePlayer) {
  world().mapCells.Set(17, 20, 19, 2);
  Step(0, 0, -1);
  View().CheckCollision(0);
  EXPECT_FALSE(Blocked(0));
  world().mapCells.Set(17, 30, 19, 2);
  Stand(8, 30, 20);
  Step(8, 0, -1);
  object(8).speed = 1;
  View().CheckCollision(8);
  EXPECT_TRUE(Blocked(8));
  world().mapCells.Set(17, 21, 19, 1);
  Step(0, 0, -1);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0)) << "a 1 under his right half blocks";
}

TEST_F(CollisionTest, TheMapsEdgeBlocks) {
  Stand(0, 0, 5);
  Step(0, -1, 0);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
  Stand(0, 38, 5);  // his right half is on the last column
  Step(0, 1, 0);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
}

TEST_F(CollisionTest, ABlockedDiagonalIsOverAtOnce) {
  world().mapCells.Set(17, 21, 19, 1);
  Step(0, 1, -1);
  object(0).accelerated = 1;
  object(0).stepIndex = 0;
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
  EXPECT_TRUE(CObjectZoDX::StandsOnCell(object(0))) << "he may try another way next frame";
}

TEST_F(CollisionTest, TriggersFireOnTheirCellOrWhenPressedInto) {
  // Trigger 1 under the player fires with no key; trigger 2 above only with up held.
  Stand(40, 20, 20);
  object(40).pages[0].trigger = 1;
  object(0).dirX = object(0).dirY = 0;
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 40);
  Stand(40, 0, 0);
  object(40).pages[0].trigger = 6;
  Stand(39, 20, 19);
  object(39).pages[0].trigger = 2;
  game_->system->input.dirHeld = 0;
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 0);
  game_->system->input.dirHeld = DIR_UP;
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 39);
  game_->system->input.dirHeld = 0;
  scene().eventTimer = 3;
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 39) << "a running event step presses for him";
  // With the talk window open no trigger fires.
  scene().eventTimer = 0;
  game_->system->input.dirHeld = DIR_UP;
  world().menu.messageWindow = WIN_ACTIVE;
  View().CheckCollision(0);
  EXPECT_EQ(world().message.speakerObject, 0);
}

TEST_F(CollisionTest, WhileATalkIsActiveThePlayerCannotStep) {
  world().message.messageActive = 1;
  world().message.speakerObject = 33;
  Step(0, -1, 0);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
  EXPECT_EQ(world().message.speakerObject, 33) << "the person spoken to stays";
  // People go on walking.
  Stand(8, 10, 10);
  Step(8, 1, 0);
  View().CheckCollision(8);
  EXPECT_FALSE(Blocked(8));
}

TEST_F(CollisionTest, ASolidPersonIsNeverWalkedThroughWhenATriggerFiresToo) {
  Stand(5, 20, 19);
  object(5).pages[0].trigger = 0;
  Stand(41, 20, 20);
  object(41).pages[0].trigger = 1;
  Step(0, 0, -1);
  View().CheckCollision(0);
  EXPECT_TRUE(Blocked(0));
}

}  // namespace
}  // namespace field_test
