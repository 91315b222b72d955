// What the title's new game does, for --start-field: a new world on map 901 in GS_FIELD.
#pragma once

class Game;

// False when the map cannot be loaded (its message has been shown; the title stays). The
// new game begins on map 901 at (2208, 2736); tests may name another map and position.
bool StartFieldAsNewGame(Game& game, int map = 901, int x = 2208, int y = 2736);

// What a story event does to start a boss battle: the field fades out and opens the battle
// of `troop` as an event battle once the player stands on a cell.
void RequestEventBattle(Game& game, int troop);
