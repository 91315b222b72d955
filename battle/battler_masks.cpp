// The element and status masks of every row, rebuilt each frame from the current actions
// and the equipment.
#include "battle/element_codes.h"
#include "battle/record_lookup.h"
#include "battle/sequencer_steps.h"
#include "world/map_scene_entity.h"

void RebuildMasks(SequencerFrame& frame) {
  const MapSceneEntity& world = frame.world;
  const SceneState& scene = frame.scene;
  BattleSceneEntity& battle = frame.battle;

  for (int p = 0; p < kPartyBattlers; ++p) {
    PartyBattler& row = battle.party[p];
    const int command = scene.commands[p];
    if (command == CMD_ATTACK) {
      row.attackCode = ItemOrEmpty(world, row.weapon).attackCode;
    } else if (command == CMD_MAGIC) {
      row.attackCode = MagicOrEmpty(world, row.magicId[battle.partySlot]).elementCode;
    } else {
      row.attackCode = 0;
    }
    BattlerMasks masks;
    masks.attack = AttackElementBits(row.attackCode);
    FillDefenceCodes(row.defenceCodes, world, row.armour);
    for (const int (&codes)[3] : row.defenceCodes) {
      masks.weak |= DefenceElementBits(codes[DEFENCE_WEAK]);
      masks.resist |= DefenceElementBits(codes[DEFENCE_RESIST]);
      masks.immune |= DefenceElementBits(codes[DEFENCE_IMMUNE]);
    }
    battle.partyMasks[p] = masks;
  }

  for (int e = 0; e < kEnemyBattlers; ++e) {
    EnemyBattler& row = battle.enemies[e];
    // The acting enemy's element is that of the slot it acts with (a boss's second action
    // has its own); every other enemy shows its first slot.
    const bool acting = IsEnemyBattler(battle.actor) && battle.actorEnemy == e;
    const int t = acting && battle.enemySlot >= 0 && battle.enemySlot < kActionSlots
                      ? battle.enemySlot
                      : 0;
    if (row.isAttack[t]) {
      row.attackCode = row.baseAttackCode;
    } else if (row.isMagic[t]) {
      row.attackCode = MagicOrEmpty(world, row.magicId[t]).elementCode;
    } else {
      row.attackCode = 0;
    }
    BattlerMasks masks;
    masks.attack = AttackElementBits(row.attackCode);
    masks.weak = DefenceElementBits(row.weak);
    masks.resist = DefenceElementBits(row.resist);
    masks.immune = DefenceElementBits(row.immune);
    battle.enemyMasks[e] = masks;
  }
}
