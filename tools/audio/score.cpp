// The music macro parser.
#include "tools/audio/score.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace tesvi::audio {
namespace {

// Reads the score once from left to right, with the settings kept as running state. The newest
// note is held back as pending until the next note, a rest, the | mark or the end, since a tie may
// still lengthen it. An instance serves for one Parse, which moves its result out.
class VoiceParser {
 public:
  explicit VoiceParser(std::string_view score) : score_(score) {}

  ParsedVoice Parse() {
    ParseSequence(0);
    if (pos_ < score_.size()) Fail("unexpected ]");
    // The last note has nothing after it to push it out.
    Flush();
    if (!inBody_) {
      // No intro mark: the whole voice loops.
      voice_.body = std::move(voice_.intro);
      voice_.intro.clear();
      voice_.bodyTicks = tick_;
    } else {
      voice_.bodyTicks = tick_;
    }
    return std::move(voice_);
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    std::string message = "score: ";
    message += what;
    message += " at ";
    message += std::to_string(pos_);
    message += " in \"";
    message += score_;
    message += '"';
    throw std::invalid_argument(message);
  }

  bool AtEnd() const { return pos_ >= score_.size(); }
  char Peek() const { return AtEnd() ? '\0' : score_[pos_]; }

  bool PeekDigit() const {
    return !AtEnd() && std::isdigit(static_cast<unsigned char>(score_[pos_])) != 0;
  }

  // Takes a leading minus for commands such as k-5. The limit is checked at each digit, so a long
  // run of digits fails before the int can overflow.
  int ReadNumber() {
    bool negative = false;
    if (Peek() == '-') {
      negative = true;
      ++pos_;
    }
    if (!PeekDigit()) Fail("number expected");
    int value = 0;
    while (PeekDigit()) {
      value = value * 10 + (score_[pos_] - '0');
      if (value > 100000) Fail("number too large");
      ++pos_;
    }
    return negative ? -value : value;
  }

  // A length number and its dots, in ticks; the default length when no number follows.
  int ReadLength() {
    // Each dot adds half of what was added before: 4. is a quarter plus an eighth, and 4.. adds a
    // sixteenth more. Dots also work on the default length, so after l8 a plain c. is a dotted
    // eighth.
    int ticks = defaultTicks_;
    if (PeekDigit()) ticks = TicksOf(ReadNumber());
    int dotted = ticks;
    while (Peek() == '.') {
      ++pos_;
      dotted /= 2;
      ticks += dotted;
    }
    return ticks;
  }

  // Only lengths that divide the whole note evenly are accepted, so rounding can't make voices
  // drift apart.
  int TicksOf(int length) const {
    if (length <= 0 || kTicksPerWhole % length != 0) Fail("bad note length");
    return kTicksPerWhole / length;
  }

  // Applies the gate to the full length, ties included: 96 ticks at q7 sound for 84. Only the
  // sound is shortened, as tick_ has already moved on by the full length. The minimum of one tick
  // keeps very short notes from vanishing.
  void Flush() {
    if (!pending_) return;
    pending_ = false;
    ScoreNote note = pendingNote_;
    note.lengthTicks = pendingNote_.lengthTicks * gate_ / 8;
    if (note.lengthTicks < 1) note.lengthTicks = 1;
    (inBody_ ? voice_.body : voice_.intro).push_back(note);
  }

  // Parses until the end or a ']' at depth > 0 (left unread for the caller).
  void ParseSequence(int depth) {
    while (!AtEnd()) {
      const char c = score_[pos_];
      if (c == ' ' || c == '\n' || c == '\t') {
        ++pos_;
      } else if (c == ']') {
        if (depth == 0) Fail("unexpected ]");
        return;
      } else if (c == '[') {
        ++pos_;
        // A repeat is parsed again from here on every pass, and not copied, so settings changed
        // inside carry into the next pass: [c >]3 climbs an octave each time. Nested brackets work
        // through the recursion.
        const size_t bodyStart = pos_;
        ParseSequence(depth + 1);
        if (Peek() != ']') Fail("missing ]");
        ++pos_;
        // Without a number the passage plays twice. The first pass is already done, so the loop
        // below runs one time fewer than the count.
        const int times = PeekDigit() ? ReadNumber() : 2;
        if (times < 1 || times > 256) Fail("bad repeat count");
        const size_t afterCount = pos_;
        for (int i = 1; i < times; ++i) {
          pos_ = bodyStart;
          ParseSequence(depth + 1);
        }
        // The last pass stopped at the closing bracket, so reading has to jump past it and its
        // count.
        pos_ = afterCount;
      } else if (c == '|') {
        ++pos_;
        // Allowed once and outside brackets, where a repeat would read it again.
        if (inBody_ || depth != 0) Fail("misplaced |");
        // The flush must come before the switch, or the intro's last note would land in the body.
        // Body ticks then count from zero.
        Flush();
        voice_.introTicks = tick_;
        tick_ = 0;
        inBody_ = true;
      } else if (c >= 'a' && c <= 'g') {
        ++pos_;
        static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        // Numbered like MIDI keys: o4 c is 5 x 12 + 0 = 60, and o4 a is 69.
        int key = (octave_ + 1) * 12 + kSemitone[c - 'a'] + transpose_;
        while (Peek() == '+' || Peek() == '#' || Peek() == '-') {
          key += Peek() == '-' ? -1 : 1;
          ++pos_;
        }
        const int ticks = ReadLength();
        Flush();
        pendingNote_ = {tick_, ticks, key, loudness_};
        pending_ = true;
        tick_ += ticks;
      } else if (c == 'r') {
        ++pos_;
        // A rest ends the pending note, so a tie after it fails.
        Flush();
        tick_ += ReadLength();
      } else if (c == '^') {
        ++pos_;
        const int ticks = ReadLength();
        if (!pending_) Fail("tie without a note");
        pendingNote_.lengthTicks += ticks;
        tick_ += ticks;
      } else if (c == 'o') {
        ++pos_;
        octave_ = ReadNumber();
        if (octave_ < 0 || octave_ > 8) Fail("bad octave");
      } else if (c == '>') {
        ++pos_;
        if (++octave_ > 8) Fail("octave too high");
      } else if (c == '<') {
        ++pos_;
        if (--octave_ < 0) Fail("octave too low");
      } else if (c == 'l') {
        ++pos_;
        defaultTicks_ = TicksOf(ReadNumber());
        int dotted = defaultTicks_;
        while (Peek() == '.') {
          ++pos_;
          dotted /= 2;
          defaultTicks_ += dotted;
        }
      } else if (c == 'v') {
        ++pos_;
        loudness_ = ReadNumber();
        if (loudness_ < 0 || loudness_ > 15) Fail("bad loudness");
      } else if (c == 'q') {
        ++pos_;
        gate_ = ReadNumber();
        if (gate_ < 1 || gate_ > 8) Fail("bad gate");
      } else if (c == 'k') {
        ++pos_;
        transpose_ = ReadNumber();
        if (transpose_ < -24 || transpose_ > 24) Fail("bad transpose");
      } else {
        Fail("unknown command");
      }
    }
  }

  std::string_view score_;
  size_t pos_ = 0;
  ParsedVoice voice_;
  bool inBody_ = false;
  // Counts from the start of the current section, intro or body.
  int tick_ = 0;
  int octave_ = 4;
  int defaultTicks_ = kTicksPerWhole / 4;
  int loudness_ = 12;
  int gate_ = 7;
  int transpose_ = 0;
  bool pending_ = false;
  ScoreNote pendingNote_;
};

}  // namespace

ParsedVoice ParseVoice(std::string_view score) { return VoiceParser(score).Parse(); }

}  // namespace tesvi::audio

namespace tesvi::audio {
namespace {

struct Chord {
  int root = 0;   // pitch class
  int bass = -1;  // pitch class of a slash bass, or -1
  std::vector<int> tones;  // semitones above the root, the root first
};

// Reads a root and its accidental and leaves pos just after them. The final step wraps the ends,
// so Cb gives 11 and B# gives 0.
int PitchClass(std::string_view text, size_t& pos) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') {
    throw std::invalid_argument("chord: root expected in \"" + std::string(text) + "\"");
  }
  int pc = kSemitone[text[pos] - 'A'];
  ++pos;
  if (pos < text.size() && text[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < text.size() && text[pos] == 'b') {
    --pc;
    ++pos;
  }
  return (pc + 12) % 12;
}

Chord ParseChord(std::string_view text) {
  Chord chord;
  size_t pos = 0;
  chord.root = PitchClass(text, pos);
  // What stands between the root and the slash is the quality; in G/B it is empty, which means
  // major.
  const size_t slash = text.find('/', pos);
  const std::string_view quality = text.substr(pos, slash == std::string_view::npos ? text.npos : slash - pos);
  if (quality.empty()) chord.tones = {0, 4, 7};
  else if (quality == "m") chord.tones = {0, 3, 7};
  else if (quality == "7") chord.tones = {0, 4, 7, 10};
  else if (quality == "m7") chord.tones = {0, 3, 7, 10};
  else if (quality == "maj7") chord.tones = {0, 4, 7, 11};
  else if (quality == "sus4") chord.tones = {0, 5, 7};
  else if (quality == "dim") chord.tones = {0, 3, 6};
  else if (quality == "aug") chord.tones = {0, 4, 8};
  else throw std::invalid_argument("chord: unknown quality in \"" + std::string(text) + "\"");
  if (slash != std::string_view::npos) {
    size_t bassPos = slash + 1;
    chord.bass = PitchClass(text, bassPos);
    if (bassPos != text.size()) throw std::invalid_argument("chord: junk after bass note");
  }
  return chord;
}

// The score token of a key, with its octave set.
std::string NoteToken(int key) {
  // The octave is written into each token, so the note doesn't depend on what came before: 61
  // becomes o4c+. Keys below 12 would give a negative octave, which the parser rejects.
  static constexpr const char* kNames[12] = {"c", "c+", "d", "d+", "e", "f",
                                             "f+", "g", "g+", "a", "a+", "b"};
  std::string token = "o";
  token += std::to_string(key / 12 - 1);
  token += kNames[key % 12];
  return token;
}

}  // namespace

std::string ChordPart(std::string_view progression, std::string_view pattern, int octave) {
  std::string out;
  // The F of the given octave, key 65 for octave 4, which puts roots between 59 and 70.
  const int center = (octave + 1) * 12 + 5;
  size_t pos = 0;
  while (pos < progression.size()) {
    if (progression[pos] == ' ') {
      ++pos;
      continue;
    }
    const size_t end = std::min(progression.find(' ', pos), progression.size());
    const Chord chord = ParseChord(progression.substr(pos, end - pos));
    pos = end;
    // The root placed within a tritone of the center keeps the voice in its register.
    int rootKey = center - 6 + ((chord.root - (center - 6)) % 12 + 12) % 12;
    std::vector<int> keys;
    // Stacks the chord in octaves until there are at least eight keys, so letters A to F always
    // find one. C at octave 4 gives 60 64 67 72 76 79 and on.
    for (int octaveUp = 0; keys.size() < 8; octaveUp += 12) {
      for (int tone : chord.tones) keys.push_back(rootKey + tone + octaveUp);
    }
    // A slash bass replaces only letter A, with the nearest such note at or below the root: C/E at
    // octave 4 has root 60 and bass 52.
    if (chord.bass >= 0) keys[0] = rootKey - ((rootKey - chord.bass) % 12 + 12) % 12;
    // An underscore lowers only the next letter by an octave.
    bool lower = false;
    for (char c : pattern) {
      if (c == '_') {
        lower = true;
      } else if (c >= 'A' && c <= 'F') {
        out += NoteToken(keys[static_cast<size_t>(c - 'A')] - (lower ? 12 : 0));
        lower = false;
      } else {
        // Lengths, rests, brackets and commands go through unchanged for the parser to read.
        out += c;
      }
    }
    out += ' ';
  }
  return out;
}

}  // namespace tesvi::audio
