// The cost of a second of audio: mixing it from many voices, and decoding music for it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/sound/ogg_slot.h"
#include "engine/sound/ogg_stream.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "platform/audio/mixer.h"

namespace {

constexpr int kRate = platform::kMixerRate;
constexpr size_t kCallbackFrames = 1024;

// Mixes one second from `voices` voices, each playing a second of sound, in callback-sized
// blocks.
void BM_MixOneSecond(benchmark::State& state) {
  const int voiceCount = static_cast<int>(state.range(0));
  std::vector<uint8_t> pcm(kRate * platform::kMixerFrameBytes);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(i * 7);
  platform::Mixer mixer;
  std::vector<int> voices;
  for (int i = 0; i < voiceCount; ++i) voices.push_back(mixer.CreateVoice());
  std::vector<int16_t> out(kCallbackFrames * 2);
  const platform::AudioBuffer buffer{pcm.data(), static_cast<uint32_t>(pcm.size()), 0, 0};
  for (auto _ : state) {
    for (int voice : voices) {
      mixer.FlushBuffers(voice);
      mixer.SubmitBuffer(voice, buffer, platform::BufferMemory::kReferenced);
      mixer.SetVolume(voice, 0.3f);
      mixer.Start(voice);
    }
    for (size_t done = 0; done < kRate; done += kCallbackFrames) {
      mixer.Mix(out.data(), kCallbackFrames);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["audio_s_per_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(33)->Unit(benchmark::kMicrosecond);

// Decodes one second of music in 32,768-byte chunks, across the loop seam, for a loop of
// `range(0)` frames (a loop of one frame is the worst a data file can ask for).
void BM_DecodeOneSecond(benchmark::State& state) {
  sound_test::TempDir dir;
  const auto track = dir.path() / "bench.ogg";
  sound_test::WriteOgg(track, sound_test::Chirp(3 * kRate));
  const std::string length = std::to_string(state.range(0));
  sound_test::WriteUtf16(dir.path() / "bench.ogg.sli",
                         u"LoopStart=20000\r\n\r\nLoopLength=" + std::u16string(length.begin(), length.end()) +
                             u"\r\n\r\n");
  System system;
  if (!OpenOggSlot(system, 1, sound_test::GamePath(track))) {
    state.SkipWithError("cannot open the track");
    return;
  }
  std::vector<uint8_t> chunk(32768);
  const int chunksPerSecond = kRate * platform::kMixerFrameBytes / 32768 + 1;
  for (auto _ : state) {
    for (int i = 0; i < chunksPerSecond; ++i) COggVStm(&system).Decode(32768, 1, chunk.data());
    benchmark::DoNotOptimize(chunk.data());
  }
  CloseOggSlot(1);
  state.counters["audio_s_per_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeOneSecond)->Arg(100000)->Arg(300)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
