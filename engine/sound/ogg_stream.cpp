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

// The loop [loopStart, loopStart + loopLength) decoded into the slot's memory, when it is
// short enough to keep there. False when it is not (or cannot be decoded whole).
bool PrepareCachedLoop(OggSlot& slot, uint32_t loopStart, uint32_t loopLength) {
  const int64_t loopBytes = int64_t{loopLength} * platform::kMixerFrameBytes;
  if (loopLength == 0 || loopBytes >= kCachedLoopBytes) return false;
  if (static_cast<int64_t>(slot.loopPcm.size()) == loopBytes) return true;
  slot.loopPcm.assign(static_cast<size_t>(loopBytes), 0);
  int64_t filled = 0;
  if (ov_pcm_seek(&slot.vf, loopStart) == 0) {
    while (filled < loopBytes) {
      const long read = ReadPcm(slot.vf, slot.loopPcm.data() + filled, static_cast<int>(loopBytes - filled),
                                &slot.section);
      if (read <= 0) break;
      filled += read;
    }
  }
  if (filled == loopBytes) return true;
  slot.loopPcm.clear();
  return false;
}

}  // namespace

bool COggVStm::Decode(int bytes, int n, uint8_t* buffer) {
  if (bytes <= 0) return true;
  if (n < 0 || n >= kOggSlots) {
    std::memset(buffer, 0, static_cast<size_t>(bytes));
    return true;
  }
  std::lock_guard lock(musicLocks[n]);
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
      if (slot.fromMemory != 0) {
        const auto loopBytes = static_cast<int64_t>(slot.loopPcm.size());
        if (slot.position >= loopBytes) {
          slot.position = 0;
          slot.loopHit = 1;
        }
        const int64_t count = std::min<int64_t>(slot.requested - slot.decoded, loopBytes - slot.position);
        std::memcpy(buffer + slot.decoded, slot.loopPcm.data() + slot.position, static_cast<size_t>(count));
        slot.decoded += static_cast<int>(count);
        slot.position += count;
        continue;
      }
      const int64_t filePosition = slot.loopOffset + slot.position;
      int64_t wanted = slot.requested - slot.decoded;
      if (watchLoopEnd) {
        if (filePosition >= loopEnd) {
          if (PrepareCachedLoop(slot, loopStart, loopLength)) {
            slot.fromMemory = 1;
            slot.loopHit = 1;
            slot.position = 0;
            slot.loopOffset = int64_t{loopStart} * platform::kMixerFrameBytes;
            continue;
          }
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
