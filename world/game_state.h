// The states of the game; the frame loop runs the frame of the current one.
#pragma once

enum GameState : int {
  GS_TITLE = 1,
  GS_BATTLE = 3,
  GS_FIELD = 4,
  GS_GAME_OVER = 5,
};
