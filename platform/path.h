// Game paths are UTF-16 and written with "\" as the separator, as the data files name them.
// This is the one place that turns them into the machine's paths.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-16 -> UTF-8, with every "\" turned into "/". Unpaired surrogates become U+FFFD.
std::string NativePath(std::u16string_view gamePath);

// Plain UTF conversions (no separator mapping). Bytes that are no valid UTF-8 sequence
// (a bad lead byte, a missing continuation byte, an overlong form, a surrogate) become
// U+FFFD one byte at a time.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
std::u32string ToUtf32(std::u16string_view text);

// The game path of a machine path, when there is one that maps back to the same bytes:
// false for bytes that are no valid UTF-8 and for a "\" (the game reads it as a separator).
bool GamePathFromNative(std::string_view native, std::u16string& gamePath);

// A name read from a data file may only name a file inside the data directory: it is
// relative (no leading separator, no drive letter), has no ".." component and no control
// character.
bool IsContainedRelativeName(std::u16string_view name);

// C0 and C1 control characters and DEL.
bool IsControlCharacter(char32_t c);
// Text for a terminal: control characters and bytes that are no valid UTF-8 are written as
// \xNN (C1 controls as \u0080 .. \u009F), so text from a file cannot drive the terminal.
std::string EscapeForTerminal(std::string_view utf8);

}  // namespace platform
