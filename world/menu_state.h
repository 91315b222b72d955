// Window states, cursors and key-repeat counters of every window, in one block.
#pragma once

enum WindowState : int {
  WIN_BLOCKED = -1,
  WIN_CLOSED = 0,
  WIN_OPENING = 1,
  WIN_OPEN = 2,
  WIN_ACTIVE = 4,
  WIN_CLOSING = 8,
  WIN_CLOSED_HOLD = 16,
};

inline constexpr int kRepeatDelayField = 48;
inline constexpr int kRepeatDelayBattle = 56;
inline constexpr int kRepeatFastStep = 16;

struct MenuState {
  int messageWindow = 0;
  int mainWindow = 0;
  int memberWindow = 0;
  int contentWindow = 0;
  int targetWindow = 0;
  int actionWindow = 0;
  int confirmWindow = 0;
  int windowCounter[6] = {};  // of mainWindow .. confirmWindow; [0] is also the talk window's
  int category = 0;
  int memberCursor = 0;
  int row = 0;
  int targetRow = 0;
  int mode = 0;
  int quantityMode = 0;
  int column = 0;
  int targetColumn = 0;
  int actionCursor = 0;
  int confirmCursor = 0;
  int repeatCounter[12] = {};
  int shopWindow = 0;
  int quantityWindow = 0;
  int shopConfirmWindow = 0;
  int listWindow = 0;
};
