// What the title's new game does, for --start-field: a new world on map 901 in GS_FIELD.
#pragma once

class Game;

// False when map 901 cannot be loaded (its message has been shown; the title stays).
bool StartFieldAsNewGame(Game& game);

// What a story event does to start a boss battle: the field fades out and opens the battle
// of `troop` as an event battle once the player stands on a cell.
void RequestEventBattle(Game& game, int troop);
