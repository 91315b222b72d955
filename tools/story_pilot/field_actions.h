// What a player does on the field and in the windows it opens: walk somewhere, go through a
// warp, talk to someone and read the talk, answer a question, fight a battle out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/story_pilot/field_paths.h"
#include "tools/story_pilot/pilot.h"

namespace pilot {

// The records of the party members present, in party order.
std::vector<const CharacterRecord*> PresentMembers(Pilot& pilot);

// The field with the player's control, no fade, no window and no battle coming.
bool CanWalk(Pilot& pilot);
// Frames until CanWalk (or until `stop` holds), fighting any battle and reading any talk that
// comes on the way.
void WaitToWalk(Pilot& pilot, const std::string& what, int limit = 3000, const std::function<bool()>& stop = {});

// Confirm, again and again, until the battle is over; Stuck when the party fell.
void Fight(Pilot& pilot);

// Walks (running, cancel held) until the player stands on a cell `goal` accepts; false when
// `stop` held after a battle or a talk on the way.
bool WalkTo(Pilot& pilot, const std::function<bool(Cell)>& goal, const std::string& what, int limit = 20000,
            const std::function<bool()>& stop = {});

// Steps back and forth in the current area until `enough` holds, fighting what it meets.
void Roam(Pilot& pilot, const std::function<bool()>& enough, const std::string& what, int limit = 400000);

// Through the warps of the story, map by map, to `map`.
void Travel(Pilot& pilot, int map);

// Faces the object from a cell beside it and confirms; the talk that opens is read page by
// page. A question is answered with `answer` (1 yes, 0 no).
void TalkTo(Pilot& pilot, int object, int answer = 1);
// The open talk read to its end; the question answered with `answer`.
void ReadTalk(Pilot& pilot, int answer = 1);

}  // namespace pilot
