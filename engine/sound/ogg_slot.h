// The 64 music decoder slots, one per music number: each holds the open file of its track
// and where the decoding stands. A slot is used only under its own lock (musicLocks[n]):
// by the music thread while it decodes, by the main thread while it rewinds, by the data
// load's helpers while they open it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/sound/loop_info.h"
#include "engine/sound/ogg_file.h"

class SoundReport;
class System;

struct OggSlot {
  OggVorbis_File vf{};
  vorbis_info* info = nullptr;
  int section = 0;                      // current logical stream, for ov_read
  std::unique_ptr<OggFileSource> file;  // the open file
  int decoded = 0;                      // bytes decoded by the current Decode call
  int requested = 0;                    // bytes the current call must fill
  long lastRead = 0;                    // the last ov_read result
  int loopHit = 0;                      // the loop end was reached in this call
  int64_t position = 0;                 // bytes decoded since the start or the last loop jump
  int64_t loopOffset = 0;               // byte position in the file that `position` counts from
  uint8_t open = 0;                     // 1 while the slot holds an open file
  // A loop shorter than kCachedLoopBytes, decoded once (empty until first needed), and
  // whether the slot now plays it from there rather than from the decoder.
  std::vector<uint8_t> loopPcm;
  uint8_t fromMemory = 0;
};

// Loops shorter than this are repeated from memory: seeking back every few samples would
// take longer than the chunk plays.
inline constexpr int64_t kCachedLoopBytes = 65536;

inline constexpr int kOggSlots = 64;

extern OggSlot g_oggSlots[kOggSlots];
extern std::mutex musicLocks[kOggSlots];

// Opens music file `path` into slot n, reads its loop file (path + ".sli") into the loop
// points of `system`, keeps the loop inside the track and seeks to sample 0. False (with a
// message) when the file is missing, no Ogg Vorbis stream, not 44,100 Hz stereo, or its
// loop file is missing.
bool OpenOggSlot(System& system, int n, std::u16string_view path);
// The same open, touching slot n alone (so several may run at once): the loop points,
// already kept inside the track, come back in `loop` and the messages go to `report`.
bool OpenOggSlotFile(int n, std::u16string_view path, LoopInfo& loop, SoundReport& report);
// The track starts over: counters cleared, decoder at sample 0. No-op for a closed slot.
void RewindOggSlot(int n);
// Closes slot n if it is open.
void CloseOggSlot(int n);
