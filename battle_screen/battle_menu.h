// CMenuZoDXBtl: the player's side of a battle. Update takes one command per member between
// rounds and pages the result pages at the end; Draw draws the battle's text windows and
// keeps the result bookkeeping. Built on the stack each battle frame; owns nothing.
#pragma once

#include "battle/battle_frame_state.h"
#include "menu/glyph_lookup.h"
#include "menu/menu.h"

class BattleSceneEntity;
struct SceneState;

// Command window states (MenuState::mainWindow) of the battle menu.
enum BattleCommandWindow : int {
  CMDWIN_CLOSED = 0,
  CMDWIN_OPENING = 1,
  CMDWIN_OPEN = 2,
  CMDWIN_TARGET = 4,
  CMDWIN_CURSOR = 5,
  CMDWIN_CHOSEN = 6,
  CMDWIN_BACK = 7,
  CMDWIN_CLOSING = 8,
  CMDWIN_LIST_OPENING = 9,
  CMDWIN_LIST = 10,
  CMDWIN_LIST_CLOSING = 11,
  CMDWIN_ACCEPTED = 15,
  CMDWIN_CLOSED_HOLD = 16,
};

// The result pages (MenuState::targetWindow): 1 the first, 8 leaves the battle.
inline constexpr int kResultPageFirst = 1;
inline constexpr int kResultPageLeave = 8;
inline constexpr int kResultPageTurnFrames = 180;
// The list of the battle menu: 6 rows of 3 entries.
inline constexpr int kBattleListRows = 6;
inline constexpr int kBattleListColumns = 3;
inline constexpr int kBattleListShown = kBattleListRows * kBattleListColumns;
inline constexpr int kBattleItemListLength = 303;
inline constexpr int kBattleMagicListLength = 120;
inline constexpr int kBattleItemScrollEnd = kBattleItemListLength - kBattleListShown;    // 285
inline constexpr int kBattleMagicScrollEnd = kBattleMagicListLength - kBattleListShown;  // 102
// Spells a level-up page lists.
inline constexpr int kLevelUpSpellLines = 5;

enum class ResultPage { kNone, kLevelUp, kItemsFound, kVictory, kEscaped, kDefeated };

class CMenuZoDXBtl : public Menu {
 public:
  CMenuZoDXBtl(const Records& records, MenuFrameState& menuFrame, BattleFrameState& battleFrame)
      : Menu(records, menuFrame), battleFrame_(battleFrame) {}

  // One frame of the command input or of the result paging. Draws nothing.
  void Update();
  // One frame of the battle windows, after the sprites and the results.
  void Draw();

  // The help text of the list entry under the cursor: kind 0 item, 1 magic.
  void DrawHelpText(int kind);
  // One typewriter step of a description (kind 0 item, 1 magic) and its revealed characters.
  void DrawMessageText(int x, int y, int kind);
  // The blinking next-page marker: type 1 the help window, 2 and 3 further places.
  void DrawPageMarker(int type);
  // The marker under the result window.
  void DrawPageMarkerBottom();
  // The typewriter starts the page again.
  void ResetMessage();
  int GetGlyphCell(GlyphCell* cell);

 private:
  // --- input (battle_menu_update.cpp) ---
  void OpenMemberWindow();
  void StepCommandWindow();
  void AcceptListEntry();
  void ChooseTarget();
  void CloseCommand();
  void BackToPreviousMember();
  void MoveCommandCursor();
  void StepListWindow();
  void MoveListCursor();
  void StepHelpWindow();
  void TurnResultPages();
  // The command of the member entering it, and whether its list is open.
  int CurrentCommand() const;
  bool ChosenListOpen() const;
  void SetChosenListOpen(int open);
  void EndCommandInput();

  // --- drawing (battle_menu_draw.cpp) ---
  void DrawNames();
  void DrawCommandWindow();
  void DrawStatusLines();
  void DrawListWindow();
  void PassEntryUnderCursor();
  void DrawResultPages();
  // Which result page shows, and the bookkeeping the paging and the exit read: the
  // level-up list and the member shown, resultMode, battleNotWon and partyDefeated.
  ResultPage KeepResultBookkeeping();
  void DrawAsciiText(int x, int y, const char16_t* text, int length, uint32_t color);
  void DrawIcon(int x, int y, int sourceX, int sourceY);
  // The blinking, bobbing marker (system word 12) at (x, y).
  void DrawMarkerAt(int x, int y);

  BattleFrameState& battleFrame_;
};

// The result bookkeeping the paging and the exit read: counts of the down and escaped
// members over the members present, and which page is the one to show. Called by Draw.
struct ResultCounts {
  int present = 0;  // members not absent
  int down = 0;     // knocked out or stoned (not absent)
  int escaped = 0;  // escaped (not absent)
  bool allDown = false;
  bool allEscaped = false;
};
ResultCounts CountResults(const BattleSceneEntity& battle, const SceneState& scene);
