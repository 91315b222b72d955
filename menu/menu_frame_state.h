// What the title and the menus keep from one frame to the next outside the world record:
// nothing resets or saves it. Owned by the Game; tests set it directly.
#pragma once

#include <cstdint>

struct TitleFrameState {
  // The texture pass's failure is shown once until a step succeeds again.
  bool textureMessageShown = false;
  // The chosen label bobs 0..16 and back; the background scrolls 0..719.
  int bob = 0;
  bool bobDown = false;
  int scroll = 0;
  // Set when the fade-out of a continue begins.
  bool continueChosen = false;
};

// The save-slot list of the title and of the field menu's save page: the files are read
// when the list opens and after a save, not in every frame it shows.
struct SaveSlotListState {
  bool stale = true;
  // The slot's file was there, could be read and holds a game.
  bool shown[16] = {};
};

// The fast-repeat flag of each cursor of one screen, by its repeatCounter index.
struct KeyRepeatFlags {
  bool fast[12] = {};
};

// The frame colour of a window before the pulse has been read once.
inline constexpr uint32_t kFrameColorStart = 0xBFFFFFFF;

// The field menu's own latches: each window's default cursor is set once per opening, and
// the item windows remember the item they were opened on.
struct FieldMenuLatches {
  bool memberDefaultSet = false;
  bool targetDefaultSet = false;
  int chosenItem = 0;
};

// What the field menu's page actions remember: whether the item last used reached the whole
// party (its target markers stay while the windows close), and a return to the title that
// waits for the screen to be faded out.
struct FieldMenuPageState {
  bool lastItemWholeParty = false;
  bool titleReturnArmed = false;
};

struct MenuFrameState {
  // The frame colour latches of Menu::DrawWindow and Menu::DrawFixedWindow: each draws with
  // the colour the previous call left.
  uint32_t windowFrameColor = kFrameColorStart;
  uint32_t fixedFrameColor = kFrameColorStart;

  // The direction of the blinkAlpha pulse (true: falling), one per screen that advances it.
  bool fieldMenuPulseDown = false;
  bool shopPulseDown = false;
  bool choicePulseDown = false;
  bool titlePulseDown = false;
  bool battlePulseDown = false;

  // The key-repeat fast flags of each screen's cursors.
  KeyRepeatFlags fieldMenuRepeat;
  KeyRepeatFlags shopRepeat;
  KeyRepeatFlags choiceRepeat;
  KeyRepeatFlags titleRepeat;
  KeyRepeatFlags battleMenuRepeat;

  SaveSlotListState saveSlots;
  FieldMenuLatches fieldMenu;
  FieldMenuPageState fieldMenuPages;

  // The talk window's page counter: 0 at the opening; even while the page waits for a
  // press, odd from the press until the release after the next page has completed.
  int talkPageCounter = 0;

  // The battle's result pages turn on a new press of confirm: set while that press is held.
  bool resultPageConfirmHeld = false;
};
