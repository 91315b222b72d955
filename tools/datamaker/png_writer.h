// 8-bit palette PNG files, the only kind of picture the game's loader builds textures from.
#pragma once

#include "tools/datamaker/bytes.h"
#include "tools/datamaker/image.h"

namespace datamaker {

// The image as a palette PNG with the shared palette; palette index 0 is marked transparent.
// No time stamp or other varying chunk is written, so the bytes depend only on the pixels.
Bytes EncodePalettePng(const Image& image);

}  // namespace datamaker
