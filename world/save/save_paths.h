// Where the sixteen save files live: "save0001.dat" .. "save0016.dat" beside the program.
#pragma once

#include <string>

class System;

inline constexpr int kSaveSlots = 16;

// "save0001.dat" .. "save0016.dat" for slots 0..15.
std::u16string SaveFileName(int slot);
// The file of the slot in the program's folder (exeDir).
std::u16string SaveFilePath(const System& system, int slot);
