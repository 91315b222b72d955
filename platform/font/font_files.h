// A font file added to the fonts the text renderer can find, for the run of the game.
#pragma once

#include <string_view>

namespace platform {

// False when the file cannot be added (missing or not a font).
bool AddFontFile(std::u16string_view path);
void RemoveFontFile(std::u16string_view path);

}  // namespace platform
