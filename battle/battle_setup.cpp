// The battle set-up: the troop of a random battle, the battler rows from the characters and
// the monster tables, and the places on the screen.
#include <string>

#include "battle/battle_layout.h"
#include "world/battle_record/battle_scene_entity.h"
#include "battle/battle_view.h"
#include "battle/record_lookup.h"
#include "engine/messages.h"
#include "platform/platform.h"
#include "world/map_scene_entity.h"

namespace {

// Fills the battle record once at the start of a battle, with battlePrepared barring a second run.
// SetupBattle first settles the troop, then resets the record, copies characters and monsters into
// battler rows and places them by the troop's layout. Troop or monster numbers outside the tables
// become empty enemy rows and are reported at the end, when the record is complete.
constexpr int kAnimCounterSpread = 22;

bool InTable(int index, int size) { return index >= 0 && index < size; }

// Troop b + 2 a third of the time, else b + 1 half of the rest, else b.
int ChooseRandomTroop(int baseTroop, BattleDraws& draws) {
  // The second draw is made only if the first fails, so the shares are 33%, 33.5% and 33.5%. Base
  // 16 gives troop 18, 17 or 16.
  if (draws.Uniform(0, 99) < 33) return baseTroop + 2;
  if (draws.Uniform(0, 99) < 50) return baseTroop + 1;
  return baseTroop;
}

// HP, MP, EN and status ailments come over as they stand outside the battle. Stats with a Base
// twin are stored twice, so the starting value survives a change to the working one.
void FillPartyRow(PartyBattler& row, const CharacterRecord& character, bool absent,
                  const MapSceneEntity& world) {
  row.maxHp = character.maxHp;
  row.hp = character.hp;
  row.maxEn = character.maxEn;
  row.en = character.en;
  row.maxMp = character.maxMp;
  row.mp = character.mp;
  // An agility of 0 is raised to 1, in the working and the base value alike.
  const int agility = character.scaledGrowth[GROWTH_AGILITY] == 0 ? 1 : character.scaledGrowth[GROWTH_AGILITY];
  row.agility = agility;
  row.agilityBase = agility;
  row.attack = character.attack;
  row.defence = character.defence;
  row.attackBase = character.attack;
  row.defenceBase = character.defence;
  row.evasion = character.evasion;
  row.hitRate = character.hitRate;
  row.magicAttack = character.magicAttack;
  row.magicDefence = character.magicDefence;
  row.magicAttackBase = character.magicAttack;
  row.magicDefenceBase = character.magicDefence;
  row.magicEvasion = character.magicEvasion;
  row.magicAccuracy = character.magicAccuracy;
  row.criticalRate = character.criticalRate;
  // The element codes come from the equipment; the sequencer keeps them up to date.
  row.attackCode = ItemOrEmpty(world, character.weapon).attackCode;
  FillDefenceCodes(row.defenceCodes, world, character.armour);
  row.poison = character.poison;
  row.paralysis = character.paralysis;
  row.sleep = character.sleep;
  row.confusion = character.confusion;
  row.stone = character.stone;
  row.silence = character.silence;
  row.downMark = character.down;
  row.weapon = character.weapon;
  for (int a = 0; a < 4; ++a) row.armour[a] = character.armour[a];
  row.backRow = character.backRow;
  row.absent = absent ? 1 : 0;
}

void FillEnemyRow(EnemyBattler& row, const MonsterBattleRecord& monster, int troopKind) {
  row.maxHp = monster.maxHp;
  row.hp = monster.hp;
  row.maxMp = monster.maxMp;
  row.mp = monster.mp;
  row.maxEn = monster.maxEn;
  row.en = monster.en;
  row.agility = monster.Agility();
  row.agilityBase = monster.Agility();
  row.magicAccuracy = monster.magicAccuracy;
  row.magicEvasion = monster.magicEvasion;
  row.hitRate = monster.hitRate;
  row.evasion = monster.evasion;
  row.criticalRate = monster.criticalRate;
  row.attack = row.attackBase = monster.attack;
  row.defence = row.defenceBase = monster.defence;
  row.magicAttack = row.magicAttackBase = monster.magicAttack;
  row.magicDefence = row.magicDefenceBase = monster.magicDefence;
  row.tint = kOpaqueWhite;
  row.attackCode = monster.attackCode;
  // Kept apart because RebuildMasks overwrites attackCode every frame and takes it from here again
  // when the enemy's action is an attack.
  row.baseAttackCode = monster.attackCode;
  row.weak = monster.weak;
  row.resist = monster.resist;
  row.immune = monster.immune;
  row.absent = 0;
  // A humanoid troop gets the weapon, the flip and the death immunity, a death-immune troop the
  // last alone; other kinds keep what the reset left in these fields.
  if (troopKind == TROOP_HUMANOID) {
    row.weapon = kHumanoidWeapon;
    row.flip = 1;
    row.deathImmune = 1;
  } else if (troopKind == TROOP_DEATH_IMMUNE) {
    row.deathImmune = 1;
  }
}

// It is absent that marks the slot as empty, not its HP, which is 1 of 1. The row still gets a
// turn position: its agility of 1, set after the reset, gives initiative 1.
void MakeEmptyEnemy(EnemyBattler& row) {
  row.maxHp = 1;
  row.hp = 1;
  row.absent = 1;
  row.tint = kTransparentWhite;
}

void ReportBadTroopData(const std::u16string& text) {
  platform::Current().ShowMessageBox(text, kTitleMessage);
}

std::u16string Number(int value) {
  // to_string yields plain ASCII digits and perhaps a minus sign, so widening character by
  // character gives valid UTF-16.
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

void CObjectZoDXBtl::SetupBattle() {
  FirstDrawEngineDraws draws;
  SetupBattle(draws);
}

void CObjectZoDXBtl::SetupBattle(BattleDraws& draws) {
  MapSceneEntity& world = mapScene_;
  SceneState& scene = world.scene;
  BattleSceneEntity& battle = battleScene_;
  if (scene.battlePrepared == 1) return;

  if (scene.randomBattle == 1) {
    const int baseTroop = BaseTroopOfMap(scene.currentMap);
    // Where the map has no base troop, the troopId already in the scene is kept.
    if (baseTroop >= 0) scene.troopId = ChooseRandomTroop(baseTroop, draws);
  }

  // Has to come before any row is filled, since it would wipe them; the troop chosen above is held
  // in the scene, not in this record.
  battle.Reset();
  frameState_.round = 0;
  for (EnemyBattler& row : battle.enemies) row.agility = 1;
  world.ClearMenuState();
  battle.popupRise = 1;
  battle.turnPositionCopy = 0;

  for (int p = 0; p < kPartyBattlers; ++p) {
    PartyBattler& row = battle.party[p];
    const int c = scene.partyMembers[p];
    if (InTable(c, kCharacterCount)) {
      // absent is indexed by character, not by party position, so the mark follows the character
      // when the party order changes.
      FillPartyRow(row, world.characters[c], scene.absent[c] != 0, world);
    } else {
      row.absent = 1;  // a party list that names no character: nobody stands there
    }
    scene.commandState[p] = COMMAND_PENDING;
    // A random start from 0 to 22 keeps the members' animations from running in step.
    row.animCounter = draws.Uniform(0, kAnimCounterSpread);
    row.rowOffset = row.backRow ? 16 : 0;
    // A quarter in whole numbers: with a maximum of 50 the limit is 12, so 12 HP is low and 13 is
    // not.
    row.lowHp = row.hp <= row.maxHp / 4;
    row.knockedOut = row.hp <= 0;
  }
  for (int e = 0; e < kEnemyBattlers; ++e) scene.commandState[BattlerOfEnemySlot(e)] = 0;

  const int troop = scene.troopId;
  const bool troopKnown = InTable(troop, kTroopCount);
  const bool boss = IsBossTroop(troop);
  std::u16string unknownMonsters;
  for (int e = 0; e < kEnemyBattlers; ++e) {
    EnemyBattler& row = battle.enemies[e];
    // An unknown troop reads as six empty slots' worth of id 0 without touching the troop table.
    const int monsterId = troopKnown ? scene.troops[troop][e] : 0;
    // Monster ids count from 1: id 1 is row 0, and id 0, an empty slot, becomes -1.
    const int m = monsterId - 1;
    if (m < 0) {
      MakeEmptyEnemy(row);
    } else if (m >= kMonsterRows) {
      MakeEmptyEnemy(row);
      unknownMonsters += (unknownMonsters.empty() ? u"" : u", ") + Number(monsterId);
    } else {
      FillEnemyRow(row, world.monsterStats[m], scene.troopKind[troop]);
      // In a boss troop the first enemy alone gets a second action, which AdvanceTurn grants
      // through enemySlot.
      row.extraActions = boss && e == 0 ? 1 : 0;
      const MonsterActionTable& actions = scene.monsterActions[m];
      for (int t = 0; t < kActionSlots; ++t) battle.enemyActions[e][t] = actions.entries[t];
    }
    battle.cellSrcX[BattlerOfEnemySlot(e)] = 0;
    battle.cellSrcY[BattlerOfEnemySlot(e)] = 0;
  }

  // Troop 16 has column 231 and step 81, so enemy slot 1 stands at (390, 81) and party position 1
  // at (920, 99). A troop without a layout puts all members at (0, 18) and all enemies at (0, 0).
  const TroopLayout layout = LayoutOfTroop(troop);
  for (int p = 0; p < kPartyBattlers; ++p) {
    const ScreenPoint at = PartyPosition(layout, p);
    battle.party[p].screenX = at.x;
    battle.party[p].screenY = at.y;
  }
  for (int e = 0; e < kEnemyBattlers; ++e) {
    const ScreenPoint at = EnemyPosition(layout, e);
    battle.enemies[e].screenX = at.x;
    battle.enemies[e].screenY = at.y;
  }

  scene.battlePrepared = 1;

  // Bad troop data sets up no battler from it; said once, as the battle opens.
  if (!troopKnown) {
    ReportBadTroopData(u"編成 " + Number(troop) + kMsgTroopNotInTable);
  } else if (!unknownMonsters.empty()) {
    ReportBadTroopData(u"編成 " + Number(troop) + u" の魔物 " + unknownMonsters +
                       kMsgMonsterNotInTable);
  }
}
