// The whole story of the sample world, played from the title's new game to the elder's
// thanks and the game over that follows.
#pragma once

#include "tools/story_pilot/pilot.h"

namespace pilot {

void PlayTheStory(Pilot& pilot);

}  // namespace pilot
