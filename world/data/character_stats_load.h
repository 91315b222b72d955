// A new game's characters from the data folder, and the rebuild of the derived values
// after a continued game.
#pragma once

class System;
class MapSceneEntity;

// A new game's characters from "sys\\stat0002.dat", then the party's learning. False,
// after a message naming the file, when it cannot be read or holds values out of range;
// the characters are then left as they were and the new game must not start.
bool LoadCharacterStats(System& system, MapSceneEntity& world);
// After a continued game: the derived values of all 48 characters and the party's
// learning. Always true.
bool UpdateCharacterStatsAndLearning(MapSceneEntity& world);
