// The music macro parser and the chord-following voices.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/audio/score.h"

namespace tesvi::audio {
namespace {

struct Expected {
  int start;
  int length;
  int key;
};

struct ParseCase {
  const char* score;
  std::vector<Expected> notes;
  int bodyTicks;
};

TEST(AudioScore, ParsesNotesLengthsOctavesAndRepeats) {
  const ParseCase cases[] = {
      // Default octave 4, quarter notes, gate 7/8 of the written length.
      {"c d e", {{0, 42, 60}, {48, 42, 62}, {96, 42, 64}}, 144},
      // Sharps, flats, octave steps across the octave boundary.
      {"q8 b > c < b- c+", {{0, 48, 71}, {48, 48, 72}, {96, 48, 70}, {144, 48, 61}}, 192},
      // Explicit lengths, dots, default length and rests.
      {"q8 l8 c c4. r16 d2", {{0, 24, 60}, {24, 72, 60}, {108, 96, 62}}, 204},
      // A tie lengthens the note; a transpose shifts every later note.
      {"q8 o3 g4^8 k2 c", {{0, 72, 55}, {72, 48, 50}}, 120},
      // Repeats, nested.
      {"q8 l16 [c [d]2]2", {{0, 12, 60}, {12, 12, 62}, {24, 12, 62}, {36, 12, 60}, {48, 12, 62}, {60, 12, 62}}, 72},
      // Triplets of eighths fill a quarter exactly.
      {"q8 l12 c d e", {{0, 16, 60}, {16, 16, 62}, {32, 16, 64}}, 48},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.score);
    const ParsedVoice voice = ParseVoice(c.score);
    EXPECT_EQ(voice.introTicks, 0);
    EXPECT_TRUE(voice.intro.empty());
    EXPECT_EQ(voice.bodyTicks, c.bodyTicks);
    ASSERT_EQ(voice.body.size(), c.notes.size());
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(voice.body[i].startTick, c.notes[i].start) << "note " << i;
      EXPECT_EQ(voice.body[i].lengthTicks, c.notes[i].length) << "note " << i;
      EXPECT_EQ(voice.body[i].midiKey, c.notes[i].key) << "note " << i;
    }
  }
}

TEST(AudioScore, IntroMarkSplitsTheVoiceAndRestartsTheClock) {
  const ParsedVoice voice = ParseVoice("q8 c2 d2 | e1 v5 f1");
  EXPECT_EQ(voice.introTicks, 192);
  EXPECT_EQ(voice.bodyTicks, 384);
  ASSERT_EQ(voice.intro.size(), 2u);
  ASSERT_EQ(voice.body.size(), 2u);
  EXPECT_EQ(voice.intro[1].midiKey, 62);
  EXPECT_EQ(voice.body[0].startTick, 0);
  EXPECT_EQ(voice.body[0].midiKey, 64);
  EXPECT_EQ(voice.body[1].startTick, 192);
  EXPECT_EQ(voice.body[1].loudness, 5);
}

TEST(AudioScore, MalformedScoresAreRefused) {
  for (const char* bad : {"c7", "x", "[c d", "c d]", "^4", "o9 c", "v16 c", "q0 c", "c | d | e",
                          "[c | d]2", "l0 c", "k30 c"}) {
    EXPECT_THROW(ParseVoice(bad), std::invalid_argument) << bad;
  }
}

TEST(AudioScore, ChordPartFollowsTheProgression) {
  // Root, third and fifth, with the slash bass in place of the root.
  const ParsedVoice voice = ParseVoice("q8 " + ChordPart("C G/B Am7 Bb", "ABCD", 4));
  const std::vector<int> expected = {
      60, 64, 67, 72,  // C: c e g c
      59, 71, 74, 79,  // G/B: the bass b below the root, then b d g
      69, 72, 76, 79,  // Am7: a c e g
      70, 74, 77, 82,  // Bb: b- d f b-
  };
  ASSERT_EQ(voice.body.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(voice.body[i].midiKey, expected[i]) << i;
  EXPECT_EQ(voice.bodyTicks, 16 * 48);
}

TEST(AudioScore, ChordPartLowersMarkedTonesAndKeepsItsRegister) {
  const ParsedVoice low = ParseVoice(ChordPart("E", "_A A", 2));
  ASSERT_EQ(low.body.size(), 2u);
  EXPECT_EQ(low.body[0].midiKey, low.body[1].midiKey - 12);
  // Roots stay within a tritone of the octave's f, whatever the chord.
  for (const char* chord : {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"}) {
    const ParsedVoice voice = ParseVoice(ChordPart(chord, "A", 4));
    ASSERT_EQ(voice.body.size(), 1u);
    EXPECT_GE(voice.body[0].midiKey, 65 - 6) << chord;
    EXPECT_LE(voice.body[0].midiKey, 65 + 5) << chord;
  }
  for (const char* bad : {"H", "Cx", "C/", "C/Bq", "Cmaj9"}) {
    EXPECT_THROW(ChordPart(bad, "A", 4), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace tesvi::audio
