#include "engine/sound/ogg_stream.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/sound/ogg_slot.h"
#include "engine/system.h"
#include "platform/audio/mixer.h"


namespace {

// Back to the loop start; false when the decoder cannot seek there.
bool JumpToLoopStart(OggSlot& slot, uint32_t loopStart) {
  slot.loopHit = 1;
  slot.position = 0;
  slot.loopOffset = int64_t{loopStart} * platform::kMixerFrameBytes;
  return ov_pcm_seek(&slot.vf, loopStart) == 0;
}

}  // namespace

bool COggVStm::Decode(int bytes, int n, uint8_t* buffer) {
  if (bytes <= 0) return true;
  if (n < 0 || n >= kOggSlots) {
    std::memset(buffer, 0, static_cast<size_t>(bytes));
    return true;
  }
  std::lock_guard lock(musicLock);
  OggSlot& slot = g_oggSlots[n];
  slot.requested = bytes;
  slot.decoded = 0;
  slot.loopHit = 0;
  if (slot.open != 0) {
    const uint32_t loopStart = system_->loopStart[n];
    const uint32_t loopLength = system_->loopLength[n];
    const int64_t loopEnd =
        (int64_t{loopStart} + int64_t{loopLength}) * platform::kMixerFrameBytes;
    // A loop of no length cannot be repeated: the chunk restarts at the loop start and
    // runs on from there.
    bool watchLoopEnd = true;
    while (slot.decoded < slot.requested) {
      const int64_t filePosition = slot.loopOffset + slot.position;
      int64_t wanted = slot.requested - slot.decoded;
      if (watchLoopEnd) {
        if (filePosition >= loopEnd) {
          if (!JumpToLoopStart(slot, loopStart)) break;
          if (loopLength == 0) watchLoopEnd = false;
          continue;
        }
        wanted = std::min(wanted, loopEnd - filePosition);
      }
      slot.lastRead = ReadPcm(slot.vf, buffer + slot.decoded, static_cast<int>(wanted),
                              &slot.section);
      if (slot.lastRead < 0) break;  // a read error: the rest of this chunk is silence
      if (slot.lastRead == 0) {
        // The track ended before its loop end: its end serves as the loop end, as long
        // as something was played since the last jump.
        if (slot.position == 0 || !JumpToLoopStart(slot, loopStart)) break;
        continue;
      }
      slot.decoded += static_cast<int>(slot.lastRead);
      slot.position += slot.lastRead;
    }
  }
  std::memset(buffer + slot.decoded, 0, static_cast<size_t>(bytes - slot.decoded));
  return true;
}
