// The music thread: every pass it keeps two chunks of the requested music queued on the
// music voice, and follows bgmNumber for the whole run.
#include <algorithm>
#include <chrono>

#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound.h"
#include "engine/system.h"

void CXa2::StreamThread() {
  std::fill(std::begin(bgmBufferIndex), std::end(bgmBufferIndex), 0);
  while (system->streamStop.load() == 0) {
    const auto passStart = std::chrono::steady_clock::now();
    StreamPass();
    // The pass sleeps out the rest of its time; the stop request wakes it at once.
    std::unique_lock lock(streamWaitMutex_);
    streamWake_.wait_until(lock, passStart + std::chrono::milliseconds(streamPassMs),
                           [this] { return system->streamStop.load() != 0; });
  }
}

void CXa2::StreamPass() {
  platform::Mixer* voices = mixer();
  if (voices == nullptr || bgmVoice == platform::kNoVoice) return;
  const int n = system->bgmNumber.load();
  int queued = voices->BuffersQueued(bgmVoice);
  // The voice ran dry while playing (the thread was held up): feed it again below.
  if (queued == 0 && bgmPlaying != 0) bgmPlaying = 0;
  while (queued < 2) {
    // Music 0, a number outside the music list, or an inactive window: nothing is fed and
    // what is queued plays out.
    if (n <= 0 || n >= kMusicNumbers || system->windowActive.load() == 0) {
      bgmPlaying = 0;
      break;
    }
    bgmBufferIndex[n] ^= 1;
    uint8_t* chunk = bgmBuffer[n].get() + bgmBufferIndex[n] * chunkBytes;
    COggVStm(system).Decode(chunkBytes, n, chunk);
    bgmXBuffer[n] = platform::AudioBuffer{chunk, static_cast<uint32_t>(chunkBytes), 0,
                                          static_cast<uint32_t>(chunkBytes / 4)};
    voices->SubmitBuffer(bgmVoice, bgmXBuffer[n], platform::BufferMemory::kCopied);
    ++queued;
    if (n != lastBgmNumber) {
      // A new track: what was queued of the old one is dropped and the new one starts now.
      voices->Stop(bgmVoice);
      voices->FlushBuffers(bgmVoice);
      voices->SubmitBuffer(bgmVoice, bgmXBuffer[n], platform::BufferMemory::kCopied);
      voices->Start(bgmVoice);
      queued = 1;
    }
    if (bgmPlaying == 0) {
      voices->Start(bgmVoice);
      bgmPlaying = 1;
    }
    lastBgmNumber = n;
  }
}

void CXa2::StopStreamThread() {
  if (!streamThread.joinable() || system == nullptr) return;
  {
    std::lock_guard lock(streamWaitMutex_);
    system->streamStop = 1;
  }
  streamWake_.notify_all();
  streamThread.join();
}
