// Our own mixer: source voices with queues of 16-bit stereo buffers, summed in float and
// clamped to 16 bits. Every operation is safe against the audio callback, which calls Mix
// on its own thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

inline constexpr int kMixerRate = 44100;
inline constexpr int kMixerChannels = 2;
inline constexpr int kMixerFrameBytes = 4;  // stereo, 16-bit
inline constexpr int kMixerVoices = 64;
inline constexpr int kVoiceQueueCapacity = 64;
inline constexpr int kNoVoice = -1;

// One submission: little-endian signed 16-bit stereo frames and the range of them played.
struct AudioBuffer {
  const uint8_t* audioData = nullptr;
  uint32_t audioBytes = 0;
  uint32_t playBegin = 0;   // first frame played
  uint32_t playLength = 0;  // frames played; 0 = to the end of the data
};

// Referenced memory must stay untouched until the buffer has played or the voice was
// flushed or destroyed; copied memory belongs to the mixer from the submission on.
enum class BufferMemory { kReferenced, kCopied };

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A new voice, stopped, volume 1, nothing queued; kNoVoice when all are in use.
  int CreateVoice();
  // Drops the voice and its queue. Unknown ids are ignored.
  void DestroyVoice(int voice);
  // Queues the buffer behind the others; false for an unknown voice, a full queue or an
  // empty play range.
  bool SubmitBuffer(int voice, const AudioBuffer& buffer, BufferMemory memory);
  void Start(int voice);
  // Pauses in place: a later Start goes on from the same frame.
  void Stop(int voice);
  // Drops every queued buffer, the one playing included.
  void FlushBuffers(int voice);
  // Linear amplitude.
  void SetVolume(int voice, float volume);
  float Volume(int voice) const;
  // Buffers queued, counting the one playing; 0 for an unknown voice.
  int BuffersQueued(int voice) const;
  bool IsStarted(int voice) const;
  int VoicesInUse() const;

  // Sums every started voice into `frames` interleaved stereo frames.
  void Mix(int16_t* out, size_t frames);

 private:
  struct QueuedBuffer {
    const uint8_t* data = nullptr;  // first frame of the play range
    uint32_t frames = 0;
    uint32_t cursor = 0;            // frames already played
    std::vector<uint8_t> owned;     // the copy, for copied buffers
  };
  struct Voice {
    bool inUse = false;
    bool started = false;
    float volume = 1.0f;
    int head = 0;
    int count = 0;
    std::array<QueuedBuffer, kVoiceQueueCapacity> queue;
  };

  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  // Moves the voice's owned copies into `garbage` (freed after the lock is released) and
  // empties its queue.
  static void DropQueue(Voice& voice, std::vector<std::vector<uint8_t>>& garbage);
  void MixVoice(Voice& voice, float* sum, size_t frames);

  mutable std::mutex mutex_;
  std::array<Voice, kMixerVoices> voices_;
};

}  // namespace platform
