/*
 * Plays queued sound buffers by adding them up. Control calls fill the voices' ring queues, and
 * Mix drains those that are started, on the callback's thread; one mutex guards them all. Buffer
 * copies are made and freed outside the lock, so control calls hold the callback up only briefly.
 * A voice goes from CreateVoice through SubmitBuffer and Start to DestroyVoice, and its number may
 * then be given out again.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Frames summed per pass of the mixing loop (a small stack buffer, no allocation).
constexpr size_t kMixBlockFrames = 256;

// Built from single bytes, so the result does not depend on the machine's byte order: 0xFF 0xFF
// gives -1, 0x00 0x80 gives -32768.
int16_t ReadSample(const uint8_t* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Loud sums stop at the limit instead of wrapping round: two samples of 20000 give 40000, which
// becomes 32767.
int16_t ClampToSample(float value) {
  if (value >= 32767.0f) return 32767;
  if (value <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(value));
}

}  // namespace

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

// The caller must hold mutex_, and may use the pointer only while it does.
Mixer::Voice* Mixer::Find(int voice) {
  if (voice < 0 || voice >= kMixerVoices || !voices_[static_cast<size_t>(voice)].inUse) {
    return nullptr;
  }
  return &voices_[static_cast<size_t>(voice)];
}

const Mixer::Voice* Mixer::Find(int voice) const {
  return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::DropQueue(Voice& voice, std::vector<std::vector<uint8_t>>& garbage) {
  for (QueuedBuffer& buffer : voice.queue) {
    if (!buffer.owned.empty()) garbage.push_back(std::move(buffer.owned));
    buffer = QueuedBuffer{};
  }
  voice.head = 0;
  voice.count = 0;
}

int Mixer::CreateVoice() {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < kMixerVoices; ++i) {
    Voice& voice = voices_[static_cast<size_t>(i)];
    if (voice.inUse) continue;
    voice.inUse = true;
    voice.started = false;
    voice.volume = 1.0f;
    voice.head = 0;
    voice.count = 0;
    return i;
  }
  return kNoVoice;
}

void Mixer::DestroyVoice(int voice) {
  // Declared before the lock on purpose: locals are destroyed in reverse order, so the mutex is
  // released first and the memory is freed after it.
  std::vector<std::vector<uint8_t>> garbage;
  std::lock_guard lock(mutex_);
  Voice* found = Find(voice);
  if (found == nullptr) return;
  DropQueue(*found, garbage);
  found->inUse = false;
  found->started = false;
}

bool Mixer::SubmitBuffer(int voice, const AudioBuffer& buffer, BufferMemory memory) {
  const uint32_t totalFrames = buffer.audioBytes / kMixerFrameBytes;
  if (buffer.audioData == nullptr || buffer.playBegin >= totalFrames) return false;
  uint32_t frames = totalFrames - buffer.playBegin;
  // A length past the end is cut: 400 bytes are 100 frames, so begin 90 with length 20 plays 10.
  // Trailing bytes short of a whole frame are ignored.
  if (buffer.playLength != 0) frames = std::min(frames, buffer.playLength);
  const uint8_t* first = buffer.audioData + size_t{buffer.playBegin} * kMixerFrameBytes;

  // The copy is made before the lock is taken, so the callback never waits for it.
  std::vector<uint8_t> copy;
  if (memory == BufferMemory::kCopied) {
    copy.assign(first, first + size_t{frames} * kMixerFrameBytes);
  }
  std::vector<uint8_t> old;
  std::lock_guard lock(mutex_);
  Voice* found = Find(voice);
  if (found == nullptr || found->count == kVoiceQueueCapacity) return false;
  // The first free slot of the ring: head 62 with 5 queued gives 67 % 64, slot 3.
  QueuedBuffer& slot =
      found->queue[static_cast<size_t>((found->head + found->count) % kVoiceQueueCapacity)];
  // The slot may still hold the copy of a buffer that has finished; it is freed after the lock is
  // released.
  old = std::move(slot.owned);
  slot.owned = std::move(copy);
  slot.data = memory == BufferMemory::kCopied ? slot.owned.data() : first;
  slot.frames = frames;
  slot.cursor = 0;
  ++found->count;
  return true;
}

// The flag outlasts an empty queue and a flush, so a buffer submitted later plays without another
// Start.
void Mixer::Start(int voice) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->started = true;
}

void Mixer::Stop(int voice) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->started = false;
}

void Mixer::FlushBuffers(int voice) {
  std::vector<std::vector<uint8_t>> garbage;
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) DropQueue(*found, garbage);
}

void Mixer::SetVolume(int voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->volume = volume;
}

float Mixer::Volume(int voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found != nullptr ? found->volume : 0.0f;
}

int Mixer::BuffersQueued(int voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found != nullptr ? found->count : 0;
}

bool Mixer::IsStarted(int voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  return found != nullptr && found->started;
}

int Mixer::VoicesInUse() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

void Mixer::MixVoice(Voice& voice, float* sum, size_t frames) {
  size_t done = 0;
  while (done < frames && voice.count > 0) {
    QueuedBuffer& buffer = voice.queue[static_cast<size_t>(voice.head)];
    // One pass can span several buffers without a gap: with 256 frames wanted and 100 left in the
    // first, the next gives 156. If the queue runs dry, the voice adds nothing to the remaining
    // frames.
    const size_t take = std::min<size_t>(frames - done, buffer.frames - buffer.cursor);
    const uint8_t* bytes = buffer.data + size_t{buffer.cursor} * kMixerFrameBytes;
    float* target = sum + done * kMixerChannels;
    for (size_t i = 0; i < take * kMixerChannels; ++i) {
      target[i] += static_cast<float>(ReadSample(bytes + i * 2)) * voice.volume;
    }
    buffer.cursor += static_cast<uint32_t>(take);
    done += take;
    if (buffer.cursor == buffer.frames) {
      // The finished buffer keeps its copy until the slot is reused or flushed, so the
      // callback never frees memory.
      buffer.data = nullptr;
      voice.head = (voice.head + 1) % kVoiceQueueCapacity;
      --voice.count;
    }
  }
}

void Mixer::Mix(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  // Voices are added unclamped and limited once at the end, so opposite peaks can cancel before
  // anything is cut off.
  float sum[kMixBlockFrames * kMixerChannels];
  for (size_t start = 0; start < frames; start += kMixBlockFrames) {
    const size_t block = std::min(kMixBlockFrames, frames - start);
    std::fill(sum, sum + block * kMixerChannels, 0.0f);
    for (Voice& voice : voices_) {
      if (voice.inUse && voice.started && voice.count > 0) MixVoice(voice, sum, block);
    }
    int16_t* target = out + start * kMixerChannels;
    for (size_t i = 0; i < block * kMixerChannels; ++i) target[i] = ClampToSample(sum[i]);
  }
}

}  // namespace platform
