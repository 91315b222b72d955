// The battle record: the state of the battle in progress, its battler rows and masks. The
// battle views never call each other; they hand all work over through these fields.
#pragma once

#include <cstdint>

#include "world/battle_record/battle_constants.h"
#include "world/battle_record/battle_effect_state.h"
#include "world/monster_records.h"  // EnemyActionEntry

struct TurnOrderEntry {
  int battler = 0;     // 0..10
  int initiative = 0;  // the round's initiative key
};

// Element and status masks, rebuilt every frame by the sequencer. The damage rules test the
// attacker's attack mask against the target's other three.
struct BattlerMasks {
  uint32_t attack = 0;
  uint32_t weak = 0;
  uint32_t resist = 0;
  uint32_t immune = 0;
};

// Entries of a party row's poseCell: the attack-pose and slash cells of the member's weapon.
enum PartyPoseCell : int {
  PARTY_POSE_COLUMN = 0,
  PARTY_POSE_ROW = 1,
  PARTY_SLASH_COLUMN = 2,
  PARTY_SLASH_ROW = 3,
  PARTY_POSE_SHEET = 4,
  PARTY_SLASH_SHEET = 5,
};

// An enemy row keeps the same six cells in poseCell, sheet first.
enum EnemyPoseCell : int {
  ENEMY_POSE_SHEET = 0,
  ENEMY_POSE_COLUMN = 1,
  ENEMY_POSE_ROW = 2,
  ENEMY_SLASH_SHEET = 3,
  ENEMY_SLASH_COLUMN = 4,
  ENEMY_SLASH_ROW = 5,
};

// Columns of a party row's defenceCodes: the element codes of one armour piece.
enum DefenceCodeColumn : int { DEFENCE_WEAK = 0, DEFENCE_RESIST = 1, DEFENCE_IMMUNE = 2 };

// One party position. The set-up copies the character's values in; per-slot arrays are
// indexed by action slot (the party always acts with slot 0).
struct PartyBattler {
  int hitFlash = 0;
  int knockedOut = 0;
  int escaped = 0;
  int lowHp = 0;
  int backRow = 0;
  int rowOffset = 0;      // 0 front row, 16 back row; animated by the walks
  int flip = 0;
  int animCounter = 0;
  int hitAsTarget = 0;
  int actionSucceeded = 0;
  int critical = 0;
  int poisonDamage = 0;
  int poisonApplied = 0;
  int hitJolt = 0;
  int poseCell[6] = {};   // entries named by PartyPoseCell
  int cursorOn = 0;
  int commandActive = 0;
  int enemyTarget[kActionSlots] = {};
  int allyHighlight = 0;
  int allyTarget[kActionSlots] = {};
  int screenX = 0;
  int screenY = 0;
  int targetsOwnSide[kActionSlots] = {};
  int targetsAll[kActionSlots] = {};
  int resultValue = 0;    // damage positive, healing negative
  int barrier = 0;
  int reflect = 0;
  int absent = 0;
  int maxHp = 0;
  int hp = 0;
  int maxEn = 0;
  int en = 0;
  int maxMp = 0;
  int mp = 0;
  int agility = 0;
  int agilityBase = 0;
  int atkUp = 0;
  int defUp = 0;
  int agiUp = 0;
  int matkUp = 0;
  int mdefUp = 0;
  int atkDown = 0;
  int defDown = 0;
  int agiDown = 0;
  int matkDown = 0;
  int mdefDown = 0;
  int attack = 0;
  int defence = 0;
  int attackBase = 0;
  int defenceBase = 0;
  int evasion = 0;        // percent
  int hitRate = 0;
  int magicAttack = 0;
  int magicDefence = 0;
  int magicAttackBase = 0;
  int magicDefenceBase = 0;
  int magicEvasion = 0;
  int magicAccuracy = 0;
  int criticalRate = 0;
  int attackCode = 0;          // element code of the current action
  int defenceCodes[4][3] = {};  // per armour piece, columns named by DefenceCodeColumn
  int poison = 0;
  int paralysis = 0;
  int sleep = 0;
  int confusion = 0;
  int stone = 0;
  int silence = 0;
  int downMark = 0;
  int weapon = 0;
  int armour[4] = {};
  int magicId[kActionSlots] = {};
  int itemId[kActionSlots] = {};
  int itemSlot = 0;       // inventory slot of the chosen item
  uint32_t tint = 0;      // ARGB the body is drawn with
};

// One enemy slot. The set-up copies the monster's battle record in.
struct EnemyBattler {
  int hp = 0;
  int maxHp = 0;
  int mp = 0;
  int maxMp = 0;
  int en = 0;
  int maxEn = 0;
  int hitFlash = 0;
  int defeated = 0;       // the death fade has finished
  int fled = 0;
  int agility = 0;
  int agilityBase = 0;
  int extraActions = 0;   // 1 for the leading enemy of the boss troops
  int animCounter = 0;
  int atkUp = 0;
  int defUp = 0;
  int agiUp = 0;
  int matkUp = 0;
  int mdefUp = 0;
  int atkDown = 0;
  int defDown = 0;
  int agiDown = 0;
  int matkDown = 0;
  int mdefDown = 0;
  int flip = 0;
  int attack = 0;
  int defence = 0;
  int magicAttack = 0;
  int magicDefence = 0;
  int attackBase = 0;
  int defenceBase = 0;
  int magicAttackBase = 0;
  int magicDefenceBase = 0;
  int hitAsTarget = 0;
  int actionSucceeded = 0;
  int magicEvasion = 0;
  int magicAccuracy = 0;
  int critical = 0;
  int hitRate = 0;
  int evasion = 0;
  int criticalRate = 0;
  int attackCode = 0;      // element code of the current action
  int baseAttackCode = 0;  // the monster's own
  int weak = 0;
  int resist = 0;
  int immune = 0;
  int poisonDamage = 0;
  int poisonApplied = 0;
  int isAttack[kActionSlots] = {};
  int isGuard[kActionSlots] = {};
  int isMagic[kActionSlots] = {};
  int isItem[kActionSlots] = {};
  int isEscape[kActionSlots] = {};
  int isNoAction[kActionSlots] = {};
  int poison = 0;
  int paralysis = 0;
  int sleep = 0;
  int confusion = 0;
  int stone = 0;
  int silence = 0;
  int downMark = 0;
  int hitJolt = 0;
  int targetHighlight = 0;
  int partyTarget[kActionSlots] = {};
  int enemyTarget[kActionSlots] = {};  // own side
  int screenX = 0;
  int screenY = 0;
  int targetsOwnSide[kActionSlots] = {};
  int targetsAll[kActionSlots] = {};
  int resultValue = 0;
  int barrier = 0;
  int reflect = 0;
  int absent = 0;          // empty troop slot
  int poseCell[6] = {};    // entries named by EnemyPoseCell
  int weapon = 0;          // kHumanoidWeapon for humanoid troops
  int deathImmune = 0;
  int magicId[kActionSlots] = {};
  int itemId[kActionSlots] = {};
  uint32_t tint = 0;       // the death and escape fades lower its alpha
};

// Every field of the record after its object header, in order. Zero is the value of each
// before the reset writes the few that are not.
struct BattleSceneFields {
  BattleEffectState effect;
  int phase = 0;            // BattlePhase of the current turn
  int phaseFrame = 0;       // frames spent in the current phase
  int enemyStrikeFrame = 0;
  int partyStrikeFrame = 0;
  int enemyStrikeCycle = 0;
  int partyStrikeCycle = 0;
  int rowChangeFrame = 0;   // step of the row-change walk
  int escapeFrame = 0;      // step of the escape walk-off
  int endOfRoundStep = 0;
  int endOfRoundTick = 0;
  int battleOverTimer = 0;  // frames since the battle was decided; 0 while it runs
  int slashFrame = 0;
  int slashTick = 0;
  int turnPositionCopy = 0;  // turnOrder index of the battler whose action is shown
  int escapeRolled = 0;
  int turnPrepared = 0;
  int strikeRolled = 0;
  int retargeted = 0;
  int flashClearPending[4] = {};  // party->ally, party->allies, enemy->member, enemy->party
  int reflectedToCaster[4] = {};  // party->enemies, party->allies, enemy->party, enemy->enemies
  int popupRise = 0;
  int roundPrepared = 0;
  int turnPosition = 0;     // turnOrder index 0..10 of the current turn
  int actor = 0;            // battler acting this turn
  int actorEnemy = 0;       // enemy slot of actor while an enemy acts
  int targetListState[12] = {};
  int commandMember = 0;    // party position entering its command
  int hpDrained = 0;
  int mpDrained = 0;
  int enDrained = 0;
  int effectAnchor = 0;     // 1 screen centre, 2 screen bottom, else on the target
  int actionFailed = 0;
  int costLacking = 0;
  int silenceInflicted = 0;
  int sparkTarget = 0;
  int reflectKind[kBattlerCount] = {};
  uint32_t cursorColour = 0;  // ARGB of the pulsing target cursors
  TurnOrderEntry turnOrder[kBattlerCount] = {};
  int cellWidth[kBattlerCount] = {};  // body cell width in texels, 32 or 64
  int cellSrcX[kBattlerCount] = {};
  int cellSrcY[kBattlerCount] = {};
  int roundOver = 0;
  int resultPageFrames = 0;
  int partyDefeated = 0;
  EnemyActionEntry enemyActions[kEnemyBattlers][kActionSlots] = {};
  int partySlot = 0;        // always 0
  int enemySlot = 0;        // 0, or 1 for a boss's second action
  PartyBattler party[kPartyBattlers] = {};
  EnemyBattler enemies[kEnemyBattlers] = {};
  BattlerMasks partyMasks[kPartyBattlers] = {};
  BattlerMasks enemyMasks[kEnemyBattlers] = {};
};

class BattleSceneEntity : public BattleSceneFields {
 public:
  BattleSceneEntity() { Reset(); }
  virtual ~BattleSceneEntity() = default;
  BattleSceneEntity(const BattleSceneEntity&) = delete;
  BattleSceneEntity& operator=(const BattleSceneEntity&) = delete;

  // Every field to zero, then the cursor colour and every row's tint to their drawn values.
  void Reset();

  BattleSceneFields* GetInts() { return this; }
  PartyBattler* GetParty() { return party; }
  EnemyBattler* GetEnemies() { return enemies; }
  BattlerMasks* GetPartyMasks() { return partyMasks; }
  BattlerMasks* GetEnemyMasks() { return enemyMasks; }
};
