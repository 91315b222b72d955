// Game paths are UTF-16 and written with "\" as the separator, as the data files name them.
// This is the one place that turns them into the machine's paths.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-16 -> UTF-8, with every "\" turned into "/". Unpaired surrogates become U+FFFD.
std::string NativePath(std::u16string_view gamePath);

// Plain UTF conversions (no separator mapping).
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// A name read from a data file may only name a file inside the data directory: it is
// relative (no leading separator, no drive letter) and has no ".." component.
bool IsContainedRelativeName(std::u16string_view name);

}  // namespace platform
