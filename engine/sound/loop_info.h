// The ".sli" loop file of a music track: UTF-16 text after a byte-order mark, read line
// by line into a buffer of 80 characters (79 and the terminator), as the text-mode reader
// of the original tools does.
#pragma once

#include <cstdint>
#include <span>

struct LoopInfo {
  uint32_t loopStart = 0;   // sample frames
  uint32_t loopLength = 0;  // sample frames
};

// Comment lines begin with ";". The earliest non-comment line is read as "LoopStart=%u"; the
// line after it is skipped; comment lines are skipped again and the next line is read as
// "LoopLength=%u"; one more line is read and ignored. A read at the end of the file leaves
// the line buffer as it was, so the last line read is the one parsed; a value that does
// not parse stays 0.
LoopInfo ParseLoopInfo(std::span<const uint8_t> fileBytes);
