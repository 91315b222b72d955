#include "platform/font/font_files.h"

namespace platform {

bool AddFontFile(std::u16string_view) { return true; }
void RemoveFontFile(std::u16string_view) {}

}  // namespace platform
