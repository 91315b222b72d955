#include "engine/sound/load_snd.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "engine/messages.h"
#include "engine/sound/loop_info.h"
#include "engine/sound/sound_report.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/file.h"
#include "platform/platform.h"

namespace {
// A loop file is a few short lines; anything past this is not read.
constexpr size_t kLoopFileMaxBytes = 64 * 1024;
}  // namespace


bool ReadLoopFile(std::u16string_view path, LoopInfo& info, SoundReport& report) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileBytes(path, kLoopFileMaxBytes, bytes)) {
    // The box keeps its text; why the file would not open (it may well exist) goes beside it.
    platform::PrintOpenFailureReason(path, errno);
    std::u16string text(path);
    text += u" ";
    text += kMsgFileNotFound;
    report.Box(std::move(text), kTitleMessage);
    return false;
  }
  info = ParseLoopInfo(bytes);
  return true;
}

bool CLoadSnd::ReadLoopInfo(int n, std::u16string_view path) {
  if (n < 0 || n >= kMusicSlots) return false;
  LoopInfo info;
  ImmediateSoundReport report;
  if (!ReadLoopFile(path, info, report)) return false;
  system_->loopStart[n] = info.loopStart;
  system_->loopLength[n] = info.loopLength;
  return true;
}

bool CLoadSnd::CreateBgmVoice() {
  platform::Mixer* mixer = audio_->mixer();
  if (mixer == nullptr) return false;
  if (audio_->bgmVoice == platform::kNoVoice) audio_->bgmVoice = mixer->CreateVoice();
  if (audio_->bgmVoice == platform::kNoVoice) return false;
  // Buffers that exist are kept: a running music thread may be filling them.
  for (auto& buffer : audio_->bgmBuffer) {
    if (!buffer) buffer = std::make_unique<uint8_t[]>(2 * static_cast<size_t>(audio_->chunkBytes));
  }
  audio_->ApplyBgmVolume();
  return true;
}

bool CLoadSnd::StartStreamThread() {
  if (audio_->streamThread.joinable()) return true;
  try {
    audio_->streamThread = std::thread(&StreamThreadProc, audio_);
  } catch (const std::system_error&) {
    platform::Current().ShowMessageBox(kMsgThreadFailed, kTitleError);
    return false;
  }
  return true;
}

void StreamThreadProc(CXa2* audio) { audio->StreamThread(); }
