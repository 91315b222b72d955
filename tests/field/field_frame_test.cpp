// The field frame's own steps: the draw order, the encounter countdown, the battle start,
// the end request and the area set-up.
#include "engine/sound/sound.h"
#include "field/dungeon.h"
#include "game/game.h"
#include "tests/field/field_fixture.h"

namespace field_test {
namespace {

// Each test here sets up scene fields and runs whole field frames on a player standing at cell
// (20, 20) of a blank 40 x 40 map, or calls CDungeon's area set-up directly. Fields a test leaves
// alone keep their NewGame values, so each request under test is switched on by hand.
class FieldFrameTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    UseBlankMap(40, 40);
    Stand(0, 20, 20);
    scene().gameState = GS_FIELD;
    // The two map numbers must agree, because a frame that sees a different previous map takes it
    // as a map change and drops the battle request.
    scene().currentMap = scene().previousMap = 900;
    scene().playerControl = 1;
    for (int n = 1; n < kObjectCount; ++n) object(n).pages[0].trigger = 6;  // out of the way
  }
  void Frame() { game_->FieldStateFrame(); }
};

// After a frame, object(slot).drawIndex holds the object drawn in that slot, not the slot of that
// object: object 7, with the smallest worldY, is found in slot 0.
TEST_F(FieldFrameTest, ObjectsAreDrawnByHeightAndEqualHeightsKeepTheirOrder) {
  for (int n = 0; n < kObjectCount; ++n) object(n).worldY = 480;
  object(7).worldY = 100;
  object(200).worldY = 2000;
  Frame();
  EXPECT_EQ(object(0).drawIndex, 7);
  EXPECT_EQ(object(254).drawIndex, 200);
  // The rest keep their index order.
  int previous = -1;
  // Slots 1 to 253 all hold objects of worldY 480. Strictly rising indices prove the sort is
  // stable; an unstable one could still pass the two end checks above.
  for (int n = 1; n < kObjectCount - 1; ++n) {
    EXPECT_GT(object(n).drawIndex, previous) << n;
    previous = object(n).drawIndex;
  }
  EXPECT_EQ(frame().fieldAnimTick, 1);
}

TEST_F(FieldFrameTest, TheAreaSetUpFrameCountsNoStepAndAMapChangeAsksForNoBattle) {
  scene().encountersOn = 1;
  scene().areaSetupPending = 1;
  Frame();
  EXPECT_EQ(scene().areaSetupPending, 0);
  EXPECT_EQ(scene().stepCounterArmed, 1);
  // The set-up draws a count from 40 to 49 and arms the counter. encounterArmed comes out as 1,
  // and the test puts it back to 0 before each frame in which the count has to run out.
  const int drawn = scene().stepsLeft;
  EXPECT_GE(drawn, 40);
  EXPECT_LE(drawn, 49);
  EXPECT_EQ(scene().encounterArmed, 1);
  // The count runs out on a frame whose previous map differs: no battle, and nothing left
  // pending to hold the talks back; the next arrival draws a new count.
  scene().encounterArmed = 0;
  scene().stepsLeft = 1;
  scene().previousMap = 917;
  Frame();
  EXPECT_EQ(scene().encounterPending, 0);
  EXPECT_EQ(scene().battleRequest, 0);
  // The counter is disarmed even though no battle was asked for, so the last case has to arm it
  // again by hand.
  EXPECT_EQ(scene().stepCounterArmed, 0);
  // On the same map the count that runs out asks for the battle.
  scene().previousMap = 900;
  scene().encounterArmed = 0;
  scene().stepCounterArmed = 1;
  scene().stepsLeft = 1;
  Frame();
  EXPECT_EQ(scene().encounterPending, 1);
  EXPECT_EQ(scene().battleRequest, 1);
}

// The request has to go before the set-up runs: with stepProgress at 10 of 48 the set-up still
// waits, and a battle begun now would belong to the map just left.
TEST_F(FieldFrameTest, AWarpDropsTheOldMapsBattle) {
  scene().battleRequest = 1;
  scene().encounterPending = 1;
  scene().areaSetupPending = 1;  // a warp's reload is waiting for its area set-up
  object(0).stepProgress = 10;   // mid-step, so the set-up has not run yet
  Frame();
  EXPECT_EQ(scene().battleRequest, 0);
  EXPECT_EQ(scene().encounterPending, 0) << "nothing pending holds the new map's talks";
  EXPECT_EQ(scene().gameState, GS_FIELD);
}

TEST_F(FieldFrameTest, ARandomBattleFadesOutThenBegins) {
  game_->system->bgmNumber = BGM_FIELD;
  scene().battleRequest = 1;
  scene().troopId = 55;
  Frame();
  EXPECT_EQ(scene().playerControl, 0);
  EXPECT_EQ(scene().fadeOut, 1);
  // Stopping at the state change lets the checks below see the very frame in which the battle
  // began, with fadeIn just set. The limit of 40 ends the test if the fade never finishes.
  for (int i = 0; i < 40 && scene().gameState == GS_FIELD; ++i) Frame();
  EXPECT_EQ(scene().gameState, GS_BATTLE);
  EXPECT_EQ(scene().randomBattle, 1);
  // A random battle clears the troop left in the scene, while the event battle in the next test
  // keeps its 55.
  EXPECT_EQ(scene().troopId, 0);
  EXPECT_EQ(game_->system->bgmNumber.load(), BGM_BATTLE);
  EXPECT_EQ(game_->system->bgmFieldNumber, BGM_FIELD);
  EXPECT_EQ(scene().battleRequest, 0);
  EXPECT_EQ(scene().playerControl, 1);
  EXPECT_EQ(scene().fadeIn, 1);
}

TEST_F(FieldFrameTest, AnEventBattleKeepsItsTroopAndHasItsMusic) {
  scene().eventBattleKind = 3;
  scene().troopId = 55;
  // The screen is already covered, so the battle begins within the single frame below instead of
  // waiting for a fade-out.
  scene().fadeAlpha = 255;
  Frame();
  EXPECT_EQ(scene().gameState, GS_BATTLE);
  EXPECT_EQ(scene().troopId, 55);
  EXPECT_EQ(scene().randomBattle, 0);
  EXPECT_EQ(scene().eventBattleKind, 0);
  EXPECT_EQ(game_->system->bgmNumber.load(), BGM_EVENT_BATTLE_B);
}

TEST_F(FieldFrameTest, AnEndRequestWaitsForTheFadeThenResetsTheWorldOnce) {
  scene().endRequest = END_GAME_OVER;
  // The gold marks the world's reset: it must survive the first frame and be 0 once the game-over
  // state is reached.
  scene().gold = 500;
  scene().fadeOut = 1;
  Frame();
  EXPECT_EQ(scene().gold, 500) << "not yet faded out";
  for (int i = 0; i < 30 && scene().gameState == GS_FIELD; ++i) Frame();
  EXPECT_EQ(scene().gameState, GS_GAME_OVER);
  EXPECT_EQ(scene().gold, 0);
  EXPECT_EQ(scene().endRequest, 0);
  EXPECT_EQ(scene().fadeAlpha, 250) << "covered, and the frame's second fade step begins the fade-in";
  EXPECT_EQ(scene().fadeIn, 1);
  EXPECT_FALSE(world().mapCells.Loaded());
}

TEST_F(FieldFrameTest, TheScreenFadeStepsTwiceAFrame) {
  scene().fadeAlpha = 255;
  scene().fadeIn = 1;
  Frame();
  // Each step takes 5 off the alpha, so one frame goes from 255 through 250 to 245.
  EXPECT_EQ(scene().fadeAlpha, 245);
}

TEST_F(FieldFrameTest, AMapOfNoAreaStillFadesInAndGivesControlBack) {
  scene().encountersOn = 1;
  scene().battleBackground = 2;
  game_->system->bgmNumber = BGM_DUNGEON;
  scene().playerControl = 0;
  scene().fadeIn = 0;
  scene().fadeOut = 1;
  // Map 908 has no area row, so only the fade, the player's control and the pending flag are
  // settled. Without that the player would stay locked behind a covered screen.
  CDungeon(records()).PlayAreaBgm(908);
  EXPECT_EQ(scene().areaSetupPending, 0);
  EXPECT_EQ(scene().playerControl, 1);
  EXPECT_EQ(scene().fadeIn, 1);
  EXPECT_EQ(scene().fadeOut, 0);
  EXPECT_EQ(game_->system->bgmNumber.load(), BGM_DUNGEON) << "the last area's music and values stay";
  EXPECT_EQ(scene().encountersOn, 1);
  EXPECT_EQ(scene().battleBackground, 2);
}

TEST_F(FieldFrameTest, TheAreaTableSwitchesMusicAndEncounters) {
  game_->system->bgmNumber = BGM_SAFE_AREA;
  CDungeon(records()).PlayAreaBgm(910);
  EXPECT_EQ(game_->system->bgmNumber.load(), BGM_DUNGEON);
  EXPECT_EQ(game_->system->bgmPrevNumber, BGM_SAFE_AREA);
  EXPECT_EQ(scene().encountersOn, 1);
  EXPECT_EQ(scene().battleBackground, 2);
  // A restart request left over from before must not outlive the change to the next area.
  game_->system->bgmRestart = 1;
  CDungeon(records()).PlayAreaBgm(914);
  EXPECT_EQ(scene().battleBackground, 3);
  EXPECT_EQ(game_->system->bgmRestart, 0);
}

}  // namespace
}  // namespace field_test
