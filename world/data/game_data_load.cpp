/*
 * Reports success at once; this step loads nothing itself.
 */
#include "world/game.h"

bool Game::LoadGameData() { return true; }
