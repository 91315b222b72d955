// The view of the field's windows: talk and yes/no windows, the typewriter and the
// description box, the save-slot list, the shop and the field menu. Built on the stack for
// one frame from the records; owns nothing.
#pragma once

#include <cstdint>

#include "menu/glyph_lookup.h"
#include "menu/menu.h"

struct CharacterRecord;
struct ItemRecord;
struct MagicRecord;

// The typewriter's character textures: character i of a page is rendered into slot 528 + i.
inline constexpr int kTypewriterFirstSlot = 528;
inline constexpr int kTypewriterLastSlot = 1327;

// The kinds of text the typewriter shows.
enum MessageKind : int { MESSAGE_TALK = 0, MESSAGE_DESCRIPTION = 1 };
enum DescriptionKind : int { DESCRIPTION_ITEM = 0, DESCRIPTION_MAGIC = 1 };

// The buttons and directions the field menu reads in one frame.
struct FieldMenuInput {
  bool confirm = false;
  bool cancel = false;
  bool menu = false;
  bool page = false;
  uint32_t dirs = 0;
};

class CMenuZoDX : public Menu {
 public:
  CMenuZoDX(const Records& records, MenuFrameState& frame) : Menu(records, frame) {}

  // --- the field menu ---------------------------------------------------------------------
  // The input half: the six windows open and close, the cursors move, the option values
  // change. Runs while the player stands on a cell and no story step runs.
  void UpdateFieldMenu();
  // The drawing half, later in the same frame while mainWindow is 1..16: the page actions
  // on the states the input half wrote, the party upkeep, and every sprite of the menu.
  void DrawFieldMenu();
  // The return to the title chosen on the title page, once the screen is fully faded out,
  // whatever the menu shows by then (or when it has been closed meanwhile). True when the
  // game went back to the title.
  bool CompleteFieldMenuTitleReturn();

  // --- the shop -----------------------------------------------------------------------
  // While shopOpen is set, in this order every field frame: the input half (the windows
  // open and close, the cursors move) and the drawing half (the inventory is sorted, a
  // confirmed purchase or sale is made, everything is drawn).
  void UpdateShop();
  void DrawShop();

  // --- the save-slot list -------------------------------------------------------------
  // The slots' names and, for every slot with a game, the portraits of its party. Reads the
  // files first when the list was opened or a save was written since. Returns 1, or 0 when
  // a file that is there could not be read (its slot is then shown empty).
  int DrawSaveSlotHeaders();
  // The play time of every slot with a game, "%4d:%2d:%2d".
  void DrawSaveSlotTimes();
  // Reads every save file into its image now.
  int RefreshSaveSlots();

  // --- the return to the title ---------------------------------------------------------
  // Once the screen is fully faded out: the world reset and the title (or, with gameOver,
  // the game-over picture).
  void ReturnToTitle(int gameOver);
  // mainWindow WIN_CLOSED_HOLD becomes WIN_CLOSED.
  void AckMenuClosed();
  // The field's windows of the frame: the talk window while messageWindow is 1..16, then
  // the field menu while mainWindow is 1..16. Returns 1.
  int DrawEventWindows();

  // --- message text (glyphs, typewriter, descriptions) --------------------------------
  // Fills the cell of cell->ch; returns 1.
  int GetGlyphCell(GlyphCell* cell);
  // One typewriter step: the next character of the page is rendered into its texture (it
  // shows from the next frame on), and the characters typed so far are drawn. Returns the
  // number of characters typed.
  int DrawMessageText(int kind, int x, int y, int descriptionKind);
  // The whole page within one frame (instantText): restarts it, types it to its end and
  // draws it once.
  int DrawWholeMessageText(int kind, int x, int y, int descriptionKind);
  // The blinking next-page marker (system word 12) of type 0 (talk), 1 (item and magic
  // lists), 2 (shop), 3 (equipment).
  void DrawPageMarker(int type);
  // The description box of the entry under a list cursor; shopMode 0 field menu, 1 shop
  // buy list, 2 shop sell grid.
  void DrawDescription(int listKind, int isMagic, int shopMode);
  // The typewriter starts the page again.
  void ResetMessage();
  // Once the talk window is closed and confirm and cancel are up: the window is closed and
  // the typewriter's textures are released.
  void ReleaseTextTextures();

  // --- talk and yes/no windows -------------------------------------------------------
  // The talk window's frame, driven by the story event that runs it: opening, the pages one
  // press at a time, and the closing (at once on the last page when autoClose is 1; with
  // hasChoice 1 together with the yes/no window).
  void UpdateMessageWindow(int startText, int pages, int hasChoice, int autoClose);
  // The talk box (at the bottom, or at the top while the player stands low) with the page
  // typed so far and the next-page marker.
  void DrawMessageWindow();
  // The yes/no window on the talk's last page: its life, its cursor, its drawing;
  // choiceAnswer follows the cursor (0 the upper row, no; 1 the lower row, yes).
  void UpdateChoiceWindow();
  // The player and the spoken-to object (speakerObject) turn towards each other; the object
  // only when its page lets it.
  void FaceSpeaker();

 private:
  void UpdateFieldMenuMainWindow(const FieldMenuInput& held);
  void UpdateFieldMenuContentWindow(const FieldMenuInput& held);
  void UpdateFieldMenuMemberWindow(const FieldMenuInput& held);
  void UpdateFieldMenuInnerWindows(const FieldMenuInput& held);
  void CloseFieldMenuItemWindows(const FieldMenuInput& held);
  void UpdateFieldMenuCursors(const FieldMenuInput& held);
  void DrawFieldMenuWindows();
  void DrawFieldMenuTexts();
  void DrawFieldMenuMemberPanel();
  void DrawFieldMenuItemList();
  void DrawFieldMenuSpellList();
  void DrawFieldMenuEquipment();
  void DrawFieldMenuStatus();
  // A member's level, experience and the three pools at (x, y0), 20 pixels a line.
  void DrawMemberNumbers(const CharacterRecord& c, int x, int y, int poolsY);
  // The eleven values (four growths, attack, defence, five rates) at (x, y0), 20 a line.
  void DrawMemberValues(const CharacterRecord& c, int x, int y);
  void DrawStatusIcons(const CharacterRecord& c, int x, int y);
  // ASCII text from the number sheet, 10 pixels a character.
  void DrawAscii(int x, int y, const char* text, uint32_t color = kTextWhite);
  void DrawItemIcon(int x, int y, const ItemRecord& item, uint32_t color);
  void DrawSpellIcon(int x, int y, const MagicRecord& spell, uint32_t color);

  // The page actions, in the order the drawing half takes them. The formation swap and the
  // save return false when the rest of the frame's menu is to be skipped.
  void DiscardFieldMenuItem();
  void ToggleFieldMenuRow();
  bool SwapFieldMenuFormation();
  void ApplyFieldMenuOptions();
  bool SaveFromFieldMenu();
  void UseFieldMenuItem();
  void RemoveEmptiedItemEntry();
  void DrawClosingItemWindows();
  void CastFieldMenuSpell();
  void ChangeFieldMenuEquipment();
  void RecomputeAttackAndDefence(CharacterRecord& member);
  void DrawFieldMenuOptionBars();
  void DrawFieldMenuOptionTexts();
  void ArmFieldMenuTitleReturn();
  // The inventory entry under the items page's cursor.
  int ItemEntryUnderCursor() const;

  // The talk window's closing is complete (or, with autoClose, done at once).
  void FinishTalkClosing();
  void UpdateShopSubWindow(int& window, int& counter, int ownPhase, bool confirm, bool cancel);
  void UpdateShopCursors(bool confirm);
  void StepShopGridRow(int direction);
  int ShopBuyItem() const;
  int ShopSellEntry() const;
  bool TakeShopConfirmPress();
  void CloseShopConfirmation(bool withSound);
  void ApplyShopPurchase();
  void ApplyShopSale();
  void DrawShopWindows();
  void DrawShopStock();
  void DrawShopGrid();
  void DrawShopConfirmation();

  // One step; draw = false types without queueing sprites.
  void StepTypewriter(int kind, int x, int y, int descriptionKind, bool draw);
};
