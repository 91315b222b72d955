// The sound files of the data load, opened side by side: the 32 effects decoded whole and
// the 64 music files opened with their loop files, on a few helper threads. Each job
// writes only its own record (and, for music, its own decoder slot); the caller takes the
// results in row order afterwards, so the outcome is the one of a load file by file.
#pragma once

#include <span>
#include <string>

#include "engine/sound/loop_info.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_report.h"

struct EffectFileJob {
  std::u16string path;  // empty: the row names no usable file (its report says why)
  SoundReport report;
  DecodedEffect effect;
  bool ok = false;
};

struct MusicFileJob {
  int slot = 0;
  std::u16string path;  // empty: the row names no usable file (its report says why)
  SoundReport report;
  LoopInfo loop;
  bool ok = false;
};

// Runs every job with a path and returns when all have finished. With no helper thread to
// be had, the calling thread does them all.
void RunSoundFileJobs(std::span<EffectFileJob> effects, std::span<MusicFileJob> music);
