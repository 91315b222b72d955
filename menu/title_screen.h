// The title screen: a scrolling background, the logo, new game and continue; continue opens
// the list of the sixteen save slots. While the start-up texture pass runs it shows the
// loading picture and takes no input.
#pragma once

#include "menu/menu.h"
#include "menu/menu_frame_state.h"

class CTitleZoDX : public Menu {
 public:
  CTitleZoDX(const Records& records, MenuFrameState& menuFrame, TitleFrameState& title)
      : Menu(records, menuFrame), title_(title) {}

  void Draw();
  // Input, windows, and the start of a new or continued game once the screen is faded out.
  void Update();

 private:
  void UpdateStartWindow();
  void ConfirmSlot();
  void UpdateSlotList();
  // The world for a continued or new game, then the field. False (one message shown, the
  // title open again) when the map or the characters cannot be loaded.
  bool StartContinuedGame();
  bool StartNewGame();
  // The field begins, with a fade-in of the screen and the music.
  void EnterField();
  // After a failed start: the screen fades in again on the title with its start window.
  void BackToTitle();
  void UpdateCursors();
  void DrawWindows();

  TitleFrameState& title_;
};
