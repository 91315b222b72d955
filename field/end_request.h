// The end of a game that the story or the field asks for with endRequest: game over or the
// title. The field frame calls it after the yes/no window.
#pragma once

#include "world/records.h"

// Game over or the title, once the screen is fully faded out: the world is reset once.
void EndWhenFadedOut(const Records& records);
