/*
 * Answers true for any game and leaves its state untouched.
 */
#include "engine/sound/sound_data_load.h"

bool LoadSoundData(Game&) { return true; }
