// Loading a map's scenario: its cell layers, the objects' pages and places, the scene
// texture lists and their textures, the troops, and the music restart when one is asked.
// The title (new and continued games) and the story's warps call it.
#pragma once

#include <string>
#include <string_view>

#include "world/records.h"

// "scn\scnNNN_0.txt" (list 0) or "scn\scnNNN_1.txt" (list 1) of the map number; a digit
// outside 0..9 (numbers outside 0..999) is written as 0.
std::u16string ScenarioListName(int mapNumber, int list);
inline constexpr std::u16string_view kCommonSceneList = u"scn\\scn000_2.txt";

// How far a load went: every file read and every texture loaded; a file missing or damaged
// (the map in force is the one before); or the new map in force with a texture that failed.
enum class ScenarioLoad { kLoaded, kOldMapKept, kNewMapTexturesFailed };

// The three lists of the map number, then LoadScenario.
bool LoadScenarioByNumber(const Records& records, int mapNumber);
// The same load, saying which map it leaves in force.
ScenarioLoad LoadScenarioByNumberTelling(const Records& records, int mapNumber);
// list0 names the map file, the eight event-page files and the troop file; list1 the map's
// textures (slots 160..183); list2 the common scene textures (184..543). Every file is read
// before anything changes: when one is missing or damaged, its message is shown once, the
// result is false and the map, pages, objects and troops in force stay as they were.
// A texture that fails to load afterwards also gives false (the new map is then in force).
// The caller has set the player's position; currentMap is the caller's to set.
bool LoadScenario(const Records& records, std::u16string_view list0, std::u16string_view list1,
                  std::u16string_view list2);
