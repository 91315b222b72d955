// A battle in progress for the action tests: five members against six enemies, all standing,
// with the turn's actor, action and phase set by each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "battle/action_executor.h"
#include "battle/damage_applier.h"
#include "tests/battle/action_draw_script.h"
#include "tests/world/owned_game.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace action_test {

// The name of a table row, for the test's name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

class BattleActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = world_test::MakeGame();
    battle().Reset();
    SceneState& s = scene();
    s.partyCount = kPartyBattlers;
    s.enemyCount = kEnemyBattlers;
    s.roundRunning = 1;
    s.troopId = 0;
    for (int p = 0; p < kPartyBattlers; ++p) {
      PartyBattler& m = member(p);
      m.hp = m.maxHp = 100;
      m.mp = m.maxMp = 50;
      m.en = m.maxEn = 20;
      s.commands[p] = CMD_NONE;
    }
    for (int e = 0; e < kEnemyBattlers; ++e) {
      EnemyBattler& en = enemy(e);
      en.hp = en.maxHp = 100;
      en.mp = en.maxMp = 50;
      en.en = en.maxEn = 20;
    }
  }

  MapSceneEntity& map() { return *game_->mapScene; }
  SceneState& scene() { return *map().GetSceneState(); }
  BattleSceneEntity& battle() { return *game_->battleScene; }
  PartyBattler& member(int p) { return battle().party[p]; }
  EnemyBattler& enemy(int e) { return battle().enemies[e]; }

  // Battler b (0..4 members, 5..10 enemies) holds the turn, at phase `phase`, frame `frame`.
  void SetTurn(int battler, int phase, int frame) {
    battle().turnPosition = 0;
    battle().turnOrder[0].battler = battler;
    battle().actor = battler;
    if (battler >= kPartyBattlers) battle().actorEnemy = battler - kPartyBattlers;
    battle().phase = phase;
    battle().phaseFrame = frame;
  }

  // Member p's command with its slot-0 aim: the target index on the side aimed at.
  void MemberAims(int p, int command, int ownSide, int wholeSide, int target) {
    scene().commands[p] = command;
    PartyBattler& m = member(p);
    m.targetsOwnSide[0] = ownSide;
    m.targetsAll[0] = wholeSide;
    (ownSide ? m.allyTarget : m.enemyTarget)[0] = target;
  }
  void MemberCasts(int p, int magicId, int ownSide, int wholeSide, int target) {
    MemberAims(p, CMD_MAGIC, ownSide, wholeSide, target);
    member(p).magicId[0] = magicId;
  }
  void MemberUses(int p, int itemId, int inventorySlot, int ownSide, int wholeSide, int target) {
    MemberAims(p, CMD_ITEM, ownSide, wholeSide, target);
    member(p).itemId[0] = itemId;
    member(p).itemSlot = inventorySlot;
  }
  // Enemy slot e's action in slot 0: the kind is &EnemyBattler::isAttack, isMagic or isItem.
  void EnemyAims(int e, int (EnemyBattler::*kind)[kActionSlots], int ownSide, int wholeSide,
                 int target) {
    EnemyBattler& en = enemy(e);
    en.isAttack[0] = en.isMagic[0] = en.isItem[0] = en.isGuard[0] = 0;
    (en.*kind)[0] = 1;
    en.targetsOwnSide[0] = ownSide;
    en.targetsAll[0] = wholeSide;
    (ownSide ? en.enemyTarget : en.partyTarget)[0] = target;
  }

  MagicRecord& SetMagic(int id, int effect, int element, int power, int mpCost = 0,
                        int enCost = 0) {
    MagicRecord& m = map().magic[id];
    m = MagicRecord{};
    m.id = id;
    m.effectType = effect;
    m.elementCode = element;
    m.power = power;
    m.mpCost = mpCost;
    m.enCost = enCost;
    return m;
  }
  ItemRecord& SetItem(int id, int effect, int power, int consumable = 1) {
    ItemRecord& item = map().items[id];
    item = ItemRecord{};
    item.id = id;
    item.effectType = effect;
    item.power = power;
    item.consumable = consumable;
    return item;
  }

  void Execute(DrawScript& random) { CObjectZoDXBtl20(game_->records(), &random).ExecuteAction(); }
  void ApplyDamage(DrawScript& random) {
    CObjectZoDXBtl21(game_->records(), &random).ApplyDamage();
  }
  // One battle frame of the executor and then the applier, as the battle frame runs them.
  void ExecuteAndApply(DrawScript& random) {
    Execute(random);
    ApplyDamage(random);
  }
  CObjectZoDXBtl20 Executor(DrawScript& random) {
    return CObjectZoDXBtl20(game_->records(), &random);
  }

  world_test::OwnedGame game_;
};

}  // namespace action_test
