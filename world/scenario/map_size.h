// A map's size in cells as the header of its map file gives it, read without a message and
// without loading the map: the save reader measures a saved position against it.
#pragma once

class System;

// False when the map's scenario list or map file cannot be read or holds no usable size.
bool ReadMapSize(const System& system, int mapNumber, int& width, int& height);
