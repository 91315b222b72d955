// The field objects: the player's keys, straight and diagonal steps, the walking animation,
// the camera's scroll of the other objects, the drawing and the overlays.
#include "engine/input_state.h"
#include "field/object_view.h"
#include "tests/field/field_fixture.h"
#include "world/game_state.h"

namespace field_test {
namespace {

class ObjectTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    UseBlankMap(40, 40);
    Stand(0, 20, 20);
    object(0).baseSpeed = 3;
    object(0).speed = 3;
  }
  CObjectZoDX View() { return CObjectZoDX(records()); }
  void Hold(uint32_t directions, uint32_t buttons = 0) {
    game_->system->input.dirHeld = directions;
    game_->system->input.buttonsHeld = buttons;
  }
  // Frames of the player's movement (input only while he stands, as the field frame does)
  // until he stands on a cell again.
  int WalkOneStep() {
    CObjectZoDX view = View();
    view.ReadPlayerInput();
    view.CheckCollision(0);
    int frames = 0;
    do {
      view.MoveObject(0);
      view.AnimateWalk(0);
      view.AdvanceClock(0);
      ++frames;
    } while (!CObjectZoDX::StandsOnCell(object(0)) && frames < 200);
    return frames;
  }
};

struct KeyCase {
  uint32_t held;
  uint32_t buttons;
  int dirX, dirY, facing, frames;
};

TEST_F(ObjectTest, HeldKeysBecomeStepsOfTheirLength) {
  for (const KeyCase& k : {KeyCase{DIR_UP, 0, 0, -1, FACE_UP, 16}, KeyCase{DIR_DOWN, 0, 0, 1, FACE_DOWN, 16},
                           KeyCase{DIR_LEFT, BTN_CANCEL, -1, 0, FACE_LEFT, 8},
                           KeyCase{DIR_UP | DIR_RIGHT, 0, 1, -1, FACE_UP_RIGHT, 22},
                           KeyCase{DIR_DOWN | DIR_LEFT, BTN_CANCEL, -1, 1, FACE_DOWN_LEFT, 11},
                           KeyCase{DIR_UP | DIR_DOWN, 0, 0, -1, FACE_UP, 16},
                           KeyCase{DIR_LEFT | DIR_RIGHT, 0, -1, 0, FACE_LEFT, 16},
                           KeyCase{DIR_UP | DIR_LEFT | DIR_RIGHT, 0, -1, -1, FACE_UP_LEFT, 22}}) {
    Stand(0, 20, 20);
    object(0).accelerated = 0;
    Hold(k.held, k.buttons);
    EXPECT_EQ(WalkOneStep(), k.frames) << "keys " << k.held;
    EXPECT_EQ(object(0).worldX, 48 * 20 + 48 * k.dirX) << "keys " << k.held;
    EXPECT_EQ(object(0).worldY, 48 * 20 + 48 * k.dirY) << "keys " << k.held;
    EXPECT_EQ(object(0).facing, k.facing);
  }
}

TEST_F(ObjectTest, NoStepWithoutControlOrWithEveryWindowOpen) {
  Hold(DIR_LEFT);
  scene().playerControl = 0;
  View().ReadPlayerInput();
  EXPECT_EQ(object(0).dirX, 0);
  scene().playerControl = 1;
  world().menu.messageWindow = WIN_ACTIVE;
  world().menu.mainWindow = WIN_OPEN;
  world().menu.shopWindow = WIN_OPENING;
  View().ReadPlayerInput();
  EXPECT_EQ(object(0).dirX, 0);
  world().menu.shopWindow = WIN_CLOSED_HOLD;
  View().ReadPlayerInput();
  EXPECT_EQ(object(0).dirX, -1);
}

TEST_F(ObjectTest, AStandingObjectKeepsAddingToItsProgress) {
  Hold(0);
  View().ReadPlayerInput();
  for (int i = 0; i < 10; ++i) View().MoveObject(0);
  EXPECT_EQ(object(0).stepProgress, 48 + 30);
  EXPECT_EQ(object(0).worldX, 48 * 20);
}

TEST_F(ObjectTest, TheWalkingCounterFollowsTheSpeedsTable) {
  // Walking (speed 3, straight): every 9 pixels, so 5 counts in a 48-pixel step.
  Hold(DIR_RIGHT);
  WalkOneStep();
  EXPECT_EQ(object(0).walkCounter, 5);
  // Standing still, nothing counts.
  Hold(0);
  View().ReadPlayerInput();
  View().AnimateWalk(0);
  EXPECT_EQ(object(0).walkCounter, 5);
  // A diagonal at speed 3: every 3 pixels of the pattern.
  object(0).walkCounter = 0;
  Hold(DIR_DOWN | DIR_RIGHT);
  WalkOneStep();
  EXPECT_EQ(object(0).walkCounter, 8);
}

TEST_F(ObjectTest, OtherObjectsScrollAgainstTheCamerasPartOfTheStep) {
  object(5).screenX = 500;
  object(5).screenY = 300;
  object(0).dirX = 1;
  object(0).dirY = 1;
  object(0).speed = 3;
  object(0).accelerated = 0;
  object(0).scrollsCameraX = 1;
  object(0).scrollsCameraY = 0;
  View().ScrollObject(5);
  EXPECT_EQ(object(5).screenX, 497);
  EXPECT_EQ(object(5).screenY, 300) << "the camera does not follow vertically";
}

TEST_F(ObjectTest, BodiesComeFromTheirSheetCellAndShadowsLieBelow) {
  // Sprite 5 (right half of sheet 186), facing down, fixed frame value 8 (animKind 4).
  ObjectEntry& o = object(0);
  o.drawIndex = 3;
  ObjectEntry& person = object(3);
  person.pages[0].sprite = 5;
  person.pages[0].animKind = 4;
  person.pages[0].noShadow = 0;
  person.facing = FACE_DOWN;
  person.screenX = 400;
  person.screenY = 300;
  View().DrawObject(0, 0);
  std::vector<QueuedSprite> s = Batch();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], (QueuedSprite{120, 0x7FFFFFFF, 368, 279, 96, 48, 0, 0, 32, 16}));
  EXPECT_EQ(s[1], (QueuedSprite{186, 0xFFFFFFFF, 368, 69, 96, 240, 256 + 32, 80, 32, 80}));
  // Without a shadow the body is drawn 15 pixels lower.
  game_->graphics->ClearBatch();
  person.pages[0].noShadow = 1;
  View().DrawObject(0, 0);
  s = Batch();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].y, 84);
  // Off screen, and an object without a sprite, draw nothing.
  game_->graphics->ClearBatch();
  person.screenX = 1400;
  View().DrawObject(0, 0);
  person.screenX = 400;
  person.pages[0].sprite = -1;
  View().DrawObject(0, 0);
  EXPECT_TRUE(Batch().empty());
}

TEST_F(ObjectTest, TheMasksLeaveTheViewOpenAndTheFadeCoversTheScreen) {
  scene().gameState = GS_FIELD;
  scene().fadeAlpha = 100;
  View().DrawBorderMasks();
  View().DrawFade();
  std::vector<QueuedSprite> s = Batch();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[2].x + s[2].w, 16) << "the left band ends where the view begins";
  EXPECT_EQ(s[3].x, 1248 + 16);
  EXPECT_EQ(s[4], (QueuedSprite{120, 0x64FFFFFF, 0, 0, 1280, 720, 32, 0, 16, 16}));
  game_->graphics->ClearBatch();
  scene().gameState = GS_BATTLE;
  View().DrawBorderMasks();
  s = Batch();
  EXPECT_EQ(s[2].x + s[2].w, 0);
  EXPECT_EQ(s[3].x, 1248 + 32);
}

}  // namespace
}  // namespace field_test
