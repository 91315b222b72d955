// What each action did, shown over the battlers for the last six phases of its turn: the
// number it dealt or healed, the ailment or change it made, or a miss; and the enemies'
// guard, escape and idle turns.
#include <algorithm>
#include <string_view>

#include "battle/battler_rows.h"
#include "battle/battler_state.h"
#include "battle/record_lookup.h"
#include "battle_screen/battle_results.h"
#include "engine/graphics/sprite_builder.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

using Text = char16_t[kNumberTextLength];

// The colours are packed as alpha, red, green, blue: kMpCyan is alpha FF, red 00, green FF, blue
// FF.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHealGreen = 0xFF00FF9Fu;
constexpr uint32_t kMpCyan = 0xFF00FFFFu;
constexpr uint32_t kEnYellow = 0xFFFFFF00u;
constexpr int kItemRestoresMp = 4;
constexpr int kMagicDispel = 20;
constexpr int kMagicReflect = 22;

// The words, nine cells each.
constexpr std::u16string_view kMiss = u"   miss!!";
// The order is tied to StatusOfCode: ShowActionResults takes the word at code - 14, so code 16
// tests the sleep field and shows entry 2, "Sleep". A word added or moved here needs the same
// change there. Entry 5 is also used on its own for a silenced enemy.
constexpr std::u16string_view kStatusWords[7] = {u"   Poison", u"Paralysis", u"    Sleep", u"Confusion",
                                                 u"    Stone", u"  Silence", u"     Down"};
constexpr std::u16string_view kRelease = u" release!";
constexpr std::u16string_view kGuard = u"  guard!!";
constexpr std::u16string_view kEscape = u" escape!!";
constexpr std::u16string_view kNoAction = u" NoAction";

// The word of a magic effect that changes a value or a guard; empty for the others.
std::u16string_view WordOfEffect(int effect) {
  // An effect without a word gives an empty view. SetText then blanks the buffer, yet the target
  // still counts as drawn, so the bounce goes on.
  switch (effect) {
    case 14: return u"    PowUp";
    case 15: return u"    DefUp";
    case 16: return u"   SpdUp";
    case 17: return u"   PowDwn";
    case 18: return u"   DefDwn";
    case 19: return u"   SpdDwn";
    case 28: return u" MgcPowUp";
    case 29: return u" MgcDefUp";
    case 30: return u" MgcPwDwn";
    case 31: return u" MgcDfDwn";
    case 20: return kRelease;
    case 21: return u" invalid!";
    case 22: return u" reflect!";
    default: return {};
  }
}

// Zeroing the whole buffer first removes what an earlier, longer text left behind and ends a
// shorter word with zeros. A word longer than the buffer is cut, not written past its end.
void SetText(Text& text, std::u16string_view word) {
  std::fill(std::begin(text), std::end(text), u'\0');
  std::copy_n(word.begin(), std::min<size_t>(word.size(), kNumberTextLength), text);
}

bool InRange(int value, int count) { return value >= 0 && value < count; }

// Two overloads under one name let the generic lambdas below test a row of either side.
bool Able(const PartyBattler& row) { return PartyTargetable(row); }
bool Able(const EnemyBattler& row) { return EnemyAble(row); }

template <class Row>
int StatusOfCode(const Row& row, int code) {
  // The default stands for code 20, as the caller lets through only 14 to 20.
  switch (code) {
    case 14: return row.poison;
    case 15: return row.paralysis;
    case 16: return row.sleep;
    case 17: return row.confusion;
    case 18: return row.stone;
    case 19: return row.silence;
    default: return row.downMark;
  }
}

}  // namespace

void CObjectZoDXBtl40::ShowActionResults() {
  MapSceneEntity& world = records_.mapScene;
  const SceneState& scene = world.scene;
  BattleSceneEntity& battle = records_.battleScene;
  const bool partyActs = battle.actor >= 0 && battle.actor < scene.partyCount && battle.actor < kPartyBattlers;
  const bool enemyActs = !partyActs && battle.actor >= scene.partyCount && InRange(battle.actorEnemy, kEnemyBattlers);
  // The clamp keeps every per-slot array access below within bounds, even when the stored slot is
  // out of range.
  const int slot = std::clamp(partyActs ? battle.partySlot : battle.enemySlot, 0, kActionSlots - 1);

  // 1. Colours and signs.
  if (battle.phase == PHASE_RESOLVE && battle.phaseFrame == 1) frame_.resultTextColour = kWhite;
  // This must run on one frame of the phase only, because it flips signs in the stored rows: a
  // second pass would turn the values back. It stands before the early return, so the colours are
  // set whether or not texts are drawn this frame.
  if (battle.phase == PHASE_STRIKE_SECOND && battle.phaseFrame == 1) {
    if (battle.hpDrained == 1 || battle.mpDrained == 1 || battle.enDrained == 1) {
      // A negative result means a gain. The drain caster's own value is turned before the heal
      // test: a gain of -30 becomes 30, so it does not make the whole action count as a heal.
      if (partyActs) battle.party[battle.actor].resultValue *= -1;
      if (enemyActs) battle.enemies[battle.actorEnemy].resultValue *= -1;
      frame_.drainTextColour = battle.mpDrained == 1 ? kMpCyan : battle.enDrained == 1 ? kEnYellow : kHealGreen;
    }
    // One negative row on either side is enough to make the action a heal, and then every row
    // changes sign, so a stored -50 is shown as 50.
    const bool heal = std::any_of(std::begin(battle.party), std::end(battle.party),
                                  [](const PartyBattler& r) { return r.resultValue < 0; }) ||
                      std::any_of(std::begin(battle.enemies), std::end(battle.enemies),
                                  [](const EnemyBattler& r) { return r.resultValue < 0; });
    if (heal) {
      for (PartyBattler& r : battle.party) r.resultValue = -r.resultValue;
      for (EnemyBattler& r : battle.enemies) r.resultValue = -r.resultValue;
      const int item = partyActs ? battle.party[battle.actor].itemId[slot]
                                 : enemyActs ? battle.enemies[battle.actorEnemy].itemId[slot] : 0;
      frame_.resultTextColour = ItemOrEmpty(world, item).effectType == kItemRestoresMp ? kMpCyan : kHealGreen;
    } else {
      frame_.resultTextColour = kWhite;
    }
  }

  if (scene.roundRunning != 1 || battle.roundOver != 0 || battle.phase < 6 || battle.phase > PHASE_KNOCK_OUTS ||
      battle.battleOverTimer >= kResultTextsUntil) {
    return;
  }
  bool drawn = false;

  // 2. The case of the acting battler.
  auto runCase = [&](auto& actor, auto& ownRows, auto& otherRows, int command, bool attack, bool magicOrItem,
                     auto drawOverOwn, auto drawOverOther) {
    const bool ownSide = actor.targetsOwnSide[slot] == 1;
    const bool all = actor.targetsAll[slot] == 1;
    const MagicRecord& magic = MagicOrEmpty(world, actor.magicId[slot]);
    const int u = magic.effectType;
    const int w = ItemOrEmpty(world, actor.itemId[slot]).effectType;
    const int c = magic.elementCode;
    const bool actorAble = Able(actor);
    const int actorIndex = partyActs ? battle.actor : battle.actorEnemy;
    // Whichever of the three values was drained, the caster's gain is shown through the same path;
    // only the colour chosen earlier differs.
    const bool drained = battle.hpDrained == 1 || battle.mpDrained == 1 || battle.enDrained == 1;
    (void)command;

    auto textFor = [&](const auto& target, int registerValue, Text& text) {
      if (attack) {
        // An attack needs both flags: the actor's success and this target's own hit mark. In a
        // whole-side attack some targets can therefore show a number and others a miss.
        if (actor.actionSucceeded == 1 && target.hitAsTarget == 1) {
          FormatNumber(registerValue, text);
        } else {
          SetText(text, kMiss);
        }
        return;
      }
      if (actor.actionSucceeded != 1 || target.hitAsTarget != 1) return SetText(text, kMiss);
      const bool numberEffect = u == 1 || u == 11 || u == 12 || u == 13 || u == 23 || u == 24 || u == 25;
      // Item effects 19 and 20 give a number only when aimed at a whole side.
      const bool numberItem = w == 2 || w == 4 || (all && (w == 19 || w == 20));
      if (!numberEffect && !numberItem) return SetText(text, WordOfEffect(u));
      if (battle.actionFailed == 1) return SetText(text, kMiss);
      // For element codes 14 to 20 the outcome is an ailment, not a number: its word appears if
      // the target now has it, otherwise a miss. Code 14 with poison at 1 shows "Poison".
      if (c >= 14 && c <= 20) return SetText(text, StatusOfCode(target, c) == 1 ? kStatusWords[c - 14] : kMiss);
      FormatNumber(registerValue, text);
    };

    // The texts over the side the action aims at, then the lines over the caster and the
    // other side.
    auto show = [&](auto& targets, auto drawOverTarget, auto& others, auto drawOverOthers) {
      Text text{};
      const int count = static_cast<int>(std::size(targets));
      if (!all) {
        // The target index is read from the list of the aimed side. An index outside that side's
        // rows draws nothing and leaves the bounce as it was.
        const int t = ownSide ? OwnSideTargets(actor)[slot] : OtherSideTargets(actor)[slot];
        if (!InRange(t, count)) return;
        // For a single target the hit mark comes from the aimed row t, but the number comes from
        // row 0 of that side. The whole-side loop below reads each row's own number instead.
        textFor(targets[t], targets[0].resultValue, text);
        drawOverTarget(t, text, frame_.resultTextColour);
        drawn = true;
        // The caster's gain of a drain.
        if (magicOrItem && actorAble && drained) {
          FormatNumber(actor.resultValue, text);
          drawOverOwn(actorIndex, text, frame_.drainTextColour);
        }
        return;
      }
      for (int t = 0; t < count; ++t) {
        const auto& target = targets[t];
        if (!Able(target)) continue;
        // Rows with reflect set get no text here, except for the reflect effect itself, whose word
        // has to appear over the rows that carry the mark.
        if (target.reflect != 0 && u != kMagicReflect) continue;
        textFor(target, target.resultValue, text);
        drawOverTarget(t, text, frame_.resultTextColour);
        drawn = true;
      }
      // What a drain on the other side gave the caster, as after a single-target drain; a
      // drain turns nothing back.
      if (!ownSide && drained && magicOrItem && actorAble) {
        FormatNumber(actor.resultValue, text);
        drawOverOwn(actorIndex, text, frame_.drainTextColour);
      }
      // A whole-side spell turned back on its caster.
      const bool bounced = !ownSide && !drained && battle.reflectedToCaster[partyActs ? 0 : 2] == 1;
      if (bounced && actorAble) {
        FormatNumber(ownRows[0].resultValue, text);
        drawOverOwn(actorIndex, text, frame_.resultTextColour);
      }
      // A whole-side dispel also puts the release word over the able battlers of the side it was
      // not aimed at.
      if (u == kMagicDispel) {
        SetText(text, kRelease);
        for (int t = 0; t < static_cast<int>(std::size(others)); ++t) {
          if (Able(others[t])) drawOverOthers(t, text, frame_.resultTextColour);
        }
      }
    };
    // Only targets and others swap places. The caster's lines inside show use drawOverOwn
    // directly, so they stay on the caster's side either way.
    if (ownSide) {
      show(ownRows, drawOverOwn, otherRows, drawOverOther);
    } else {
      show(otherRows, drawOverOther, ownRows, drawOverOwn);
    }
  };

  // These wrappers give both sides the same call shape, so runCase can take either as its drawing
  // argument.
  auto overMember = [&](int p, const char16_t* t, uint32_t colour) { DrawTextOverMember(p, t, colour); };
  auto overEnemy = [&](int e, const char16_t* t, uint32_t colour) { DrawTextOverEnemy(e, t, colour); };
  // Over enemies as the other side of an ally spell the offset is the plain one.
  auto overEnemyPlain = [&](int e, const char16_t* t, uint32_t colour) { DrawTextOverEnemy(e, t, colour, true); };

  if (partyActs) {
    PartyBattler& actor = battle.party[battle.actor];
    const int command = scene.commands[battle.actor];
    const bool attack = command == CMD_ATTACK;
    // A silenced member's spell shows nothing, unless silenceInflicted is 1. Items are not
    // affected by silence.
    const bool magicOrItem =
        (command == CMD_MAGIC && (actor.silence == 0 || battle.silenceInflicted == 1)) || command == CMD_ITEM;
    if (!actor.knockedOut && (attack || magicOrItem)) {
      // Only in this case are enemies the "others" of a whole-side action, so only the dispel's
      // release words use the plain offset.
      const bool ownSideAll = actor.targetsOwnSide[slot] == 1 && actor.targetsAll[slot] == 1;
      if (ownSideAll) {
        runCase(actor, battle.party, battle.enemies, command, attack, magicOrItem, overMember, overEnemyPlain);
      } else {
        runCase(actor, battle.party, battle.enemies, command, attack, magicOrItem, overMember, overEnemy);
      }
    }
  } else if (enemyActs) {
    EnemyBattler& actor = battle.enemies[battle.actorEnemy];
    const bool attack = actor.isAttack[slot] == 1;
    const bool magicOrItem =
        (actor.isMagic[slot] == 1 && (actor.silence == 0 || battle.silenceInflicted == 1)) || actor.isItem[slot] == 1;
    if (!actor.defeated && (attack || magicOrItem)) {
      runCase(actor, battle.enemies, battle.party, 0, attack, magicOrItem, overEnemy, overMember);
    }
    // 8. The enemy's own turn words.
    std::u16string_view word;
    // The first flag that is set wins. The last branch is the reverse of the silence test above:
    // an enemy whose spell is blocked shows "Silence" in place of a result.
    if (actor.isGuard[slot] == 1) word = kGuard;
    else if (actor.isEscape[slot] == 1) word = kEscape;
    else if (actor.isNoAction[slot] == 1) word = kNoAction;
    else if (actor.isMagic[slot] == 1 && actor.silence == 1 && battle.silenceInflicted == 0) word = kStatusWords[5];
    if (!word.empty()) {
      Text text{};
      SetText(text, word);
      DrawTextOverEnemy(battle.actorEnemy, text, kWhite);
      drawn = true;
    }
  }

  // 3. The bounce, once per frame in which something was shown.
  if (drawn) {
    // Phases below 6 have already returned, so this covers 6 and 7. Ten drawn frames there raise
    // the text offset by 20, and ten in phases 8 and 9 bring it back. Later phases set it to 0,
    // which drops any remainder when the two spans differ in length.
    if (battle.phase <= 7) battle.popupRise += 2;
    else if (battle.phase <= 9) battle.popupRise -= 2;
    else battle.popupRise = 0;
  }
}
