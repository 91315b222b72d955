// The battle menu's input: the command window of each member, the magic and item lists
// with their help window, the target choice, and the paging of the result pages.
#include <algorithm>

#include "battle/record_lookup.h"
#include "battle_screen/battle_menu.h"
#include "engine/input_state.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "menu/window_state.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

// The repeat counters of the battle menu's cursors (MenuState::repeatCounter).
constexpr int kRepeatTarget = 0;
// Each number picks a slot in both repeatCounter and the fast flags. Cursors need slots of their
// own, or a direction held for one would carry its repeat timing into another.
constexpr int kRepeatCommand = 1;
constexpr int kRepeatListRows = 2;
constexpr int kRepeatGroup = 6;
constexpr int kRepeatListColumns = 8;

// Has to match the six command words that Draw writes, since the cursor wraps at this count and is
// stored directly as the command.
constexpr int kCommandCount = 6;
constexpr int kLastPosition = kPartyBattlers - 1;

// Magic and item effects the menu looks at.
constexpr int kMagicRevive = 11;
constexpr int kMagicFullRecovery = 12;
// Spells with these two effects can be pointed at in the list but are refused by AcceptListEntry.
constexpr int kMagicNotInBattleA = 26;
constexpr int kMagicNotInBattleB = 27;
constexpr int kItemRevive = 12;
constexpr int kItemFullRecovery = 13;
// Item effects 0 and 1 are refused in battle, and so is the range from 14 to 18 below; 2 to 13 and
// 19 upwards can be chosen.
constexpr int kItemFirstUsable = 2;
constexpr int kItemEquipmentFirst = 14;
constexpr int kItemEquipmentLast = 18;

bool InRange(int value, int count) { return value >= 0 && value < count; }

// Silence is not among these: a silenced member still gets a command window and is only kept from
// magic, in StepCommandWindow. The conditions must agree with those in OpenMemberWindow, or going
// back would stop at a member whom the opening passes over again.
bool CannotCommand(const PartyBattler& row) {
  return row.knockedOut || row.escaped || row.confusion || row.sleep || row.paralysis || row.stone ||
         row.absent;
}

// The target group a spell's targetKind starts with.
int GroupOfSpell(int targetKind) {
  // Kinds without a case, such as 7 and 12, start on one enemy. This is only the starting group;
  // ChooseTarget decides by the same kind whether left and right may change it.
  switch (targetKind) {
    case 2: case 4: case 6: case 10: return TG_ONE_ALLY;
    case 3: case 5: case 8: case 11: return TG_ALL_ALLIES;
    case 9: case 13: return TG_ALL_ENEMIES;
    case 14: return TG_EVERYONE;
    default: return TG_ONE_ENEMY;
  }
}

enum class DownSides { kNobody, kPartyOnly, kEnemiesOnly, kBoth };

// Judges by counts alone: three alive of four members with all enemies alive gives kPartyOnly. A
// side with equal counts has nobody down.
DownSides WhoIsDown(const SceneState& scene) {
  const bool party = scene.partyAlive < scene.partyCount;
  const bool enemies = scene.enemiesAlive < scene.enemyCount;
  if (party && enemies) return DownSides::kBoth;
  if (party) return DownSides::kPartyOnly;
  if (enemies) return DownSides::kEnemiesOnly;
  return DownSides::kNobody;
}

void ClearTargetHighlights(BattleSceneEntity& battle) {
  for (PartyBattler& row : battle.party) row.allyHighlight = 0, row.cursorOn = 0;
  for (EnemyBattler& row : battle.enemies) row.targetHighlight = 0;
}

}  // namespace

// Gives the command stored for the member at confirm, not the one under the cursor. Outside the
// party positions it gives CMD_NONE, which the callers treat as a command without a list.
int CMenuZoDXBtl::CurrentCommand() const {
  const int m = records_.battleScene.commandMember;
  return InRange(m, kPartyBattlers) ? mapScene->scene.commands[m] : CMD_NONE;
}

bool CMenuZoDXBtl::ChosenListOpen() const {
  const SceneState& scene = mapScene->scene;
  const int command = CurrentCommand();
  if (command == CMD_MAGIC) return scene.magicListOpen == 1;
  if (command == CMD_ITEM) return scene.itemListOpen == 1;
  return false;
}

// Touches just the flag of the chosen command's list and does nothing for commands without one, so
// callers need not check the command first.
void CMenuZoDXBtl::SetChosenListOpen(int open) {
  SceneState& scene = mapScene->scene;
  const int command = CurrentCommand();
  if (command == CMD_MAGIC) scene.magicListOpen = open;
  if (command == CMD_ITEM) scene.itemListOpen = open;
}

// Hands over from command input to the round. Besides the member and the list flags it clears the
// target list states, so the next input builds its candidates from whoever is then alive.
void CMenuZoDXBtl::EndCommandInput() {
  SceneState& scene = mapScene->scene;
  BattleSceneEntity& battle = records_.battleScene;
  battle.commandMember = 0;
  scene.roundRunning = 1;
  std::fill(std::begin(battle.targetListState), std::end(battle.targetListState), 0);
  scene.magicListOpen = 0;
  scene.itemListOpen = 0;
}

// One step of input per frame. mainWindow is the state that leads: a member's window opens, the
// cursor chooses, magic and items pass through a list, a target is chosen and the window closes
// before the next member's turn. The list and help windows have states of their own, which the
// command step reads before acting on a button.
void CMenuZoDXBtl::Update() {
  const SceneState& scene = mapScene->scene;
  const MenuState& menu = mapScene->menu;
  if (scene.roundRunning == 0 && (menu.mainWindow == CMDWIN_CLOSED || menu.mainWindow == CMDWIN_OPENING)) {
    OpenMemberWindow();
  }
  // Compares by order, so the CMDWIN_ values for an open window have to stay at or above
  // CMDWIN_OPEN.
  if (menu.mainWindow >= CMDWIN_OPEN || scene.roundRunning != 0) StepCommandWindow();
  if (menu.mainWindow == CMDWIN_TARGET) {
    // Runs after StepCommandWindow, in the same Update that enters the target state. The member's
    // target fields are therefore filled at least once before a confirm can close the command.
    ChooseTarget();
  } else {
    // No cursor stays on a battler once its command is chosen.
    ClearTargetHighlights(records_.battleScene);
  }
  if (menu.mainWindow == CMDWIN_CURSOR && (menu.memberWindow < 1 || menu.memberWindow > 16)) MoveCommandCursor();
  if (menu.mainWindow == CMDWIN_LIST_OPENING || menu.mainWindow == CMDWIN_LIST ||
      menu.mainWindow == CMDWIN_LIST_CLOSING) {
    StepListWindow();
  }
  if ((menu.mainWindow == CMDWIN_LIST_OPENING || menu.mainWindow == CMDWIN_LIST) && menu.contentWindow >= 1 &&
      menu.contentWindow <= 16) {
    MoveListCursor();
  }
  if (menu.contentWindow == WIN_ACTIVE || menu.contentWindow == WIN_CLOSING) StepHelpWindow();
  if (menu.targetWindow > 0) TurnResultPages();
  // A press that began before a result page showed does not turn it.
  frame_.resultPageConfirmHeld = (records_.system.input.buttonsHeld & BTN_CONFIRM) != 0;
}

void CMenuZoDXBtl::OpenMemberWindow() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  // mainWindow leaves CMDWIN_CLOSED on the next line, so the sound plays once although this method
  // runs on each frame of the opening.
  if (menu.mainWindow == CMDWIN_CLOSED) records_.audio.PlaySe(SE_UI);
  menu.mainWindow = CMDWIN_OPENING;
  menu.messageWindow = WIN_BLOCKED;
  StepWindowOpening(menu.mainWindow, menu.windowCounter[COUNTER_COMMAND]);

  // Members who cannot give a command are passed over; after the last position the round
  // starts.
  for (int i = 0; i < scene.partyCount; ++i) {
    // A member number outside the positions starts again from the first, which keeps the lookup
    // below inside the table.
    if (!InRange(battle.commandMember, kPartyBattlers)) battle.commandMember = 0;
    const int m = battle.commandMember;
    const PartyBattler& row = battle.party[m];
    const bool outOfFight = row.knockedOut || row.escaped;
    const bool held = row.confusion || row.sleep || row.paralysis || row.stone;
    if (!outOfFight && !held && !row.absent) break;
    // Members out of the fight lose their command. Those held by confusion, sleep, paralysis or
    // stone are passed over with their stored command untouched.
    if (outOfFight || row.absent) scene.commands[m] = CMD_NONE;
    // One pass moves on by one position. With the first two of three members knocked out, the
    // third pass finds position 2 and stops there if that member can act.
    if (m < kLastPosition) {
      ++battle.commandMember;
    } else {
      menu.windowCounter[COUNTER_COMMAND] = 0;
      EndCommandInput();
      break;
    }
  }

  // Clears all flags before setting one, so no two members are marked as acting.
  for (PartyBattler& row : battle.party) row.commandActive = 0;
  if (InRange(battle.commandMember, kPartyBattlers)) battle.party[battle.commandMember].commandActive = 1;
  menu.memberCursor = 0;
  scene.magicListOpen = 0;
  scene.itemListOpen = 0;
}

// The tests run in sequence on the same state, so one call can carry a press through several of
// them. Their order and the waits for a released button keep one press from being used twice.
void CMenuZoDXBtl::StepCommandWindow() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  const uint32_t held = records_.system.input.buttonsHeld;
  const bool confirm = (held & BTN_CONFIRM) != 0;
  const bool cancel = (held & BTN_CANCEL) != 0;
  // Waiting for all four buttons to be up stops a press that closed one window from acting in the
  // next.
  const bool noButton = (held & (BTN_CONFIRM | BTN_CANCEL | BTN_MENU | BTN_PAGE)) == 0;
  const bool helpClosed = menu.confirmWindow == WIN_CLOSED;
  const bool helpBusy = menu.confirmWindow == WIN_ACTIVE || menu.confirmWindow == WIN_CLOSING;
  const int m = InRange(battle.commandMember, kPartyBattlers) ? battle.commandMember : 0;
  PartyBattler& member = battle.party[m];
  int& state = menu.mainWindow;

  if (state == CMDWIN_CURSOR && confirm && !cancel) {
    const int command = std::clamp(menu.memberCursor, 0, kCommandCount - 1);
    scene.commands[m] = command;
    scene.targetChoicePending = 1;
    // Starts on one enemy. AcceptListEntry may replace this for a spell or item, and ChooseTarget
    // changes it with left and right.
    menu.mode = TG_ONE_ENEMY;
    state = CMDWIN_CHOSEN;
    // These three need no target, so they skip the choice, and CloseCommand at the end of this
    // same call already begins closing the window.
    if (command == CMD_GUARD || command == CMD_ROW || command == CMD_ESCAPE) {
      scene.targetChoicePending = 0;
      state = CMDWIN_CLOSING;
    } else if (command == CMD_MAGIC && (member.silence || (member.mp < 1 && member.en < 1))) {
      scene.targetChoicePending = 0;
      // Magic is refused and the cursor stays where it is. Silence is enough alone, but lack of
      // points counts only if both mp and en are below 1, since a spell may cost just one of them.
      state = CMDWIN_CURSOR;
    } else if (command == CMD_MAGIC || command == CMD_ITEM) {
      scene.targetChoicePending = 0;
      state = CMDWIN_LIST_OPENING;
    }
  }
  if (state == CMDWIN_OPEN && noButton) state = CMDWIN_CURSOR;
  // The target choice waits until confirm is released; otherwise the press that chose the command
  // would also accept the first target further down.
  if (state == CMDWIN_CHOSEN && !confirm) {
    if (ChosenListOpen()) scene.targetChoicePending = 1;
    state = CMDWIN_TARGET;
  }
  if (state == CMDWIN_LIST_OPENING && !confirm && !cancel) {
    SetChosenListOpen(1);
    state = CMDWIN_LIST;
  }
  // An entry can be taken only with the list fully active and the help window closed, so a confirm
  // over the help text does nothing.
  if (state == CMDWIN_LIST && confirm && !cancel && helpClosed && menu.contentWindow == WIN_ACTIVE) {
    AcceptListEntry();
  }
  // This test stands after the one for CMDWIN_CHOSEN, so the target choice begins on the next call
  // at the earliest.
  if (state == CMDWIN_ACCEPTED && noButton && menu.contentWindow != WIN_CLOSING) state = CMDWIN_CHOSEN;
  // Clearing the flag together with this state is what StepListWindow waits for before it closes
  // the list.
  if (state == CMDWIN_LIST && cancel && !confirm && helpClosed && menu.contentWindow == WIN_ACTIVE) {
    SetChosenListOpen(0);
    state = CMDWIN_LIST_CLOSING;
  }
  if (state == CMDWIN_TARGET && cancel && !confirm && !helpBusy) {
    const int command = CurrentCommand();
    // An open list means the target belongs to an entry, so cancel returns to the list rather than
    // to the command cursor. The opening state then waits for cancel to be released before the
    // list accepts input.
    if ((command == CMD_MAGIC || command == CMD_ITEM) && ChosenListOpen()) {
      scene.targetChoicePending = 0;
      state = CMDWIN_LIST_OPENING;
    } else if (command == CMD_ATTACK && scene.targetChoicePending == 1) {
      scene.targetChoicePending = 0;
      // Goes through CMDWIN_OPEN, which waits for the buttons. With CMDWIN_CURSOR the cancel still
      // held would count as a step back to the previous member later in this same call.
      state = CMDWIN_OPEN;
    } else {
      state = CMDWIN_CURSOR;
    }
  }
  if (state == CMDWIN_LIST_CLOSING && noButton && menu.contentWindow != WIN_CLOSING) state = CMDWIN_CURSOR;
  if (state == CMDWIN_CURSOR && cancel && !helpBusy) state = CMDWIN_BACK;
  // Going back waits until cancel is released, so holding the button steps back by one member and
  // not through the whole party.
  if (state == CMDWIN_BACK && !cancel) BackToPreviousMember();
  // The closing state is tested too because CloseCommand shortens the window by one step per call
  // and has to be called again until it is shut.
  if ((state == CMDWIN_TARGET && confirm && helpClosed) || state == CMDWIN_CLOSING) CloseCommand();
  // The next member's turn waits for confirm to be released. After the last position the round
  // starts instead, and roundRunning then keeps Update from opening another window.
  if (state == CMDWIN_CLOSED_HOLD && !confirm) {
    if (battle.commandMember < kLastPosition) {
      ++battle.commandMember;
    } else {
      EndCommandInput();
    }
    menu.messageWindow = 0;
    state = CMDWIN_CLOSED;
    menu.category = 0;
  }
}

// Takes the entry that PassEntryUnderCursor left in slot 0. A refused entry simply returns, which
// leaves the list open with the cursor in place; an accepted one sets the target group and moves
// to CMDWIN_ACCEPTED.
void CMenuZoDXBtl::AcceptListEntry() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  const PartyBattler& member = battle.party[std::clamp(battle.commandMember, 0, kLastPosition)];
  const int command = CurrentCommand();
  int& state = menu.mainWindow;
  const DownSides down = WhoIsDown(scene);

  // A revive only where someone is down: with one side down the target is on that side.
  auto reviveRule = [&]() {
    // False means that the caller has nothing more to do, either because the revive is refused or
    // because it was already accepted with the side fixed. Only with both sides down does the
    // caller continue with its own checks and the spell's or item's usual group.
    if (down == DownSides::kNobody) return false;
    if (down == DownSides::kPartyOnly) {
      menu.mode = TG_ONE_ALLY;
      state = CMDWIN_ACCEPTED;
      return false;
    }
    if (down == DownSides::kEnemiesOnly) {
      menu.mode = TG_ONE_ENEMY;
      state = CMDWIN_ACCEPTED;
      return false;
    }
    return true;  // both sides: as any other
  };

  if (command == CMD_MAGIC) {
    const int s = member.magicId[0];
    const MagicRecord& spell = MagicOrEmpty(world, s);
    menu.mode = GroupOfSpell(spell.targetKind);
    // Both costs must be covered: with mp 7, a spell costing 8 mp is refused however much en is
    // left.
    if (member.mp < spell.mpCost || member.en < spell.enCost) return;
    if (spell.effectType == kMagicRevive && !reviveRule()) return;
    if (spell.effectType == 0 || spell.effectType == kMagicNotInBattleA || spell.effectType == kMagicNotInBattleB) return;
    if (s == 0) return;
    state = CMDWIN_ACCEPTED;
  } else if (command == CMD_ITEM) {
    const int i = member.itemId[0];
    const ItemRecord& item = ItemOrEmpty(world, i);
    // Other target kinds keep the group already set, so this pair of tests only moves the choice
    // to the party's side.
    if (item.targetKind == 1) menu.mode = TG_ONE_ALLY;
    if (item.targetKind == 2) menu.mode = TG_ALL_ALLIES;
    if (item.effectType == kItemRevive && !reviveRule()) return;
    if (item.effectType < kItemFirstUsable ||
        (item.effectType >= kItemEquipmentFirst && item.effectType <= kItemEquipmentLast)) {
      return;
    }
    if (i == 0) return;
    state = CMDWIN_ACCEPTED;
  } else {
    menu.mode = TG_ONE_ENEMY;
  }
}

// Works on slot 0 of the acting member and refreshes it each frame, so whatever is highlighted
// when confirm arrives is what the round receives. CloseCommand does not write the target again.
void CMenuZoDXBtl::ChooseTarget() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  const uint32_t dirs = records_.system.input.dirHeld;
  const int m = std::clamp(battle.commandMember, 0, kLastPosition);
  PartyBattler& member = battle.party[m];
  const int command = CurrentCommand();

  // What the command does to its target decides the candidates.
  const MagicRecord& spell = MagicOrEmpty(world, member.magicId[0]);
  const ItemRecord& item = ItemOrEmpty(world, member.itemId[0]);
  // The list flag is part of the test because slot 0 may still hold an entry from an earlier
  // choice, which must not shape the target of another command.
  const bool isMagic = command == CMD_MAGIC && scene.magicListOpen == 1;
  const bool isItem = command == CMD_ITEM && scene.itemListOpen == 1;
  const bool revive = (isMagic && spell.effectType == kMagicRevive) || (isItem && item.effectType == kItemRevive);
  const bool recover =
      (isMagic && spell.effectType == kMagicFullRecovery) || (isItem && item.effectType == kItemFullRecovery);
  const DownSides down = WhoIsDown(scene);

  const bool enemyDown = scene.enemiesAlive < scene.enemyCount;
  const bool memberDown = scene.partyAlive < scene.partyCount;
  // A revive looks for fallen enemies only if there are some, and a full recovery accepts the
  // fallen as well as the standing. The party's side follows the same pattern.
  const int enemyKind = revive && enemyDown ? TARGETS_ENEMY_REVIVE : recover ? TARGETS_ENEMY_RECOVER : TARGETS_ENEMY;
  const int allyKind = revive && memberDown ? TARGETS_ALLY_REVIVE : recover ? TARGETS_ALLY_RECOVER : TARGETS_ALLY;

  // The candidates of a kind, built once per command input.
  auto listOf = [&](int kind) -> MenuTargetList& {
    MenuTargetList& list = battleFrame_.targetLists[kind];
    // A built list is reused until EndCommandInput clears the states. It belongs to the kind and
    // not to the member, so the next member to use that kind starts on the target last pointed at.
    if (battle.targetListState[kind] != 0) return list;
    battle.targetListState[kind] = 1;
    list = MenuTargetList{};
    // Relies on the three enemy kinds standing before the three party kinds in their numbering.
    const bool enemies = kind <= TARGETS_ENEMY_RECOVER;
    for (int k = 0; k < (enemies ? kEnemyBattlers : kPartyBattlers); ++k) {
      bool candidate = false;
      if (enemies) {
        const EnemyBattler& e = battle.enemies[k];
        if (e.fled || e.absent) continue;
        candidate = kind == TARGETS_ENEMY ? e.defeated == 0 : kind == TARGETS_ENEMY_REVIVE ? e.defeated != 0 : true;
      } else {
        const PartyBattler& p = battle.party[k];
        if (p.escaped || p.absent) continue;
        candidate = kind == TARGETS_ALLY ? p.knockedOut == 0 : kind == TARGETS_ALLY_REVIVE ? p.knockedOut != 0 : true;
      }
      if (candidate) list.candidates[list.count++] = k;
    }
    // An empty list still points at 0, so count has to be checked before current is used to
    // highlight anyone.
    list.current = list.count > 0 ? list.candidates[0] : 0;
    return list;
  };

  const bool onEnemies = menu.mode == TG_ONE_ENEMY;
  const bool onAlly = menu.mode == TG_ONE_ALLY;
  const bool up = (dirs & DIR_UP) != 0;
  const bool downKey = (dirs & DIR_DOWN) != 0;
  // The key counter is the first part of the test, so it is also stepped while a whole group is
  // the target and no single target can move.
  if (StepKeyRepeat(menu.repeatCounter[kRepeatTarget], frame_.battleMenuRepeat.fast[kRepeatTarget], up || downKey,
                    kRepeatDelayBattle) &&
      (onEnemies || onAlly)) {
    MenuTargetList& list = listOf(onEnemies ? enemyKind : allyKind);
    if (list.count > 0) {
      // The neighbouring candidate, wrapping at the ends; a target that is no candidate
      // steps on to the nearest one in the same direction.
      const int* at = std::find(list.candidates, list.candidates + list.count, list.current);
      int index = static_cast<int>(at - list.candidates);
      if (index < list.count) {
        // With candidates 0, 2 and 3, down from 3 gives (2 + 1) % 3 = 0 and so target 0; up from 0
        // gives (0 + 3 - 1) % 3 = 2 and so target 3.
        index = up ? (index + list.count - 1) % list.count : (index + 1) % list.count;
      } else {
        // With candidates 0, 2 and 3 and a current target of 1, up keeps the last smaller one, 0,
        // while down stops at the first greater one, 2. If there is none in that direction, the
        // first candidate is taken.
        index = 0;
        for (int n = 0; n < list.count; ++n) {
          if (up ? list.candidates[n] < list.current : list.candidates[n] > list.current) {
            index = n;
            if (!up) break;
          }
        }
      }
      list.current = list.candidates[index];
    }
  }

  // Left and right change the group when the action allows it.
  const bool left = (dirs & DIR_LEFT) != 0;
  const bool right = (dirs & DIR_RIGHT) != 0;
  if (StepKeyRepeat(menu.repeatCounter[kRepeatGroup], frame_.battleMenuRepeat.fast[kRepeatGroup], left || right,
                    kRepeatDelayBattle)) {
    // Without a chosen spell the kind is -1, which matches none of the spell kinds below.
    const int kind = isMagic ? spell.targetKind : -1;
    const bool oneSideDown = down == DownSides::kPartyOnly || down == DownSides::kEnemiesOnly;
    int& mode = menu.mode;
    if (revive && oneSideDown) {
      // The target stays on the side that has someone down.
    } else if (command == CMD_ATTACK || kind == 2 || kind == 6 || kind == 7 || (isItem && item.targetKind == 1)) {
      if (left && mode == TG_ONE_ALLY) mode = TG_ONE_ENEMY;
      if (right) mode = TG_ONE_ALLY;
    } else if (kind == 4 || kind == 5 || kind == 10 || kind == 11 || kind == 12 || kind == 13) {
      // These kinds step one group at a time from all enemies through one enemy and one ally to
      // all allies, so the TG_ values must stay in that order. Stepping needs somebody able to act
      // on both sides.
      if (scene.partyAble >= 1 && scene.enemiesAble >= 1) {
        if (left && mode > TG_ALL_ENEMIES && mode <= TG_ALL_ALLIES) {
          // With a single able enemy the step from one to all is skipped, since it would reach
          // nobody else. The test for the party does the same at the other end.
          if (!(mode == TG_ONE_ENEMY && scene.enemiesAble == 1)) --mode;
        }
        if (right && mode < TG_ALL_ALLIES) {
          if (!(mode == TG_ONE_ALLY && scene.partyAble == 1)) ++mode;
        }
      }
    } else if (kind == 3 || kind == 8 || kind == 9 || (isItem && item.targetKind == 2)) {
      // Kinds that strike a whole side switch directly between the two sides and never stop at a
      // single target.
      if (left) mode = TG_ALL_ENEMIES;
      if (right) mode = TG_ALL_ALLIES;
    } else if (kind == 14) {
      mode = TG_EVERYONE;
    }
  }

  // The highlights and the member's target flags follow the group every frame.
  ClearTargetHighlights(battle);
  // The group highlights leave out battlers turned to stone, which the lists for a single target
  // do not test for.
  auto highlightEnemies = [&]() {
    for (EnemyBattler& e : battle.enemies) {
      if (!e.defeated && !e.stone && !e.fled && !e.absent) e.targetHighlight = 1;
    }
  };
  auto highlightParty = [&]() {
    for (PartyBattler& p : battle.party) {
      if (!p.knockedOut && !p.stone && !p.escaped && !p.absent) p.cursorOn = 1, p.allyHighlight = 1;
    }
  };
  switch (menu.mode) {
    case TG_ALL_ENEMIES:
      highlightEnemies();
      member.targetsAll[0] = 1, member.targetsOwnSide[0] = 0;
      break;
    case TG_ONE_ENEMY: {
      const MenuTargetList& list = listOf(enemyKind);
      // The stored target is the battler's position and not its index in the list, so the round
      // can use it without the list.
      member.enemyTarget[0] = list.current;
      if (list.count > 0) battle.enemies[list.current].targetHighlight = 1;
      member.targetsAll[0] = 0, member.targetsOwnSide[0] = 0;
      break;
    }
    case TG_ONE_ALLY: {
      const MenuTargetList& list = listOf(allyKind);
      member.allyTarget[0] = list.current;
      if (list.count > 0) battle.party[list.current].cursorOn = 1, battle.party[list.current].allyHighlight = 1;
      member.targetsAll[0] = 0, member.targetsOwnSide[0] = 1;
      break;
    }
    case TG_ALL_ALLIES:
      highlightParty();
      member.targetsAll[0] = 1, member.targetsOwnSide[0] = 1;
      break;
    case TG_EVERYONE:
      highlightEnemies();
      highlightParty();
      member.targetsAll[0] = 1, member.targetsOwnSide[0] = 0;
      break;
    default:
      break;
  }
}

// Called once per frame until both windows are shut. The list is counted down here because
// StepListWindow does not run in this state. Once the command counter is 0, the following call
// moves on to CMDWIN_CLOSED_HOLD.
void CMenuZoDXBtl::CloseCommand() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  const int m = std::clamp(battle.commandMember, 0, kLastPosition);
  if (ChosenListOpen()) {
    if (menu.windowCounter[COUNTER_BATTLE_LIST] > 0) {
      --menu.windowCounter[COUNTER_BATTLE_LIST];
    } else {
      menu.contentWindow = WIN_CLOSED_HOLD;
    }
  }
  scene.targetChoicePending = 0;
  // Spells below kTechniqueMagicIdMin are marked apart from other choices; an id at or above it
  // counts like any plain command. The test needs magicListOpen, as slot 0 may hold an old spell.
  scene.commandState[m] =
      scene.magicListOpen == 1 && battle.party[m].magicId[0] < kTechniqueMagicIdMin ? COMMAND_SPELL_CHOSEN
                                                                                     : COMMAND_CHOSEN;
  menu.mainWindow = CMDWIN_CLOSING;
  if (menu.windowCounter[COUNTER_COMMAND] > 0) {
    --menu.windowCounter[COUNTER_COMMAND];
  } else {
    menu.mainWindow = CMDWIN_CLOSED_HOLD;
  }
}

void CMenuZoDXBtl::BackToPreviousMember() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  int& listCounter = menu.windowCounter[COUNTER_BATTLE_LIST];
  if ((scene.magicListOpen == 1 || scene.itemListOpen == 1) && listCounter > 0) --listCounter;
  // The first member stays first: 0 gives max(0, -1) = 0. The loop below goes on past members who
  // cannot command but stops at 0 in any case, and OpenMemberWindow moves forward again if that
  // one cannot act either.
  battle.commandMember = std::max(0, std::min(battle.commandMember, kPartyBattlers) - 1);
  while (battle.commandMember > 0 && CannotCommand(battle.party[battle.commandMember])) --battle.commandMember;
  scene.targetChoicePending = 0;
  // Takes back the earlier choice, so the member is asked again. The closed state set below makes
  // Update open the window anew.
  scene.commandState[battle.commandMember] = COMMAND_PENDING;
  menu.messageWindow = 0;
  menu.mainWindow = CMDWIN_CLOSED;
  menu.category = 0;
}

void CMenuZoDXBtl::MoveCommandCursor() {
  MenuState& menu = mapScene->menu;
  const uint32_t dirs = records_.system.input.dirHeld;
  const bool up = (dirs & DIR_UP) != 0;
  const bool down = (dirs & DIR_DOWN) != 0;
  if (!StepKeyRepeat(menu.repeatCounter[kRepeatCommand], frame_.battleMenuRepeat.fast[kRepeatCommand], up || down,
                     kRepeatDelayBattle)) {
    return;
  }
  const int cursor = std::clamp(menu.memberCursor, 0, kCommandCount - 1);
  // Wraps at both ends: up from 0 gives (0 + 6 - 1) % 6 = 5 and down from 5 gives 0. If both
  // directions are held, up wins.
  menu.memberCursor = up ? (cursor + kCommandCount - 1) % kCommandCount : (cursor + 1) % kCommandCount;
}

// A list opens and begins its opening in the same call; after that, each call handles one state.
// The list's own state trails mainWindow, which is why StepCommandWindow checks contentWindow
// before it takes a button.
void CMenuZoDXBtl::StepListWindow() {
  MenuState& menu = mapScene->menu;
  const uint32_t held = records_.system.input.buttonsHeld;
  int& state = menu.contentWindow;
  if (state == WIN_CLOSED) {
    records_.audio.PlaySe(SE_UI);
    state = WIN_OPENING;
  }
  if (state == WIN_OPENING) {
    StepWindowOpening(state, menu.windowCounter[COUNTER_BATTLE_LIST]);
  } else if (state == WIN_OPEN) {
    if ((held & BTN_CONFIRM) == 0) state = WIN_ACTIVE;
  } else if (state == WIN_ACTIVE) {
    const SceneState& scene = mapScene->scene;
    if (scene.magicListOpen == 0 && scene.itemListOpen == 0 && menu.mainWindow == CMDWIN_LIST_CLOSING) {
      records_.audio.PlaySe(SE_UI);
      state = WIN_CLOSING;
    }
  } else if (state == WIN_CLOSING) {
    StepWindowClosing(state, menu.windowCounter[COUNTER_BATTLE_LIST]);
  } else if (state == WIN_CLOSED_HOLD) {
    // CloseCommand also leaves the list in this state. The next time a list is called up it passes
    // through here first, so it opens with the cursor at the top left.
    if ((held & BTN_CANCEL) == 0) {
      state = WIN_CLOSED;
      menu.row = 0;
      menu.column = 0;
    }
  }
}

void CMenuZoDXBtl::MoveListCursor() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  const int command = CurrentCommand();
  if (command != CMD_MAGIC && command != CMD_ITEM) return;
  const int character = scene.partyMembers[std::clamp(records_.battleScene.commandMember, 0, kLastPosition)];
  // Must come before the reference below, which uses the character as an index for magic. The item
  // scroll is shared by the party, so an invalid character does not matter there.
  if (command == CMD_MAGIC && !InRange(character, kCharacterCount)) return;
  int& scroll = command == CMD_ITEM ? scene.battleItemScroll : scene.battleMagicScroll[character];
  const int end = command == CMD_ITEM ? kBattleItemScrollEnd : kBattleMagicScrollEnd;
  // The position may have been kept from an earlier turn, so it is brought into range before
  // anything is added to it.
  scroll = std::clamp(scroll, 0, end);
  menu.row = std::clamp(menu.row, 0, kBattleListRows - 1);
  menu.column = std::clamp(menu.column, 0, kBattleListColumns - 1);

  const uint32_t dirs = records_.system.input.dirHeld;
  const bool up = (dirs & DIR_UP) != 0;
  const bool down = (dirs & DIR_DOWN) != 0;
  if (StepKeyRepeat(menu.repeatCounter[kRepeatListRows], frame_.battleMenuRepeat.fast[kRepeatListRows], up || down,
                    kRepeatDelayBattle)) {
    if (up) {
      if (menu.row > 0) {
        // The cursor moves inside the window first, and the list scrolls only when it is at the
        // edge. A scroll counts entries and not lines, so one line is kBattleListColumns; the
        // drawing uses 3 columns, and the two must agree.
        --menu.row;
      } else if (scroll > 2) {
        scroll -= kBattleListColumns;
      } else if (scroll == 0) {
        scroll = end;
        menu.row = kBattleListRows - 1;
      }
    } else {
      if (menu.row < kBattleListRows - 1) {
        ++menu.row;
      } else if (scroll < end) {
        scroll += kBattleListColumns;
      } else {
        // Down from the last line returns to the very start, as up from the start jumps to the end
        // with the cursor on the bottom row.
        scroll = 0;
        menu.row = 0;
      }
    }
  }
  const bool left = (dirs & DIR_LEFT) != 0;
  const bool right = (dirs & DIR_RIGHT) != 0;
  if (StepKeyRepeat(menu.repeatCounter[kRepeatListColumns], frame_.battleMenuRepeat.fast[kRepeatListColumns],
                    left || right, kRepeatDelayBattle)) {
    if ((records_.system.input.buttonsHeld & BTN_PAGE) != 0) {
      // With the page button held, left and right move by a full window and stop at the ends
      // instead of wrapping. Row and column stay as they are, so the cursor keeps its place on the
      // screen.
      scroll = left ? std::max(0, scroll - kBattleListShown) : std::min(end, scroll + kBattleListShown);
    } else {
      menu.column = left ? (menu.column + kBattleListColumns - 1) % kBattleListColumns
                         : (menu.column + 1) % kBattleListColumns;
    }
  }
}

// While this window is not closed, StepCommandWindow takes no confirm or cancel for the list. That
// lets cancel close the help without also closing the list beneath it.
void CMenuZoDXBtl::StepHelpWindow() {
  MapSceneEntity& world = *mapScene;
  const SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  const uint32_t held = records_.system.input.buttonsHeld;
  const bool help = (held & BTN_MENU) != 0;
  const bool cancel = (held & BTN_CANCEL) != 0;
  const bool choosing = menu.mainWindow == CMDWIN_TARGET || menu.mainWindow == CMDWIN_CHOSEN;
  // The help opens only over the list itself: once an entry is taken or the list closes, a
  // help window would stand over the target choice, where neither window could close.
  const bool inList = menu.mainWindow == CMDWIN_LIST_OPENING || menu.mainWindow == CMDWIN_LIST;
  int& state = menu.confirmWindow;
  if (state == WIN_CLOSED && help && inList) {
    records_.audio.PlaySe(SE_UI);
    state = WIN_OPENING;
  }
  if (state == WIN_OPENING) {
    StepWindowOpening(state, menu.windowCounter[COUNTER_HELP]);
  } else if (state == WIN_OPEN) {
    // Waits for the help button to be released, since the active state takes the same button as
    // the order to close.
    if (!help) state = WIN_ACTIVE;
  } else if (state == WIN_ACTIVE) {
    if ((help || cancel) && (scene.magicListOpen == 1 || scene.itemListOpen == 1) && !choosing) {
      records_.audio.PlaySe(SE_UI);
      state = WIN_CLOSING;
    }
  } else if (state == WIN_CLOSING) {
    StepWindowClosing(state, menu.windowCounter[COUNTER_HELP]);
    // The text starts from the beginning the next time the help is opened, even if it is for the
    // same entry.
    if (state == WIN_CLOSED_HOLD) ResetMessage();
  } else if (state == WIN_CLOSED_HOLD) {
    if (!help && !cancel) state = WIN_CLOSED;
  }
}

void CMenuZoDXBtl::TurnResultPages() {
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  BattleSceneEntity& battle = records_.battleScene;
  const bool confirm = (records_.system.input.buttonsHeld & BTN_CONFIRM) != 0;
  // Only a new press turns the page. The held flag is refreshed at the end of each Update, also
  // before any result page shows, so a button kept down since the fight does not count.
  const bool pressed = confirm && !frame_.resultPageConfirmHeld;

  ++battle.resultPageFrames;
  int& page = menu.targetWindow;
  // A level-up page lists the member's first five new spells; there are no continuation
  // pages, so the sub-page stays 0.
  menu.actionWindow = 0;
  // A page turns by itself after kResultPageTurnFrames calls, and either way of turning restarts
  // the count for the next page.
  if (!pressed && battle.resultPageFrames < kResultPageTurnFrames) return;
  battle.resultPageFrames = 0;

  const bool anyLevelUp = std::any_of(std::begin(scene.leveledUp), std::end(scene.leveledUp), [](int v) { return v == 1; });
  const bool anyDrop = std::any_of(std::begin(scene.itemDropped), std::end(scene.itemDropped), [](int v) { return v == 1; });
  // Both flags are set while the first page is drawn, so a lost or escaped battle ends after one
  // page.
  if (page == kResultPageFirst && (battle.partyDefeated || scene.battleNotWon)) {
    page = kResultPageLeave;
  } else if (!anyLevelUp) {
    // With a drop and no level-up the pages run 1, 2 and then leave; without a drop page 1 leaves
    // at once.
    const int last = anyDrop ? 2 : 1;
    page = page >= last ? kResultPageLeave : page + 1;
  } else if (scene.resultMode == 2) {
    // KeepResultBookkeeping sets this mode while drawing the last member's page. With a drop and
    // two level-ups, the pages are 1 for victory, 2 for items, 3 and 4 for the members, and then
    // the leaving page.
    page = kResultPageLeave;
  } else {
    page = std::min(page + 1, kResultPageLeave);
  }
}
