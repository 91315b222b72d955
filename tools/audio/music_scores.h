// The game's music as scores.
#pragma once

#include "tools/audio/synth.h"

namespace tesvi::audio {

// Music numbers the game plays, and the themes kept for the others.
inline constexpr int kMusicTitle = 1;
inline constexpr int kMusicBossA = 2;  // the first event battle
inline constexpr int kMusicBossB = 3;  // the second event battle
inline constexpr int kMusicBattle = 4;
inline constexpr int kMusicField = 5;
inline constexpr int kMusicTown = 6;   // areas without encounters: town and houses
inline constexpr int kMusicVictory = 7;
inline constexpr int kMusicInn = 8;
inline constexpr int kMusicGameOver = 9;
inline constexpr int kMusicDungeon = 11;

// The score of music `number`, or null for silence.
const TrackSpec* MusicScore(int number);

}  // namespace tesvi::audio
