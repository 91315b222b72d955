#include "engine/sound/ogg_slot.h"

#include <cstdio>
#include <string>

#include "engine/sound/load_snd.h"
#include "engine/sound/sound_report.h"
#include "engine/system.h"
#include "platform/path.h"

OggSlot g_oggSlots[kOggSlots];
std::mutex musicLocks[kOggSlots];

namespace {

void ClearCounters(OggSlot& slot) {
  slot.decoded = 0;
  slot.requested = 0;
  slot.lastRead = 0;
  slot.loopHit = 0;
  slot.position = 0;
  slot.loopOffset = 0;
  slot.fromMemory = 0;
}

bool IsSlot(int n) { return n >= 0 && n < kOggSlots; }

// Called under the slot's lock: the slot goes back to closed, so a refused file is never decoded.
void ClearSlot(OggSlot& slot) {
  if (slot.open != 0) ov_clear(&slot.vf);
  slot.file.reset();
  slot.loopPcm.clear();
  slot.info = nullptr;
  slot.section = 0;
  ClearCounters(slot);
  slot.open = 0;
}

// Loop points outside the track would make the decoder run off its end: the loop is kept
// inside the track's `total` frames (a start past the end loops the whole track).
void KeepLoopInside(LoopInfo& loop, int64_t total, std::u16string_view path, SoundReport& report) {
  if (total < 0) return;
  const uint64_t start = loop.loopStart;
  const uint64_t end = start + loop.loopLength;
  if (end <= static_cast<uint64_t>(total)) return;
  report.Error("Loop points past the end of " + platform::EscapeForTerminal(platform::ToUtf8(path)) +
               " (" + std::to_string(total) + " frames): loop cut to the end\n");
  if (start >= static_cast<uint64_t>(total)) loop.loopStart = 0;
  loop.loopLength = static_cast<uint32_t>(static_cast<uint64_t>(total) - loop.loopStart);
}

// The format and loop checks of a slot whose file has just been opened (under its lock).
bool CheckOpenedSlot(OggSlot& slot, std::u16string_view path, LoopInfo& loop,
                     SoundReport& report) {
  if (ov_seekable(&slot.vf) == 0) {
    for (long link = 0; link < ov_streams(&slot.vf); ++link) {
      const vorbis_info* linkInfo = ov_info(&slot.vf, static_cast<int>(link));
      if (linkInfo == nullptr || linkInfo->channels != 2) {
        report.Output(
            "Sorry; right now seeking_test can only use Vorbis files\n"
            "that are entirely stereo.\n\n");
        return false;
      }
    }
  }
  slot.info = ov_info(&slot.vf, -1);
  if (slot.info == nullptr) {
    report.Error("Get Info Error\n");
    return false;
  }
  if (!HasPlayableFormat(slot.vf)) {
    ReportWrongFormat(path, report);
    return false;
  }
  std::u16string loopPath(path);
  loopPath += u".sli";
  if (!ReadLoopFile(loopPath, loop, report)) return false;
  KeepLoopInside(loop, ov_pcm_total(&slot.vf, -1), path, report);
  return true;
}

}  // namespace

bool OpenOggSlotFile(int n, std::u16string_view path, LoopInfo& loop, SoundReport& report) {
  if (!IsSlot(n)) return false;
  CloseOggSlot(n);
  std::lock_guard lock(musicLocks[n]);
  OggSlot& slot = g_oggSlots[n];
  if (!OpenOggFileOrReport(path, slot.vf, slot.file, report)) return false;
  slot.open = 1;
  if (!CheckOpenedSlot(slot, path, loop, report)) {
    ClearSlot(slot);
    return false;
  }
  ClearCounters(slot);
  slot.section = 0;
  ov_pcm_seek(&slot.vf, 0);
  return true;
}

bool OpenOggSlot(System& system, int n, std::u16string_view path) {
  LoopInfo loop;
  ImmediateSoundReport report;
  if (!OpenOggSlotFile(n, path, loop, report)) return false;
  system.loopStart[n] = loop.loopStart;
  system.loopLength[n] = loop.loopLength;
  return true;
}

void RewindOggSlot(int n) {
  if (!IsSlot(n)) return;
  std::lock_guard lock(musicLocks[n]);
  OggSlot& slot = g_oggSlots[n];
  if (slot.open == 0) return;
  ClearCounters(slot);
  ov_pcm_seek(&slot.vf, 0);
}

void CloseOggSlot(int n) {
  if (!IsSlot(n)) return;
  std::lock_guard lock(musicLocks[n]);
  ClearSlot(g_oggSlots[n]);
}
