// Turns played through the battle frame: the sequencer, the executor and the damage applier
// together, with the game's own random draws.
#include <gtest/gtest.h>

#include <memory>

#include "battle/action_tables.h"
#include "engine/random/random.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "tests/world/owned_game.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"
#include "world/monster_stats.h"

namespace action_test {
namespace {

constexpr int kSpell = 11;

class ActionTurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::HeadlessHost>();
    previousHost_ = platform::Install(std::move(host));
    SetRandomSeedSource([] { return 1234u; });
    game_ = world_test::MakeGame();
    game_->LinkRecords();
    MapSceneEntity& world = *game_->mapScene;
    DeriveMonsterStats(world);
    SceneState& s = world.scene;
    s.partyCount = kPartyBattlers;
    s.enemyCount = kEnemyBattlers;
    for (int p = 0; p < kPartyBattlers; ++p) {
      const int c = kPartyFirstCharacter + p;
      s.partyMembers[p] = c;
      s.absent[c] = 0;
      CharacterRecord& ch = world.characters[c];
      ch.maxHp = ch.hp = 200;
      ch.maxMp = ch.mp = 30;
      ch.scaledGrowth[1] = 100 - 10 * p;  // member 0 acts first
      ch.attack = 60;
      ch.hitRate = 100;
      ch.magicAccuracy = 100;
      ch.magicAttack = 20;
    }
    s.troops[0][0] = 1;
    s.troopId = 0;
    s.currentMap = 901;
    s.gameState = GS_BATTLE;
    MagicRecord& spell = world.magic[kSpell];
    spell = MagicRecord{};
    spell.effectType = MAGIC_ATTACK;
    spell.power = 2;
    spell.mpCost = 5;
    // The opening frame sets the battle up; the enemy sleeps through the round.
    game_->BattleStateFrame();
    enemy().sleep = 1;
    enemy().hp = enemy().maxHp = 5000;
    enemy().defence = enemy().magicDefence = enemy().evasion = enemy().magicEvasion = 0;
  }
  void TearDown() override {
    game_.reset();
    SetRandomSeedSource(nullptr);
    platform::Install(std::move(previousHost_));
  }

  BattleSceneEntity& battle() { return *game_->battleScene; }
  SceneState& scene() { return game_->mapScene->scene; }
  PartyBattler& member(int p) { return battle().party[p]; }
  EnemyBattler& enemy() { return battle().enemies[0]; }

  // Member 0's command with the others guarding, then frames until the round is over (the
  // results hand a round without poison back to the menu in the frame it ends).
  void PlayRound(int command) {
    scene().commands[0] = command;
    for (int p = 1; p < kPartyBattlers; ++p) scene().commands[p] = CMD_GUARD;
    member(0).enemyTarget[0] = 0;
    scene().roundRunning = 1;
    for (int frame = 0; frame < 2000 && battle().roundOver == 0 && scene().roundRunning == 1; ++frame) {
      game_->BattleStateFrame();
    }
    ASSERT_TRUE(battle().roundOver == 1 || scene().roundRunning == 0);
  }

  std::unique_ptr<platform::Host> previousHost_;
  world_test::OwnedGame game_;
};

TEST_F(ActionTurnTest, ASpellIsCastPaidForAndLandsOnce) {
  member(0).magicId[0] = kSpell;
  PlayRound(CMD_MAGIC);
  EXPECT_EQ(member(0).mp, 25);
  // Power 2 x magic attack 20, with its spread of 40 or 41.
  EXPECT_GE(enemy().hp, 5000 - 41);
  EXPECT_LE(enemy().hp, 5000 - 40);
}

TEST_F(ActionTurnTest, AnAttackLandsOnce) {
  member(0).criticalRate = 0;
  PlayRound(CMD_ATTACK);
  const int damage = 5000 - enemy().hp;
  // The member's attack (60 and its weapon) against defence 0, with its spread, applied once.
  const int a = member(0).attack;
  EXPECT_GE(damage, a - a / 64);
  EXPECT_LE(damage, a + (a - 1) / 32 - a / 64);
  EXPECT_EQ(enemy().sleep, 0) << "the hit woke it";
}

}  // namespace
}  // namespace action_test
