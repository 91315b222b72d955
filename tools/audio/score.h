// Note sequences written as short music macro strings, one per voice.
//
// Notes are c d e f g a b, raised by + or #, lowered by -, then an optional length
// (1 whole, 2, 4, 8, 16, 32; 3, 6, 12, 24 triplets) and dots. r is a rest, ^ ties more
// length onto the previous note. o<n> sets the octave, > and < step it, l<n> the default
// length, v<n> the loudness (0..15), q<n> how much of each note sounds (1..8 eighths),
// k<n> transposes by n semitones (k-3 lowers). [ ... ]n repeats the bracket n times.
// A | marks where the intro ends and the looping part begins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesvi::audio {

// A whole note is this many ticks; a quarter note is 48.
inline constexpr int kTicksPerWhole = 192;

struct ScoreNote {
  int startTick = 0;
  int lengthTicks = 0;  // sounding length (after the q gate), at least 1
  int midiKey = 0;      // 60 is the c of octave 4
  int loudness = 0;     // 0..15
};

struct ParsedVoice {
  std::vector<ScoreNote> intro;  // ticks from the start of the tune
  std::vector<ScoreNote> body;   // ticks from the start of the looping part
  int introTicks = 0;
  int bodyTicks = 0;
};

// Parses one voice; a malformed score throws std::invalid_argument naming the position.
ParsedVoice ParseVoice(std::string_view score);

// A voice that follows a chord progression, written as a score for ParseVoice.
// `progression` lists chords, one per repetition of `pattern`: a root C..G with # or b, then
// "m", "7", "m7", "maj7", "sus4", "dim", "aug" or nothing, and an optional "/X" bass note.
// `pattern` is a score in which the capitals A..F stand for the chord's tones, low to high:
// A the root (or the bass note), B the third, C the fifth, then the seventh or the octave and
// on; a _ before one lowers it an octave. Roots sit near the middle of octave `octave`.
// Example: ChordPart("C Am F G", "l8 ACBC DCBC", 4) arpeggiates four bars of eighths.
std::string ChordPart(std::string_view progression, std::string_view pattern, int octave);

}  // namespace tesvi::audio
