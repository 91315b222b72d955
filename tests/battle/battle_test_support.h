// A battle set up directly for the tests (party, troop, no field), and a draw source that
// checks every range it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "battle/battle_draws.h"
#include "world/battle_record/battle_scene_entity.h"
#include "battle/battle_view.h"
#include "engine/system.h"
#include "platform/headless/headless_host.h"
#include "world/map_scene_entity.h"
#include "world/monster_stats.h"

namespace battle_test {

// Draws from a script: each step names the range it expects and the value it gives. Past the
// script a lenient source gives the lowest value of each range; a strict one fails the test.
class ScriptedDraws final : public BattleDraws {
 public:
  struct Step {
    int lo;
    int hi;
    int value;
  };
  ScriptedDraws() = default;
  ScriptedDraws(std::initializer_list<Step> steps) : steps_(steps) {}

  void Then(int lo, int hi, int value) { steps_.push_back({lo, hi, value}); }
  ScriptedDraws& Lenient() {
    lenient_ = true;
    return *this;
  }

  int Uniform(int lo, int hi) override {
    EXPECT_LE(lo, hi) << "an empty range was asked for";
    asked_.emplace_back(lo, hi);
    if (next_ < steps_.size()) {
      const Step step = steps_[next_++];
      EXPECT_EQ(lo, step.lo) << "draw " << next_ << " asked for " << lo << ".." << hi;
      EXPECT_EQ(hi, step.hi) << "draw " << next_ << " asked for " << lo << ".." << hi;
      EXPECT_TRUE(step.value >= lo && step.value <= hi) << "draw " << next_;
      return step.value;
    }
    if (!lenient_) ADD_FAILURE() << "unscripted draw of " << lo << ".." << hi;
    return lo;
  }

  bool ScriptDone() const { return next_ == steps_.size(); }
  const std::vector<std::pair<int, int>>& asked() const { return asked_; }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool lenient_ = false;
  std::vector<std::pair<int, int>> asked_;
};

// The monster records, and five members (characters 40..44, all present) with the given hit
// points and agility 100, 90, 80, 70, 60 by position.
inline void MakeTestParty(MapSceneEntity& world, int hp) {
  DeriveMonsterStats(world);
  SceneState& s = world.scene;
  s.partyCount = kPartyBattlers;
  s.enemyCount = kEnemyBattlers;
  for (int p = 0; p < kPartyBattlers; ++p) {
    const int c = kPartyFirstCharacter + p;
    s.partyMembers[p] = c;
    s.absent[c] = 0;
    CharacterRecord& ch = world.characters[c];
    ch.level = 5;
    ch.maxHp = ch.hp = hp;
    ch.maxEn = ch.en = 20;
    ch.maxMp = ch.mp = 30;
    ch.scaledGrowth[1] = 100 - 10 * p;
    ch.attack = 50;
    ch.defence = 40;
    ch.hitRate = 95;
  }
}

// The test party, troop 0 of monsters 1, 2 and 1 (agility 20 each), an event battle on a map
// without random troops. With the lowest draws the party acts first, in position order.
class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::HeadlessHost>();
    host_ = host.get();
    previousHost_ = platform::Install(std::move(host));
    MakeTestParty(*world_, 200);
    SceneState& s = scene();
    s.troops[0][0] = 1;
    s.troops[0][1] = 2;
    s.troops[0][2] = 1;
    s.troopId = 0;
    s.currentMap = 901;
    s.randomBattle = 0;
  }
  void TearDown() override { platform::Install(std::move(previousHost_)); }

  SceneState& scene() { return world_->scene; }
  BattleSceneEntity& battle() { return *battle_; }
  MapSceneEntity& world() { return *world_; }
  CObjectZoDXBtl View() { return CObjectZoDXBtl(*system_, *world_, *battle_, frameState_); }

  // The set-up with the lowest draws.
  void PrepareBattle() {
    ScriptedDraws draws;
    draws.Lenient();
    View().SetupBattle(draws);
  }
  // Commands for the five members, then the frame in which the menu hands the round over.
  void StartRound(std::initializer_list<int> commands) {
    int p = 0;
    for (const int command : commands) scene().commands[p++] = command;
    scene().roundRunning = 1;
  }
  // One sequencer frame with the lowest draws.
  void Frame() {
    ScriptedDraws draws;
    draws.Lenient();
    View().UpdateBattle(draws);
  }

  // Runs the turn at the current position and slot to its end (lowest draws).
  struct TurnRun {
    int frames = -1;         // frames the turn lasted, its last frame included
    int resolveFrames = 0;   // frames in which magic and items resolve (phase 0, frame 1)
    int firstResolve = -1;   // the turn's frame (1-based) of the first of them
  };
  TurnRun RunTurn(int limit = 400) {
    TurnRun run;
    const int position = battle().turnPosition;
    const int slot = battle().enemySlot;
    for (int n = 1; n <= limit; ++n) {
      Frame();
      if (battle().phase == 0 && battle().phaseFrame == 1) {
        if (run.resolveFrames++ == 0) run.firstResolve = n;
      }
      if (battle().turnPosition != position || battle().enemySlot != slot ||
          battle().roundOver == 1) {
        run.frames = n;
        return run;
      }
    }
    return run;
  }
  // The battler at a turn position of the round.
  int ActorAt(int position) { return battle().turnOrder[position].battler; }

  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previousHost_;
  std::unique_ptr<System> system_ = std::make_unique<System>();
  std::unique_ptr<MapSceneEntity> world_ = std::make_unique<MapSceneEntity>();
  std::unique_ptr<BattleSceneEntity> battle_ = std::make_unique<BattleSceneEntity>();
  BattleFrameState frameState_;
};

}  // namespace battle_test
