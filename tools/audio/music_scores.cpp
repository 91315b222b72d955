// The game's music. Each tune is a chord progression (one chord a bar) with a melody over it;
// the accompaniment voices follow the progression through ChordPart.
#include "tools/audio/music_scores.h"

#include <array>
#include <memory>
#include <string>

#include "tools/audio/score.h"

namespace tesvi::audio {
namespace {

using I = Instrument;

// The field: an open, striding tune in C major.
TrackSpec Field() {
  // Thirty-two chords, one to a bar, so the melody and the drum line below must fill 32 bars as
  // well. G/B puts a B under the G chord: at octave 2 ChordPart finds the root G as key 43 and
  // drops letter A to key 35, which it writes as o1b.
  const char* chords =
      "C G/B Am F C G F G Am Em F C Dm G C G "
      "Am F C G Am F G G F G Em Am Dm Em F G";
  // Notes without a number are eighths, from the l8 at the start. The first bar adds up as 3+1+2+2
  // = 8 eighths, and the bars after it keep that sum, since one bar too long or short would slide
  // the rest of the tune off its chords.
  const char* melody =
      "l8 o5 e4. d c4 o4 g4  b4. a b4 o5 d4  e2 c4. o4 a  a2. r4 "
      "o5 e4. d c4 e4  g4. a g4 d4  a4 g4 f4 a4  g2. r4 "
      "o5 a4. g e4 c4  g4. f e2  f4 a4 o6 c4 o5 a4  g2 e4 c4 "
      "o5 d4. e f4 a4  g4. f d4 o4 b4  o5 c2 e4 g4  d2. r4 "
      // The second half: broader, through the minor chords.
      "o5 c2 o4 a4 o5 c4  f2 e4 c4  e2 g4 e4  d2. r4 "
      "o5 c2 e4 a4  a4. g f4 c4  d4 g4 b4 g4  a2 g4 r4 "
      "o5 a4. g f4 a4  b4. a g4 b4  g2 e4 g4  a2. r4 "
      "o5 f4. e d4 f4  g4. a b4 g4  o6 c4 o5 a4 f4 a4  g2 d4 o4 b4 ";
  // The two string voices split one chord between them: pattern B1 holds its second tone for the
  // whole bar and C1 its third. The drum line counts out as 15+1+15+1 = 32 bars, with a changed
  // bar closing each half.
  return {132.0,
          {{I::kPulse25, 0.50, 0.10, 0.30, std::string("v13 q7 ") + melody},
           {I::kStrings, 0.22, -0.30, 0.0, "v10 " + ChordPart(chords, "B1", 4)},
           {I::kStrings, 0.22, 0.30, 0.0, "v10 " + ChordPart(chords, "C1", 4)},
           {I::kPluck, 0.30, -0.45, 0.20, "v11 " + ChordPart(chords, "l8 ACBC DCBC", 4)},
           {I::kFmBass, 0.55, 0.0, 0.0, "v13 q6 " + ChordPart(chords, "A4. A8 C4 A4", 2)},
           {I::kDrums, 0.45, 0.0, 0.0, "l8 [c e d e c c d e]15 c e d e c d d d [c e d e c c d e]15 c e d e a a g g"}},
          0.8};
}

// Town and houses: a calm waltz in F major.
TrackSpec Town() {
  // Thirty-two chords again, but a bar here is three quarters long. Nothing in ChordPart knows the
  // meter: the patterns below set it, so each must add up to six eighths, as ACDCEC, B2. and A2 C4
  // do.
  const char* chords =
      "F C/E Dm Bb F Gm C7 C7 F Am Bb F Gm C F C7 "
      "Dm Am Bb F Gm Dm Gm C Dm Am Bb F Bb Gm C C7";
  const char* melody =
      "o5 a4. g8 f4  e2 c4  d4. e8 f4  d2.  c4. d8 f4  g4 a4 b-4  b-4. g8 e4  g2. "
      "o5 a4. b-8 o6 c4  o5 a2 e4  d4. c8 o4 b-4  o5 a2.  b-4. a8 g4  e4 g4 o6 c4 "
      "o5 f2.  e4 g4 b-4 "
      // The second half, in the minor.
      "o5 f4 e4 d4  e2 c4  d4. c8 o4 b-4  o5 c2.  d4 g4 b-4  a2 f4  g4. f8 d4  e2. "
      "o5 f4 a4 o6 d4  c2 o5 a4  b-4. a8 f4  a2.  d4 f4 b-4  b-4. a8 g4  g2 e4  c4 e4 g4 ";
  // Letter D depends on the chord. A triad has three tones, so D is the root an octave up; C7 has
  // four, so there D is the seventh and E the higher root.
  return {96.0,
          {{I::kFlute, 0.50, 0.15, 0.35, std::string("v12 q8 ") + melody},
           {I::kPluck, 0.35, -0.35, 0.25, "v11 " + ChordPart(chords, "l8 ACDCEC", 4)},
           {I::kStrings, 0.16, 0.35, 0.0, "v9 " + ChordPart(chords, "B2.", 4)},
           {I::kStrings, 0.16, -0.10, 0.0, "v9 " + ChordPart(chords, "C2.", 4)},
           {I::kTriangle, 0.45, 0.0, 0.0, "v12 q6 " + ChordPart(chords, "A2 C4", 2)}},
          0.75};
}

// Dungeons: slow and uneasy, A minor with a flattened second.
TrackSpec Dungeon() {
  // Sixteen chords for sixteen bars. The repeated names are needed, because ChordPart writes one
  // pattern for each name and has no way to hold a chord for longer.
  const char* chords = "Am Bb Am G Am F E E Am Bb Am G F Dm E E";
  const char* melody =
      "o5 e1  f2 d2  e2. c4  d2 o4 b2  o5 c2 e2  a2 g4 f4  e1  g+2 e2 "
      "o5 a1  b-2 f2  e2. a4  g2 d2  c2 f2  a2 f4 d4  e1  r1 ";
  // Single eighth notes in the odd bars, with the rests written out to keep the count: e r r4 r2
  // is 1+1+2+4 = 8 eighths. A dropped rest would pull the later bells forward.
  const char* bells =
      "l8 o6 e r r4 r2  r1  r2 o5 a r r4  r1  r2 o6 c r r4  r1  r2 o5 b r r4  r1 "
      "l8 o6 e r r4 r2  r1  r2 o5 a r r4  r1  r2 o6 d r r4  r1  r2 o5 g+ r r4  r1 ";
  // The drum pattern spans two bars, g4 r4 r2 and then r2 g8 g8 r4, so eight repeats cover the
  // sixteen. In the pulse pattern the lowercase r4 passes through ChordPart unchanged and becomes
  // a rest.
  return {84.0,
          {{I::kStrings, 0.40, 0.10, 0.30, std::string("v12 ") + melody},
           {I::kBell, 0.22, 0.55, 0.50, std::string("v10 ") + bells},
           {I::kStrings, 0.18, -0.40, 0.0, "v9 " + ChordPart(chords, "B1", 3)},
           {I::kFmBass, 0.50, 0.0, 0.0, "v12 q5 " + ChordPart(chords, "l8 AAAA AAAA", 2)},
           {I::kPulse12, 0.12, -0.50, 0.35, "v9 q4 " + ChordPart(chords, "l8 r4 AC r4 BC", 4)},
           {I::kDrums, 0.40, 0.0, 0.0, "[g4 r4 r2 r2 g8 g8 r4]8"}},
          0.75};
}

// Random battles: driving, A minor.
TrackSpec Battle() {
  // Sixteen bars, ending on two of E. Their g+ and b lead back to the A minor of the first bar
  // when the tune loops.
  const char* chords = "Am Am F G Am Am F E F G Em Am F G E E";
  const char* melody =
      "o5 a4. e8 a4 b4  o6 c4. o5 b8 a4 e4  f4. g8 a4 o6 c4  o5 b2 g4 d4 "
      "o5 a4. e8 a4 b4  o6 c4. d8 e4 c4  o5 f4 e4 d4 c4  o4 b4 o5 e4 g+4 b4 "
      "o5 a4 o6 c4 f4 e4  d4. c8 o5 b4 g4  b4. o6 c8 o5 b4 e4  a2 o6 c4 e4 "
      "o6 f4. e8 d4 c4  d4. c8 o5 b4 o6 d4  e2 o5 b4 g+4  e4 g+4 b4 o6 d4 ";
  // The brass doubles the pulse lead at the same pitch, from the same string, so an edit to the
  // melody reaches both. The brackets in [ABCD]4 are copied into the score for each chord, and the
  // parser expands them there: 4 x 4 sixteenths fill the bar.
  return {160.0,
          {{I::kPulse50, 0.42, 0.10, 0.25, std::string("v13 q7 ") + melody},
           {I::kBrass, 0.22, -0.20, 0.15, std::string("v11 q7 ") + melody},
           {I::kPulse12, 0.16, -0.45, 0.20, "v10 q5 " + ChordPart(chords, "l16 [ABCD]4", 4)},
           {I::kFmBass, 0.55, 0.0, 0.0, "v13 q5 " + ChordPart(chords, "l8 ADAD ADAD", 2)},
           {I::kDrums, 0.50, 0.0, 0.0, "l8 b4 e d c c d e [c e d e c c d c]15"}},
          0.8};
}

// The first event battle: heavier, D minor.
TrackSpec BossA() {
  // Flats are spelled two ways in these tunes. Chord names take b, as in Bb, while a melody takes
  // a minus sign, as in b-4, because there the letter b is itself a note.
  const char* chords = "Dm Dm Bb C Dm Dm Gm A Bb C Dm Bb Gm A A7 A";
  const char* melody =
      "o5 d4 d8 f8 a4 d4  c+4 d4 e4 f4  d2. f4  e2 g2 "
      "o5 a4 a8 g8 f4 e4  d4 e8 f8 a4 o6 d4  c2 o5 b-4 g4  a1 "
      "o5 f4. g8 a4 b-4  o6 c4. o5 b-8 a4 g4  f4 e4 d4 f4  d2 f4 b-4 "
      "o5 g4. a8 b-4 o6 d4  c+2 o5 a2  g4 f4 e4 c+4  e2 a2 ";
  // k12 raises the second lead twelve semitones, so it plays the brass melody an octave higher
  // from the same string. The drums count 1+14+1 = 16 bars, the first and last written out to mark
  // where the loop begins and ends.
  return {172.0,
          {{I::kBrass, 0.42, 0.10, 0.20, std::string("v13 q7 ") + melody},
           {I::kPulse25, 0.25, -0.25, 0.25, std::string("v11 q6 k12 ") + melody},
           {I::kStrings, 0.20, 0.40, 0.0, "v10 " + ChordPart(chords, "B1", 4)},
           {I::kStrings, 0.20, -0.40, 0.0, "v10 " + ChordPart(chords, "C1", 4)},
           {I::kFmBass, 0.60, 0.0, 0.0, "v14 q5 " + ChordPart(chords, "l8 AADA AADA", 2)},
           {I::kDrums, 0.55, 0.0, 0.0, "l8 b4 c d c c d d [c c d e c c d e]14 c c d e c a g g"}},
          0.82};
}

// The second event battle: the last fight, C minor, broad and urgent.
TrackSpec BossB() {
  // Ab is read as A lowered by one, pitch class 8. The closing G7 adds an f to the G before it,
  // which pulls back to C minor at the loop.
  const char* chords = "Cm Ab Bb G Cm Ab Fm G Ab Bb Gm Cm Ab Fm G G7";
  const char* melody =
      "o5 c4. d8 e-4 g4  a-2 g4 f4  f4. e-8 d4 b-4  b2 g2 "
      "o5 c4. d8 e-4 g4  o6 c2 o5 b-4 a-4  a-4 g4 f4 e-4  d1 "
      "o5 e-4 f4 a-4 o6 c4  d4. c8 o5 b-4 f4  g4. a-8 b-4 o6 d4  c2 o5 g2 "
      "o5 a-4 b-4 o6 c4 e-4  f4. e-8 d4 c4  d2 o5 b4 g4  b4 o6 d4 f4 o5 b4 ";
  // DCBA runs down the chord four times a bar. On a triad it starts from the root an octave up; on
  // the final G7 it starts from the seventh, giving f d b g.
  return {150.0,
          {{I::kBrass, 0.40, 0.0, 0.20, std::string("v13 q8 ") + melody},
           {I::kOrgan, 0.22, 0.30, 0.25, "v11 " + ChordPart(chords, "l8 ACDC ACDC", 4)},
           {I::kStrings, 0.22, -0.35, 0.0, "v10 " + ChordPart(chords, "B1", 4)},
           {I::kPulse12, 0.14, 0.45, 0.30, "v9 q4 " + ChordPart(chords, "l16 [DCBA]4", 5)},
           {I::kFmBass, 0.60, 0.0, 0.0, "v14 q5 " + ChordPart(chords, "l8 AAAD AAAD", 2)},
           {I::kDrums, 0.55, 0.0, 0.0, "l8 b4 d c c d c d [c e d e c c d e]14 c d d d a a g g"}},
          0.82};
}

// The title: a short brass call, then a broad theme in C major.
TrackSpec Title() {
  // Eight chords for the looping part only. The two bars of the call come before the | mark and
  // have no chords here.
  const char* chords = "C Am F G C Em F G";
  // Each half is three eighths, a half note and an eighth rest, 3+4+1 = 8, so the call lasts two
  // bars. The | at its end makes it the intro, played once.
  const char* call = "o4 g8 g8 g8 o5 c2 r8  o4 b-8 b-8 b-8 o5 d2 r8 |";
  const char* melody =
      "o5 g2. e8 g8  o6 c2 o5 b4 a4  a2 f4 a4  g2. r4 "
      "o5 e4. f8 g4 o6 c4  o5 b2 g4 e4  f4 a4 o6 c4 d4  d1 ";
  // Voices without a part in the call still need its two bars and its mark. Without them their
  // loop would start at once, and the chords would run two bars ahead of the melody.
  const std::string silentIntro = "r1 r1 |";
  // The triangle and drums write their own two-bar intros. Settings carry across the mark, so the
  // drums' l8 still applies to the g g a a that ends their loop. That loop counts 1+6+1 = 8 bars,
  // like the chords.
  return {100.0,
          {{I::kBrass, 0.42, 0.0, 0.30, std::string("v13 q7 ") + call + melody},
           {I::kStrings, 0.22, -0.35, 0.0, "v10 " + silentIntro + ChordPart(chords, "B1", 4)},
           {I::kStrings, 0.22, 0.35, 0.0, "v10 " + silentIntro + ChordPart(chords, "C1", 4)},
           {I::kPluck, 0.28, 0.50, 0.30, "v11 " + silentIntro + ChordPart(chords, "l8 ABCD EDCB", 4)},
           {I::kTriangle, 0.45, 0.0, 0.0, "v12 q7 o2 c1 c1 |" + ChordPart(chords, "A2 A4 C4", 2)},
           {I::kDrums, 0.35, 0.0, 0.0, "l8 r1 r2 g a a a | b2 r2 [r1]6 r2 g g a a"}},
          0.8};
}

// After a won battle: a fanfare, then a light tune that repeats.
TrackSpec Victory() {
  // Only the tune that repeats follows these four chords. The three bars of fanfare are spelled
  // out by hand in each voice.
  const char* chords = "C F G C";
  const char* fanfare = "l8 o5 c c c c2 r8  o4 a-4 b-4 o5 c4. o4 b-8  o5 c2. r4 |";
  const char* tune = "l8 o5 e4 g4 e4 c4  f4 a4 o6 c4 o5 a4  g4 f4 e4 d4  c2 r2 ";
  // Before the mark each voice fills three bars, the pluck with rests alone; after it each fills
  // four. The drums' [c e d e]8 is 32 eighths, so it matches the four chords.
  return {138.0,
          {{I::kPulse50, 0.45, 0.0, 0.25, std::string("v13 q7 ") + fanfare + tune},
           {I::kBrass, 0.25, 0.25, 0.2,
            "v11 q7 l8 o4 e e e e2 r8  f4 f4 g4. f8  g2. r4 |" + ChordPart(chords, "B1", 4)},
           {I::kPluck, 0.30, -0.40, 0.2, "v11 r1 r1 r1 |" + ChordPart(chords, "l8 ACBC DCBC", 4)},
           {I::kFmBass, 0.55, 0.0, 0.0,
            "v13 q6 o2 c4 c4 c4 c4 o1 a-2 b-2 o2 c2. r4 |" + ChordPart(chords, "A4 C4 A4 C4", 2)},
           {I::kDrums, 0.45, 0.0, 0.0, "l8 d d d d2 r8  d4 d4 d4 d d  b2 r2 | [c e d e]8"}},
          0.8};
}

// Resting at the inn: a short lullaby that ends in silence.
TrackSpec Inn() {
  // The mark stands before a bar of rest, so the lullaby's three bars are the intro and the loop
  // is one silent bar. Without the mark, the parser would make the whole voice the loop and the
  // lullaby would start again.
  return {88.0,
          {{I::kBell, 0.45, 0.15, 0.40,
            "v12 l8 o5 c e g o6 c o5 g e c e  f a o6 c o5 a g b o6 d o5 b  o6 c2. r4 | r1"},
           {I::kStrings, 0.25, -0.25, 0.0, "v10 o4 e1 f2 g2 e1 | r1"},
           {I::kTriangle, 0.40, 0.0, 0.0, "v11 q7 o3 c1 f2 g2 c1 | r1"}},
          0.75};
}

// Game over: a slow falling line over A minor, then quiet chords that repeat.
TrackSpec GameOver() {
  // These four chords serve twice, under the falling line and again under the part that repeats,
  // so both halves last four bars.
  const char* chords = "Am F Dm E";
  const char* line = "o5 e2 d4 c4  c2 o4 a2  a2 f4 d4  e1 |";
  // The chord parts are generated once for each side of the mark. The flute's second half begins
  // with o5 because the line before it ends in octave 4, and the octave carries over.
  return {72.0,
          {{I::kFlute, 0.45, 0.10, 0.35,
            std::string("v12 ") + line + "o5 c2 o4 a2  a2 f2  f2 d2  g+1"},
           {I::kStrings, 0.22, -0.30, 0.0, "v10 " + ChordPart(chords, "B1", 4) + "|" + ChordPart(chords, "B1", 4)},
           {I::kStrings, 0.22, 0.30, 0.0, "v10 " + ChordPart(chords, "C1", 4) + "|" + ChordPart(chords, "C1", 4)},
           {I::kTriangle, 0.40, 0.0, 0.0, "v11 q8 " + ChordPart(chords, "A1", 2) + "|" + ChordPart(chords, "A1", 2)}},
          0.7};
}

}  // namespace

const TrackSpec* MusicScore(int number) {
  // Built on the first call and kept until the program ends, so the pointers handed out stay valid
  // and repeated calls give the same score. Each slot starts out null.
  static const std::array<std::unique_ptr<TrackSpec>, kMusicCount> scores = [] {
    std::array<std::unique_ptr<TrackSpec>, kMusicCount> table;
    // Numbers without a line here, such as 0 and 10, keep their null and so mean silence. A new
    // tune needs its builder above, a constant in the header and an entry here.
    table[kMusicTitle] = std::make_unique<TrackSpec>(Title());
    table[kMusicBossA] = std::make_unique<TrackSpec>(BossA());
    table[kMusicBossB] = std::make_unique<TrackSpec>(BossB());
    table[kMusicBattle] = std::make_unique<TrackSpec>(Battle());
    table[kMusicField] = std::make_unique<TrackSpec>(Field());
    table[kMusicTown] = std::make_unique<TrackSpec>(Town());
    table[kMusicVictory] = std::make_unique<TrackSpec>(Victory());
    table[kMusicInn] = std::make_unique<TrackSpec>(Inn());
    table[kMusicGameOver] = std::make_unique<TrackSpec>(GameOver());
    table[kMusicDungeon] = std::make_unique<TrackSpec>(Dungeon());
    return table;
  }();
  // Checked before the cast below, which would turn a negative number into a huge index.
  if (number < 0 || number >= kMusicCount) return nullptr;
  return scores[static_cast<size_t>(number)].get();
}

}  // namespace tesvi::audio
