// The constant sets every battle view shares: battler indexes, phases, commands, enemy
// action kinds, target groups and troop kinds.
#pragma once

#include <cstdint>

#include "engine/graphics/sprite_builder.h"  // kOpaqueWhite
#include "world/magic_record.h"  // kTechniqueMagicIdMin: magic ids from 87 are weapon techniques
#include "world/world_limits.h"

// Battlers 0..4 are the party positions, 5..10 the enemy slots 0..5.
inline constexpr int kPartyBattlers = kPartySize;
inline constexpr int kEnemyBattlers = kEnemySlots;
inline constexpr int kBattlerCount = kPartyBattlers + kEnemyBattlers;
inline constexpr int kActionSlots = 8;

// The two boss troops: their leading enemy acts twice a round.
inline constexpr int kBossTroopMin = 80;
inline constexpr int kBossTroopMax = 81;

inline constexpr bool IsEnemyBattler(int battler) { return battler >= kPartyBattlers; }
inline constexpr int EnemySlotOfBattler(int battler) { return battler - kPartyBattlers; }
inline constexpr int BattlerOfEnemySlot(int slot) { return kPartyBattlers + slot; }
inline constexpr bool IsBossTroop(int troop) {
  return troop == kBossTroopMin || troop == kBossTroopMax;
}

// A turn runs through phases 0..12. Magic and items resolve on frame 1 of phase 0, a
// physical attack strikes in phases 4..7, knock-outs take effect in phase 11, and phase 12
// ends the turn.
enum BattlePhase : int {
  PHASE_RESOLVE = 0,
  PHASE_STRIKE_FIRST = 4,
  PHASE_STRIKE_SECOND = 5,
  PHASE_CRITICAL_FLASH = 6,
  PHASE_STRIKE_LAST = 7,
  PHASE_KNOCK_OUTS = 11,
  PHASE_TURN_OVER = 12,
};
inline constexpr int kPhaseFrames = 8;        // frames of a phase
inline constexpr int kStrikePhaseFrames = 4;  // phases 4 and 5 of a party attack or technique
inline constexpr int kWalkStepFrames = 2;     // the row and escape walks step every 2 frames
inline constexpr int kWalkSteps = 48;         // steps of a row or escape walk
inline constexpr int kEscapeChancePercent = 40;

// commands entry p of the scene: what party position p does this round.
enum BattleCommand : int {
  CMD_ATTACK = 0,
  CMD_MAGIC = 1,
  CMD_GUARD = 2,
  CMD_ITEM = 3,
  CMD_ROW = 4,
  CMD_ESCAPE = 5,
  CMD_NONE = 6,
};

// commandState of a battler: what the battle menu has collected.
enum CommandState : int {
  COMMAND_PENDING = 0,
  COMMAND_CHOSEN = 1,
  COMMAND_SPELL_CHOSEN = 2,  // ordinary magic (below the techniques)
};

// type of an EnemyActionEntry; the slot flags it sets are written by SetEnemyAction.
enum EnemyActionType : int {
  EACT_ATTACK = 0,
  EACT_MAGIC_ONE = 1,
  EACT_MAGIC_ALL = 2,
  EACT_ITEM_ONE = 3,
  EACT_ITEM_ALL = 4,
  EACT_GUARD = 5,
  EACT_ESCAPE = 6,
  EACT_NONE = 7,
};

// mode of the menu state while the battle menu picks targets.
enum TargetGroup : int {
  TG_ALL_ENEMIES = 0,
  TG_ONE_ENEMY = 1,
  TG_ONE_ALLY = 2,
  TG_ALL_ALLIES = 3,
  TG_EVERYONE = 4,
};

// troopKind of a troop, from the troop file.
enum TroopKind : int {
  TROOP_MONSTERS = 0,      // monster pictures
  TROOP_HUMANOID = 1,      // drawn like party members, armed, mirrored, immune to instant death
  TROOP_DEATH_IMMUNE = 2,  // monster pictures, immune to instant death
};
inline constexpr int kHumanoidWeapon = 21;  // the item humanoid enemies are drawn with

// Colours of the record's rows.
inline constexpr uint32_t kTransparentWhite = 0x00FFFFFFu;
inline constexpr uint32_t kCursorColourAtReset = 0x7FFFFFFFu;
