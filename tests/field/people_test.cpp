// The people of the maps: what each command does, and people wandering map 901 with a fixed
// seed, never into walls or the player.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/random/random.h"
#include "field/object_view.h"
#include "field/people.h"
#include "tests/field/story_fixture.h"
#include "world/story_numbers.h"

namespace story_test {
namespace {

// The tests call Decide to make one decision for one person without running a frame, so nobody
// moves between calls. The last test runs whole frames instead and watches where the people go.
class PeopleTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Enter(story::map::kTown, story::kNewGameX, story::kNewGameY);
    // Directions and timers return to their initial values, so no walk begun while entering the
    // map carries over into a test.
    game().frame.people = {};
  }
  void Decide(int n, int mode, int facing = FACE_LEFT) {
    CObjectZoDX objects(game().records());
    // The last two values, 48 and 65, are the stepProgress and stepIndex of an object standing on
    // its cell.
    NpcCommand command{n, facing, mode, 48, 65};
    objects.UpdateNpc(&command, game().frame.people);
  }
};

TEST_F(PeopleTest, StandingTurnsBackToItsFacingOnlyWhenItsPageSaysSoAndNoTalkIsOpen) {
  ObjectEntry& o = object(1);
  o.facing = FACE_UP;
  o.pages[0].turnsWhenStill = 0;
  Decide(1, NPC_STAND);
  EXPECT_EQ(o.facing, FACE_UP);
  EXPECT_EQ(o.stepProgress, 48);
  // The page's flag alone is not enough: while the talk window is active the person keeps the
  // facing they have, and turns only once it is closed.
  o.pages[0].turnsWhenStill = 1;
  menu().messageWindow = WIN_ACTIVE;
  Decide(1, NPC_STAND);
  EXPECT_EQ(o.facing, FACE_UP);
  menu().messageWindow = WIN_CLOSED;
  Decide(1, NPC_STAND);
  EXPECT_EQ(o.facing, FACE_LEFT);
  EXPECT_EQ(o.dirX, 0);
  // Any mode above 2 faces the command's way and stands.
  o.facing = FACE_UP;
  Decide(1, 5, FACE_RIGHT);
  EXPECT_EQ(o.facing, FACE_RIGHT);
  EXPECT_EQ(o.stepProgress, 48);
}

TEST_F(PeopleTest, GoingOnFinishesTheWalkBegunThenStandsFacingItsWay) {
  PeopleFrameState& people = game().frame.people;
  ObjectEntry& o = object(1);
  people.walkDir[1] = 6;  // up-right
  // The timer counts decisions, not frames. Two calls use it up, and the third finds 0 and stands;
  // walkDir is still 6 then, which is why the facing stays 60.
  people.walkTimer[1] = 2;
  Decide(1, NPC_GO_ON);
  EXPECT_EQ(o.dirX, 1);
  EXPECT_EQ(o.dirY, -1);
  EXPECT_EQ(o.accelerated, 1);
  EXPECT_EQ(o.stepIndex, 0);
  EXPECT_EQ(o.facing, 60);
  Decide(1, NPC_GO_ON);
  EXPECT_EQ(people.walkTimer[1], 0);
  Decide(1, NPC_GO_ON);
  EXPECT_EQ(o.dirX, 0);
  EXPECT_EQ(o.dirY, 0);
  EXPECT_EQ(o.stepProgress, 48);
  EXPECT_EQ(o.stepIndex, 65);
  EXPECT_EQ(o.facing, 60);
  // One that never walked faces up.
  Decide(2, NPC_GO_ON);
  // Its walkDir still has the starting value 0, which reads as up.
  EXPECT_EQ(object(2).facing, FACE_UP);
}

TEST_F(PeopleTest, WaitingDirectionHoldsTheObjectOnItsCellForItsCount) {
  PeopleFrameState& people = game().frame.people;
  ObjectEntry& o = object(1);
  people.walkDir[1] = 8;
  people.walkTimer[1] = 3;
  o.facing = FACE_DOWN;
  for (int i = 0; i < 3; ++i) {
    Decide(1, NPC_WANDER);
    EXPECT_EQ(o.dirX, 0);
    EXPECT_EQ(o.dirY, 0);
    // Unlike NPC_STAND, which sets 48, a wait starts its progress at 0, like a step that has no
    // direction.
    EXPECT_EQ(o.stepProgress, 0);
    EXPECT_EQ(o.facing, FACE_DOWN);
  }
  EXPECT_EQ(people.walkTimer[1], 0);
}

TEST_F(PeopleTest, WanderingDrawsDirectionsAndCountsInTheirRanges) {
  PeopleFrameState& people = game().frame.people;
  std::set<int> directions, counts;
  for (int i = 0; i < 400; ++i) {
    // A timer at 0 forces a new draw; otherwise the walk already begun would simply go on.
    people.walkTimer[1] = 0;
    Decide(1, NPC_WANDER);
    directions.insert(people.walkDir[1]);
    // The deciding call uses one count itself, so 1 is added back: 10 left means 11 were drawn. A
    // timer of 0 is recorded as 0, since a draw of 0 and a draw of 1 look alike afterwards.
    counts.insert(people.walkTimer[1] + (people.walkTimer[1] > 0 ? 1 : 0));
  }
  EXPECT_EQ(*directions.begin(), 0);
  EXPECT_EQ(*directions.rbegin(), 8);
  EXPECT_EQ(directions.size(), 9u);
  EXPECT_EQ(*counts.rbegin(), 11);
}

// Where every person of the town stands after each frame of a run with seed `seed`.
std::vector<std::pair<int, int>> Walk(StoryTest& test, MapSceneEntity& world, uint32_t seed, int frames,
                                      int& crossings) {
  // Seeding here, before the first frame, is what lets two runs from the same start be compared
  // place by place.
  SeedRandomSource(seed);
  std::vector<std::pair<int, int>> places;
  for (int f = 0; f < frames; ++f) {
    test.Frame();
    const ObjectEntry& player = world.objects[0];
    const int pc = player.worldX / 48, pr = player.worldY / 48;
    for (int n = 1; n <= 4; ++n) {
      const ObjectEntry& o = world.objects[n];
      // Recorded before the skip below, so every frame adds exactly four entries, in the order of
      // objects 1 to 4.
      places.emplace_back(o.worldX, o.worldY);
      // In the middle of a step a person lies between cells, so cells are only compared when both
      // coordinates are multiples of 48.
      if (o.worldX % 48 != 0 || o.worldY % 48 != 0) continue;
      const int c = o.worldX / 48, r = o.worldY / 48;
      // Two cells side by side: its own and the one to its right.
      for (int dc = 0; dc < 2; ++dc) {
        // Both 1 and 2 on layer 17 stop people, although 2 lets the player pass.
        const int wall = world.mapCells.At(17, c + dc, r);
        if (wall == 1 || wall == 2) ++crossings;
      }
      // Bodies are two cells wide, so on one row they overlap when their columns differ by at most
      // 1: a person at column 10 covers 10 and 11, a player at 11 covers 11 and 12.
      if (r == pr && c - pc >= -1 && c - pc <= 1) ++crossings;
    }
  }
  return places;
}

TEST_F(PeopleTest, TownPeopleWanderWithTheSeedNeverIntoWallsOrThePlayer) {
  // The player stands among the wanderers.
  const int childX = object(story::town::kChild).worldX, childY = object(story::town::kChild).worldY;
  // 96 pixels is two columns, the nearest place on the child's row where the two bodies do not
  // overlap.
  Enter(story::map::kTown, childX - 96, childY);
  game().frame.people = {};
  int crossings = 0;
  const auto first = Walk(*this, world(), 7, 1500, crossings);
  EXPECT_EQ(crossings, 0);
  std::set<std::pair<int, int>> childPlaces;
  // With four entries a frame, index 3 and every fourth one after it belong to object 4.
  for (size_t i = 3; i < first.size(); i += 4) childPlaces.insert(first[i]);
  EXPECT_GT(childPlaces.size(), 20u) << "the child walks about";

  // The same seed, the same walks.
  Enter(story::map::kTown, childX - 96, childY);
  game().frame.people = {};
  int again = 0;
  EXPECT_EQ(Walk(*this, world(), 7, 1500, again), first);
}

}  // namespace
}  // namespace story_test
