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

// Entries of `windowCounter`: the open/close animation counter (0..8) of each window, in the
// order of the window fields mainWindow .. confirmWindow. The talk window, the shop and the
// battle menu borrow these counters for their own windows under the names below.
enum WindowCounterEntry : int {
  COUNTER_MAIN = 0,
  COUNTER_MEMBER = 1,
  COUNTER_CONTENT = 2,
  COUNTER_TARGET = 3,
  COUNTER_ACTION = 4,
  COUNTER_CONFIRM = 5,
  COUNTER_TALK = COUNTER_MAIN,  // the talk window (messageWindow)
  COUNTER_SHOP = 0,             // shopWindow
  COUNTER_QUANTITY = 1,         // quantityWindow
  COUNTER_SHOP_CONFIRM = 2,     // shopConfirmWindow
  COUNTER_SHOP_LIST = 3,        // listWindow
  COUNTER_COMMAND = COUNTER_MAIN,      // the battle command window (mainWindow)
  COUNTER_BATTLE_LIST = COUNTER_CONTENT,  // the battle's magic or item list (contentWindow)
  COUNTER_HELP = COUNTER_CONFIRM,      // the battle's help window (confirmWindow)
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
  int windowCounter[6] = {};  // entries named by WindowCounterEntry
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
