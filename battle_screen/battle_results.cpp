// The end of rounds and battles: the write-back of the party, the end-of-round poison and
// paralysis, the battle's decision, the rewards, level-ups and learning, the exits, the
// status lines, and the status icons.
#include "battle_screen/battle_results.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "battle/action_draws.h"
#include "battle/battler_rows.h"
#include "battle/battler_state.h"
#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/sound/ogg_slot.h"
#include "engine/system.h"
#include "menu/party_upkeep.h"
#include "menu/menu_zodx.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/data/character_stats.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"
#include "world/party_gifts.h"

namespace {

constexpr int kRoundEndTicks = 8;
// EndBattle uses this step too: from here on it treats the round as settled, so a battle ended by
// poison can be decided in the same call that fells the last member.
constexpr int kKnockOutStep = 11;
constexpr int kRoundEndSteps = 12;
constexpr int kFadeStep = 9;  // enemies felled by poison fade after this step
constexpr int kEscapeDecidedFrame = 44;
constexpr int kParalysisRecoveryPercent = 15;
// One fifteenth of full alpha (0xFF / 0x11 = 15), so an opaque enemy needs 15 calls to fade out.
constexpr uint32_t kTintAlphaStep = 0x11000000u;
constexpr uint32_t kTintVisible = 0x01000000u;
// Width of a line as WriteStatusLines prints it: label 2, space 1, value 5, slash 1, maximum 5.
constexpr int kStatusLineLength = 14;
constexpr int kStatusIconDrawn = 32;
constexpr int kShownStatuses = 6;

bool InRange(int value, int count) { return value >= 0 && value < count; }

bool MemberOut(const PartyBattler& row) { return row.knockedOut || row.stone || row.escaped || row.absent; }

// The sum is taken in 64 bits, so two large ints cannot overflow before the clamp. A negative sum
// becomes 0, and most must not be negative.
int SaturatedAdd(int a, int b, int most) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, most));
}

// Experience a win adds: held to the cap the field menu keeps, but never below what the
// member had (a save may hold more).
int GainExperience(int exp, int gain) { return std::max(exp, SaturatedAdd(exp, gain, kMaxExperience)); }

// Troop entries are monster numbers counted from 1, so entry 1 is row 0, while 0 marks an empty
// slot and gives nullptr. Callers must test the result, and slot must already be a valid enemy
// index.
const MonsterBattleRecord* MonsterOfSlot(const MapSceneEntity& world, int slot) {
  const SceneState& scene = world.scene;
  if (!InRange(scene.troopId, kTroopCount)) return nullptr;
  const int m = scene.troops[scene.troopId][slot] - 1;
  return InRange(m, kMonsterRows) ? &world.monsterStats[m] : nullptr;
}

// A petrified enemy pays out like a defeated one; one that fled or was absent pays nothing.
bool CountsForRewards(const EnemyBattler& row) { return (row.defeated || row.stone) && !row.absent && !row.fled; }

}  // namespace

// Right-aligns the number in nine characters: 42 becomes seven spaces and "42". The lower bound
// has one digit fewer than the upper because the minus sign takes a place, so the width holds at
// both ends.
void FormatNumber(int value, char16_t (&text)[kNumberTextLength]) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%9d", std::clamp(value, -99'999'999, 999'999'999));
  for (int i = 0; i < kNumberTextLength; ++i) text[i] = static_cast<char16_t>(digits[i]);
}

// Computes the same sums as GrantRewards without changing state or drawing random numbers. Both
// use MonsterOfSlot and CountsForRewards, so a new condition has to go into those helpers or into
// both loops.
BattleRewards TotalRewards(const BattleSceneEntity& battle, const MapSceneEntity& world) {
  BattleRewards rewards;
  for (int k = 0; k < kEnemyBattlers; ++k) {
    const MonsterBattleRecord* monster = MonsterOfSlot(world, k);
    if (monster == nullptr || !CountsForRewards(battle.enemies[k])) continue;
    rewards.exp = SaturatedAdd(rewards.exp, monster->exp, kMaxExperience);
    rewards.gold = SaturatedAdd(rewards.gold, monster->gold, kMaxGold);
  }
  return rewards;
}

int CObjectZoDXBtl40::UpdateResults() {
  FirstDrawEngineDraws draws;
  return UpdateResults(draws);
}

// The order matters. EndBattle follows EndRound so that it sees knock-outs made in this call,
// while HP lost to poison in EndRound reaches the character records at the next call's
// WriteBackParty.
int CObjectZoDXBtl40::UpdateResults(BattleDraws& draws) {
  ShowActionResults();
  WriteBackParty();
  if (records_.battleScene.roundOver == 1) EndRound(draws);
  EndBattle(draws);
  // This repeats on each call while the window is 8, which lets LeaveBattle wait for the fade.
  if (records_.mapScene.menu.targetWindow == 8) LeaveBattle();
  WriteStatusLines();
  return 1;
}

// Copies one way, from battle rows to the lasting records, on each update. A change made directly
// to these fields of a character record is overwritten by the next call. Paralysis, sleep and
// confusion are not carried over.
void CObjectZoDXBtl40::WriteBackParty() {
  MapSceneEntity& world = records_.mapScene;
  BattleSceneEntity& battle = records_.battleScene;
  for (int p = 0; p < kPartyBattlers; ++p) {
    const int c = world.scene.partyMembers[p];
    if (!InRange(c, kCharacterCount)) continue;
    PartyBattler& row = battle.party[p];
    CharacterRecord& character = world.characters[c];
    character.hp = row.hp;
    character.en = row.en;
    character.mp = row.mp;
    // Must come before the copy to character.down below, which reads downMark.
    row.downMark = row.knockedOut;
    character.poison = row.poison;
    character.stone = row.stone;
    character.silence = row.silence;
    character.down = row.downMark;
    character.backRow = row.backRow;
  }
}

// Advances the end of a round by one tick per call. If nobody is hurt by poison it closes on the
// first call; otherwise, counting from step 0, tick 0, it runs to call 96 (12 steps of 8 ticks).
void CObjectZoDXBtl40::EndRound(BattleDraws& draws) {
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  BattleSceneEntity& battle = records_.battleScene;

  // Used-up items leave the inventory.
  for (int pass = 0; pass < scene.partyCount; ++pass) {
    // After a removal the index moves on, so the entry shifted into the gap is not checked in that
    // pass. Quantities 0, 0, 5 become 0, 5 after the first pass and 5 after the second, which is
    // why the sweep is repeated.
    int count = std::clamp(world.inventoryCount, 0, kTableCapacity);
    for (int i = 0; i < count; ++i) {
      if (world.inventoryQuantity[i] != 0) continue;
      for (int j = i; j + 1 < count; ++j) {
        world.inventory[j] = world.inventory[j + 1];
        world.inventoryQuantity[j] = world.inventoryQuantity[j + 1];
      }
      // The last place still holds a duplicate after the shift, so it is cleared; the smaller
      // count also shortens the running loop.
      --count;
      world.inventory[count] = InventoryEntry{};
      world.inventoryQuantity[count] = 0;
    }
    world.inventoryCount = count;
  }

  // Taken before the tick advances, so it is true for a single call and paralysis gets one
  // recovery roll per round end.
  const bool leadingFrame = battle.endOfRoundStep == 0 && battle.endOfRoundTick == 0;
  auto ailments = [&](auto& row, int& targetsAllEntry) {
    // The roll stands last in the condition, so a random number is used up only for a paralysed
    // battler on the leading frame. Reordering the tests would change the sequence of later draws.
    if (leadingFrame && row.paralysis && RollPercent(draws) < kParalysisRecoveryPercent) row.paralysis = 0;
    if (row.poison && row.poisonApplied == 0) {
      // Integer division: 250 maximum HP loses 15, and a maximum below 16 loses nothing. The popup
      // shows this full amount even if fewer HP were left.
      const int d = row.maxHp / 16;
      row.hp = std::max(0, row.hp - d);
      row.poisonDamage = d;
      // Keeps the loss to one per round end, and also holds the round open below until the popups
      // have run.
      row.poisonApplied = 1;
      targetsAllEntry = 1;
    }
  };
  const int partySlot = std::clamp(battle.partySlot, 0, kActionSlots - 1);
  const int enemySlot = std::clamp(battle.enemySlot, 0, kActionSlots - 1);
  for (PartyBattler& row : battle.party) {
    if (PartyTargetable(row)) ailments(row, row.targetsAll[partySlot]);
  }
  for (EnemyBattler& row : battle.enemies) {
    if (EnemyAble(row)) ailments(row, row.targetsAll[enemySlot]);
  }

  if (++battle.endOfRoundTick >= kRoundEndTicks) {
    ++battle.endOfRoundStep;
    battle.endOfRoundTick = 0;
  }
  // HP may have been 0 since the first call, but the member falls only now, at call 88, after the
  // popup has risen and sunk.
  if (battle.endOfRoundStep == kKnockOutStep) {
    for (PartyBattler& row : battle.party) {
      if (PartyTargetable(row) && row.hp < 1) {
        row.knockedOut = 1;
        ClearSixStatuses(row);
      }
    }
  }
  for (EnemyBattler& row : battle.enemies) {
    if (!EnemyAble(row) || row.hp >= 1) continue;
    // The min stops alpha at zero instead of letting the unsigned value wrap. An opaque enemy
    // starts to fade at call 80 and is transparent at call 94, two calls before the round closes.
    if (row.tint >= kTintVisible && battle.endOfRoundStep > kFadeStep) row.tint -= std::min(row.tint & 0xFF000000u, kTintAlphaStep);
    // Compares the whole value, colour bits included, and only then counts the enemy as defeated.
    if (row.tint == kTransparentWhite) {
      row.defeated = 1;
      ClearSixStatuses(row);
    }
  }

  const int step = battle.endOfRoundStep;
  if (step >= 6 && step <= 11) {
    // Steps 6 and 7 raise the numbers by 2 over 16 calls, 32 in all; steps 8 and 9 bring them down
    // by the same amount, and steps 10 and 11 hold them at rest.
    battle.popupRise = step <= 7 ? battle.popupRise + 2 : step <= 9 ? battle.popupRise - 2 : 0;
    char16_t text[kNumberTextLength];
    for (int k = 0; k < kEnemyBattlers; ++k) {
      const EnemyBattler& row = battle.enemies[k];
      if (!EnemyAble(row) || row.poison != 1) continue;
      FormatNumber(row.poisonDamage, text);
      DrawTextOverEnemy(k, text, kOpaqueWhite);
    }
    for (int p = 0; p < kPartyBattlers; ++p) {
      const PartyBattler& row = battle.party[p];
      if (!PartyTargetable(row) || row.poison != 1) continue;
      FormatNumber(row.poisonDamage, text);
      DrawTextOverMember(p, text, kOpaqueWhite);
    }
  }

  const bool poisonShown = std::any_of(std::begin(battle.party), std::end(battle.party),
                                       [](const PartyBattler& r) { return r.poisonApplied == 1; }) ||
                           std::any_of(std::begin(battle.enemies), std::end(battle.enemies),
                                       [](const EnemyBattler& r) { return r.poisonApplied == 1; });
  if (!poisonShown || battle.endOfRoundStep >= kRoundEndSteps) {
    battle.turnPosition = 0;
    battle.turnPositionCopy = 0;
    std::fill(std::begin(scene.commandState), std::end(scene.commandState), 0);
    // Once the battle is decided these flags stay as they are, so the closing round does not make
    // way for another.
    if (battle.battleOverTimer == 0) {
      battle.roundPrepared = 0;
      scene.roundRunning = 0;
      battle.roundOver = 0;
    }
  }
}

// Decides the battle when one side is entirely out and the action has settled. A party that is out
// may also be decided by the escape reaching its frame, without waiting for the knock-out phase.
void CObjectZoDXBtl40::EndBattle(BattleDraws& draws) {
  BattleSceneEntity& battle = records_.battleScene;
  const bool partyOut = std::all_of(std::begin(battle.party), std::end(battle.party), MemberOut);
  const bool enemiesOut = std::all_of(std::begin(battle.enemies), std::end(battle.enemies),
                                      [](const EnemyBattler& r) { return !EnemyAble(r); });
  const bool settled = battle.phase >= PHASE_KNOCK_OUTS || battle.endOfRoundStep >= kKnockOutStep;
  const bool decided = (partyOut && (settled || battle.escapeFrame >= kEscapeDecidedFrame)) || (enemiesOut && settled);
  if (!decided) return;
  if (battle.battleOverTimer < kBattleOverTimerMax) ++battle.battleOverTimer;
  // Keeps settled true on later calls, so the timer goes on counting whatever the round step does.
  battle.phase = PHASE_KNOCK_OUTS;
  // The timer passes 1 once and then stops at its maximum, so rewards are granted a single time.
  // That maximum must stay above 1.
  if (battle.battleOverTimer == 1) GrantRewards(draws);
}

// Runs for lost and escaped battles too: the member filter then leaves nobody to gain experience,
// while gold and drops from fallen enemies still count.
void CObjectZoDXBtl40::GrantRewards(BattleDraws& draws) {
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  BattleSceneEntity& battle = records_.battleScene;
  world.menu.targetWindow = 1;
  for (int p = 0; p < kPartyBattlers; ++p) {
    const int c = scene.partyMembers[p];
    // Must precede the experience loop, which reads scene.absent to skip members who were away.
    if (InRange(c, kCharacterCount)) scene.absent[c] = battle.party[p].absent;
  }

  BattleRewards rewards;
  for (int k = 0; k < kEnemyBattlers; ++k) {
    SortInventory(world);
    const MonsterBattleRecord* monster = MonsterOfSlot(world, k);
    if (monster == nullptr || !CountsForRewards(battle.enemies[k])) continue;
    rewards.exp = SaturatedAdd(rewards.exp, monster->exp, kMaxExperience);
    rewards.gold = SaturatedAdd(rewards.gold, monster->gold, kMaxGold);
    // A rate of 25 drops on a roll of 24 but not on 25. Enemies that earn no reward use up no
    // roll.
    if (RollPercent(draws) >= monster->dropRate) {
      scene.itemDropped[k] = 0;
      continue;
    }
    scene.itemDropped[k] = 1;
    const int count = std::clamp(world.inventoryCount, 0, kSavedInventorySlots);
    int at = 0;
    while (at < count && world.inventory[at].itemId != monster->dropItem) ++at;
    if (at < count) {
      world.inventoryQuantity[at] = SaturatedAdd(world.inventoryQuantity[at], 1, kMaxItemQuantity);
    } else if (count < kSavedInventorySlots) {
      // A full inventory (the 303 places a save holds) takes nothing new.
      world.inventory[count].itemId = monster->dropItem;
      world.inventoryQuantity[count] = 1;
      world.inventoryCount = count + 1;
    }
  }

  for (int p = 0; p < kPartyBattlers; ++p) {
    const int c = scene.partyMembers[p];
    const PartyBattler& row = battle.party[p];
    if (!InRange(c, kCharacterCount) || row.knockedOut || row.stone || row.escaped || scene.absent[c]) continue;
    CharacterRecord& character = world.characters[c];
    // Each eligible member receives the full total; it is not divided among the party.
    character.exp = GainExperience(character.exp, rewards.exp);

    // Walks up through all thresholds reached, so several levels can be gained at once. At level 3
    // with experience for 5, levels 1 to 3 leave the mark at 0, then 4 and 5 raise the level and
    // set it to 1.
    for (int level = 1; level <= kMaxLevel; ++level) {
      if (world.expTotal[level] > character.exp) continue;
      if (character.level < level) {
        character.level = level;
        scene.leveledUp[p] = 1;
      } else {
        scene.leveledUp[p] = 0;
      }
    }
    // A record at level 0 would be raised to 1 by the loop and marked; here it settles at 1
    // without counting as a level-up.
    if (character.level < 2) {
      character.level = 1;
      scene.leveledUp[p] = 0;
    }
    character.level = std::min(character.level, kMaxLevel);
    // Level 99 has no next threshold (0); learning never runs past the 120 entries.
    character.expToNext = ExpToNextLevel(world, character);
    RunLearningPass(world, c);
    DeriveLevelValues(character);
  }
  AddGold(world, rewards.gold);
}

void CObjectZoDXBtl40::LeaveBattle() {
  SceneState& scene = records_.mapScene.scene;
  const BattleSceneEntity& battle = records_.battleScene;
  scene.fadeOut = 1;
  scene.fadeIn = 0;
  // Nothing is torn down until the screen is fully covered; until then each call merely renews the
  // fade request.
  if (scene.fadeAlpha != 255) return;
  if (battle.partyDefeated == 0) {
    ReturnToField();
  } else if (IsBossTroop(scene.troopId)) {
    // A lost boss battle returns to the field instead of the title, with these two marks telling
    // the field how it ended.
    scene.specialBattleLost = 1;
    scene.battleNotWon = 1;
    ReturnToField();
  } else {
    ReturnToTitle();
  }
}

void CObjectZoDXBtl40::ReturnToField() {
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  System& system = records_.system;
  // Discards the battle rows, so the party must be written back first; UpdateResults does that
  // earlier in the same call.
  records_.battleScene.Reset();
  world.ClearMenuState();
  scene.battlePrepared = 0;
  scene.roundRunning = 0;
  // After a guardian's battle the mark stays for its event, which reads it and clears it.
  if (!IsBossTroop(scene.troopId)) scene.battleNotWon = 0;
  std::fill(std::begin(scene.leveledUp), std::end(scene.leveledUp), 0);
  std::fill(std::begin(scene.itemDropped), std::end(scene.itemDropped), 0);
  std::fill(std::begin(scene.newMagicFlag), std::end(scene.newMagicFlag), 0);
  std::fill(std::begin(scene.newMagicCount), std::end(scene.newMagicCount), 0);
  for (auto& ids : scene.newMagicIds) std::fill(std::begin(ids), std::end(ids), 0);
  scene.resultMode = 1;
  system.bgmNumber = system.bgmFieldNumber;
  system.bgmPrevNumber = system.bgmFieldNumber;
  // Has to be tested before bgmRestart is cleared below.
  if (system.bgmRestart == 1) RewindOggSlot(system.bgmFieldNumber);
  scene.returnedFromBattle = 1;
  scene.gameState = GS_FIELD;
  system.bgmRestart = 0;
  system.bgmFadeIn = 1;
  // The field starts fully covered and fades in from there.
  scene.fadeAlpha = 255;
  scene.fadeOut = 0;
  scene.fadeIn = 1;
}

void CObjectZoDXBtl40::ReturnToTitle() {
  // The menu's way back to the title (the screen is black by now), and the field set up anew
  // from the next game's first frame.
  SceneState& scene = records_.mapScene.scene;
  CMenuZoDX(records_, menuFrame_).ReturnToTitle(0);
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  scene.specialBattleLost = 0;
}

void CObjectZoDXBtl40::WriteStatusLines() {
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  const BattleSceneEntity& battle = records_.battleScene;
  for (int p = 0; p < kPartyBattlers; ++p) {
    const int c = scene.partyMembers[p];
    const bool present = InRange(c, kCharacterCount) && scene.absent[c] == 0;
    const PartyBattler& row = battle.party[p];
    const int values[3][2] = {{row.hp, row.maxHp}, {row.en, row.maxEn}, {row.mp, row.maxMp}};
    static constexpr const char* kLabels[3] = {"HP", "EN", "MP"};
    for (int k = 0; k < 3; ++k) {
      char text[64];
      if (present) {
        std::snprintf(text, sizeof text, "%s %5d/%5d", kLabels[k], std::clamp(values[k][0], -9999, 99999),
                      std::clamp(values[k][1], -9999, 99999));
      } else {
        // Blanks of the full width replace whatever the line showed before.
        std::snprintf(text, sizeof text, "%*s", kStatusLineLength, "");
      }
      char16_t* line = scene.textLines[3 * p + 1 + k];
      int i = 0;
      for (; text[i] != '\0' && i < 127; ++i) line[i] = static_cast<char16_t>(text[i]);
      line[i] = 0;
    }
  }
}

int CObjectZoDXBtl40::DrawStatusIcons() {
  const MapSceneEntity& world = records_.mapScene;
  const SceneState& scene = world.scene;
  const BattleSceneEntity& battle = records_.battleScene;
  const int mainWindow = world.menu.mainWindow;
  if (mainWindow == 9 || mainWindow == 10 || scene.magicListOpen == 1 || scene.itemListOpen == 1 ||
      battle.battleOverTimer != 0) {
    return 1;
  }
  const int positions = std::clamp(scene.partyCount, 0, kPartyBattlers);
  for (int p = 0; p < positions; ++p) {
    const PartyBattler& row = battle.party[p];
    if (row.absent) continue;
    // The order must match the icons in the texture, since k selects both the source cell and the
    // screen column. Silence, k = 5, is cut from x = 176 and drawn at x = 1244; columns of
    // statuses not held stay empty.
    const int flags[kShownStatuses] = {row.poison, row.paralysis, row.sleep, row.confusion, row.stone, row.silence};
    for (int k = 0; k < kShownStatuses; ++k) {
      if (flags[k] != 1) continue;
      const SpriteParams icon = MakeSprite(TEX_UI, 1104 + 28 * k, records_.system.viewHeight - 136 + 25 * p,
                                           kStatusIconDrawn, kStatusIconDrawn, 96 + 16 * k, 0, 16, 16);
      records_.graphics.DrawSprite(&icon);
    }
  }
  return 1;
}

// --- the texts over the battlers ------------------------------------------------------------

void CObjectZoDXBtl40::DrawText(int x, int y, const char16_t* text, uint32_t colour) {
  // Reads a fixed number of characters and does not stop at a terminator, so text must hold at
  // least kNumberTextLength of them, as FormatNumber provides.
  for (int i = 0; i < kNumberTextLength; ++i) {
    const int c = text[i];
    const SpriteParams glyph =
        MakeSprite(TEX_ASCII_OUTLINED, x + 20 * i, y, 32, 64, 16 * (c % 16), 32 * ((c / 16) % 16), 16, 32, colour);
    records_.graphics.DrawSprite(&glyph);
  }
}

void CObjectZoDXBtl40::DrawTextOverMember(int p, const char16_t* text, uint32_t colour) {
  const BattleSceneEntity& battle = records_.battleScene;
  if (!InRange(p, kPartyBattlers)) return;
  const PartyBattler& row = battle.party[p];
  DrawText(row.screenX - 48, row.screenY + 200 - battle.popupRise, text, colour);
}

void CObjectZoDXBtl40::DrawTextOverEnemy(int slot, const char16_t* text, uint32_t colour, bool plainOffset) {
  const BattleSceneEntity& battle = records_.battleScene;
  const SceneState& scene = records_.mapScene.scene;
  if (!InRange(slot, kEnemyBattlers)) return;
  const EnemyBattler& row = battle.enemies[slot];
  // The slot is checked above, before it indexes the table; an unknown troop falls back to size 0.
  const int size = InRange(scene.troopId, kTroopCount) ? scene.enemySize[scene.troopId][slot] : 0;
  static constexpr int kOffsets[4][2] = {{16, 200}, {112, 200}, {16, 440}, {112, 440}};
  // Size 3 shifts the text by (112, 440). The plain offset and any size outside 0 to 3 use the
  // first pair.
  const int* offset = !plainOffset && InRange(size, 4) ? kOffsets[size] : kOffsets[0];
  DrawText(row.screenX + offset[0], row.screenY + offset[1] - battle.popupRise, text, colour);
}
