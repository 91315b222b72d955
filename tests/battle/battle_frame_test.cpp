// The battle frame of the Game: set-up, sequencer, actions and row upkeep in their order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/sprite_renderer.h"
#include "engine/random/random.h"
#include "game/game.h"
#include "battle_test_support.h"
#include "platform/headless/headless_host.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

// Runs a whole Game on a headless host with the seed fixed at 4242, so the draws do not change
// from run to run. Troop 0 gets only two monsters here, which leaves enemy slots 2 to 5 empty.
class BattleFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::Install(std::make_unique<platform::HeadlessHost>());
    SetRandomSeedSource([] { return 4242u; });
    game_ = std::make_unique<Game>();
    game_->LinkRecords();
    battle_test::MakeTestParty(*game_->mapScene, 999);
    SceneState& s = game_->mapScene->scene;
    s.troops[0][0] = 1;
    s.troops[0][1] = 2;
    s.gameState = GS_BATTLE;
  }
  void TearDown() override {
    SetRandomSeedSource({});
    // The records and the game go while the headless host is still installed; the previous host
    // comes back last.
    game_->DeleteRecords();
    game_.reset();
    platform::Install(std::move(previous_));
  }
  SceneState& scene() { return game_->mapScene->scene; }
  BattleSceneEntity& battle() { return *game_->battleScene; }

  std::unique_ptr<platform::Host> previous_;
  std::unique_ptr<Game> game_;
};

TEST_F(BattleFrame, ARoundOfGuardsRunsEveryTurnInItsFrames) {
  // With no round running yet, this first frame is the one that sets the battle up; the round
  // starts after the commands are in.
  game_->BattleStateFrame();
  ASSERT_EQ(scene().battlePrepared, 1);
  EXPECT_EQ(battle().enemies[0].absent, 0);
  EXPECT_EQ(battle().enemies[2].absent, 1);
  for (int p = 0; p < 5; ++p) scene().commands[p] = CMD_GUARD;
  scene().roundRunning = 1;
  int frames = 0;
  // The results hand a round without poison back to the menu in the frame it ends.
  while (battle().roundOver == 0 && scene().roundRunning == 1 && frames < 1000) {
    game_->BattleStateFrame();
    ++frames;
  }
  // Five guards and four empty slots end at once; each monster's turn lasts 96 frames.
  EXPECT_EQ(frames, 5 + 2 * 96 + 4);
  EXPECT_EQ(game_->frame.battle.round, 1);
  EXPECT_GT(game_->graphics->spriteCount, 1u) << "the frame draws past the background";
}

TEST_F(BattleFrame, AnEnemyAtNoHitPointsIsDefeatedBeforeItsSpritesAreDrawn) {
  game_->BattleStateFrame();
  for (int p = 0; p < 5; ++p) scene().commands[p] = CMD_GUARD;
  scene().roundRunning = 1;
  // Zeroed after the set-up, which fills the row from the monster tables and would overwrite an
  // earlier value.
  battle().enemies[1].hp = 0;
  int frames = 0;
  while (battle().roundOver == 0 && frames < 1000) {
    game_->BattleStateFrame();
    ++frames;
  }
  EXPECT_EQ(battle().enemies[1].defeated, 1);
  EXPECT_EQ(battle().enemies[1].tint, 0x00FFFFFFu);
}

TEST_F(BattleFrame, RunningFromABossLeavesTheBattleUnwon) {
  scene().troopId = 80;
  scene().troops[80][0] = 36;
  game_->BattleStateFrame();
  // With four members knocked out and the first escaped, nobody is left to fight, so the next
  // frame has to end the battle; troop 80 is a boss troop, which makes it count as lost.
  for (PartyBattler& row : battle().party) row.knockedOut = 1;
  battle().party[0].knockedOut = 0;
  battle().party[0].escaped = 1;
  game_->BattleStateFrame();
  EXPECT_EQ(scene().specialBattleLost, 1);
}

}  // namespace
