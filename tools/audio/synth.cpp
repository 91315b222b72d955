// Score rendering: notes placed on the sample grid, mixed, echoed and normalised.
#include "tools/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "tools/audio/score.h"

namespace tesvi::audio {
namespace {

// Frames rendered past the end of the first repetition's end, for the loop's fine placement.
constexpr int kTailFrames = kSampleRate / 2;

struct PlacedNote {
  ScoreNote note;
  int startFrame;
  int soundingFrames;
  uint32_t seed;
};

// The same note of the same voice gets the same noise, so it sounds the same every time it
// comes back (and can be rendered once).
uint32_t NoteSeed(size_t voice, const ScoreNote& note, int soundingFrames) {
  return static_cast<uint32_t>(voice * 7919u + static_cast<uint32_t>(note.midiKey) * 104729u +
                               static_cast<uint32_t>(soundingFrames) * 31u + 1u);
}

// Renders each distinct short note of a track once; tunes repeat most of their notes.
class NoteCache {
 public:
  const std::vector<double>& Get(const VoiceSpec& voice, const PlacedNote& placed) {
    const double amplitude = voice.gain * placed.note.loudness / 15.0;
    const Key key{static_cast<int>(voice.instrument), placed.note.midiKey, placed.soundingFrames,
                  placed.note.loudness, voice.gain, placed.seed};
    if (const auto found = notes_.find(key); found != notes_.end()) return found->second;
    std::vector<double> samples = RenderNote(voice.instrument, placed.note.midiKey,
                                             placed.soundingFrames, amplitude, placed.seed);
    if (samples.size() > kLongestKept) {
      uncached_ = std::move(samples);
      return uncached_;
    }
    return notes_.emplace(key, std::move(samples)).first->second;
  }

 private:
  static constexpr size_t kLongestKept = kSampleRate * 3 / 2;
  using Key = std::tuple<int, int, int, int, double, uint32_t>;
  std::map<Key, std::vector<double>> notes_;
  std::vector<double> uncached_;
};

void MixNote(const VoiceSpec& voice, const PlacedNote& placed, NoteCache& cache,
             std::vector<double>& dry, std::vector<double>& echoBus) {
  const std::vector<double>& samples = cache.Get(voice, placed);
  // Constant-power pan.
  const double angle = (std::clamp(voice.pan, -1.0, 1.0) + 1.0) * 0.25 * 3.14159265358979;
  const double left = std::cos(angle);
  const double right = std::sin(angle);
  const size_t frames = dry.size() / 2;
  const size_t start = static_cast<size_t>(placed.startFrame);
  const size_t count = start < frames ? std::min(samples.size(), frames - start) : 0;
  double* out = dry.data() + 2 * start;
  for (size_t i = 0; i < count; ++i) {
    out[2 * i] += samples[i] * left;
    out[2 * i + 1] += samples[i] * right;
  }
  if (voice.echo > 0.0) {
    double* send = echoBus.data() + 2 * start;
    for (size_t i = 0; i < count; ++i) {
      send[2 * i] += samples[i] * left * voice.echo;
      send[2 * i + 1] += samples[i] * right * voice.echo;
    }
  }
}

// Frames a rendered note lasts, release and drum tails included.
int RenderedFrames(const VoiceSpec& voice, const PlacedNote& placed) {
  if (voice.instrument == Instrument::kDrums) return kSampleRate * 13 / 10;
  return placed.soundingFrames + ReleaseFrames(voice.instrument);
}

}  // namespace

void RemoveDc(std::vector<double>& stereo) {
  // One-pole high-pass near 20 Hz per channel. Its memory fades within milliseconds, so the
  // looped part stays periodic.
  const double keep = 1.0 - 2.0 * 3.14159265358979 * 20.0 / kSampleRate;
  for (size_t channel = 0; channel < 2; ++channel) {
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (size_t i = channel; i < stereo.size(); i += 2) {
      const double out = stereo[i] - previousIn + keep * previousOut;
      previousIn = stereo[i];
      previousOut = out;
      stereo[i] = out;
    }
  }
}

std::vector<int16_t> ToPcm(const std::vector<double>& stereo, double peak, double loudness) {
  double loudest = 0.0;
  double power = 0.0;
  for (double sample : stereo) {
    loudest = std::max(loudest, std::abs(sample));
    power += sample * sample;
  }
  std::vector<int16_t> pcm(stereo.size());
  if (loudest <= 0.0) return pcm;
  double gain = peak / loudest;
  if (loudness > 0.0) {
    // Short bursts would leave a peak-normalised sound faint: raise it towards the wanted
    // loudness and round off the few peaks that then pass the knee.
    const double rms = std::sqrt(power / static_cast<double>(stereo.size()));
    gain = std::max(gain, std::min(loudness / rms, 2.5 * peak / loudest));
  }
  const double knee = 0.75 * peak;
  for (size_t i = 0; i < stereo.size(); ++i) {
    double value = stereo[i] * gain;
    const double size = std::abs(value);
    if (size > knee) {
      value = std::copysign(knee + (peak - knee) * std::tanh((size - knee) / (peak - knee)), value);
    }
    const long scaled = std::lround(value * 32767.0);
    pcm[i] = static_cast<int16_t>(std::clamp(scaled, -32767L, 32767L));
  }
  return pcm;
}

RenderedMusic RenderTrack(const TrackSpec& track) {
  if (track.voices.empty() || track.beatsPerMinute <= 0.0) {
    throw std::invalid_argument("track without voices or tempo");
  }
  std::vector<ParsedVoice> parsed;
  for (const VoiceSpec& voice : track.voices) parsed.push_back(ParseVoice(voice.score));
  const int introTicks = parsed.front().introTicks;
  const int bodyTicks = parsed.front().bodyTicks;
  for (size_t v = 0; v < parsed.size(); ++v) {
    if (parsed[v].introTicks != introTicks || parsed[v].bodyTicks != bodyTicks) {
      throw std::invalid_argument("voice " + std::to_string(v) + " lasts " +
                                  std::to_string(parsed[v].introTicks) + "+" +
                                  std::to_string(parsed[v].bodyTicks) + " ticks, voice 0 " +
                                  std::to_string(introTicks) + "+" + std::to_string(bodyTicks));
    }
  }
  if (bodyTicks <= 0) throw std::invalid_argument("track with an empty loop");

  const double framesPerTick = kSampleRate * 60.0 / (track.beatsPerMinute * 48.0);
  auto toFrames = [framesPerTick](int ticks) {
    return static_cast<int>(std::lround(ticks * framesPerTick));
  };
  const int introFrames = toFrames(introTicks);
  const int loopFrames = toFrames(bodyTicks);
  // Echo taps: a dotted eighth and twice that, kept short.
  const int echoFrames = std::min(toFrames(36), kSampleRate * 2 / 5);

  // How far sound runs past the end of the intro or of one repetition of the body: the loop
  // starts that much (plus the echo) into the body, where the file has become periodic.
  int overhang = 0;
  std::vector<std::vector<PlacedNote>> introNotes(parsed.size());
  std::vector<std::vector<PlacedNote>> bodyNotes(parsed.size());
  for (size_t v = 0; v < parsed.size(); ++v) {
    for (size_t n = 0; n < parsed[v].intro.size(); ++n) {
      const ScoreNote& note = parsed[v].intro[n];
      PlacedNote placed{note, toFrames(note.startTick), toFrames(note.lengthTicks), 0};
      placed.seed = NoteSeed(v, note, placed.soundingFrames);
      introNotes[v].push_back(placed);
      overhang = std::max(overhang, placed.startFrame + RenderedFrames(track.voices[v], placed) -
                                        introFrames);
    }
    for (size_t n = 0; n < parsed[v].body.size(); ++n) {
      const ScoreNote& note = parsed[v].body[n];
      PlacedNote placed{note, toFrames(note.startTick), toFrames(note.lengthTicks), 0};
      placed.seed = NoteSeed(v, note, placed.soundingFrames);
      bodyNotes[v].push_back(placed);
      overhang = std::max(overhang, placed.startFrame + RenderedFrames(track.voices[v], placed) -
                                        loopFrames);
    }
  }
  const int settleFrames = std::max(overhang, 0) + 2 * echoFrames + kSampleRate / 20;
  const int loopStart = introFrames + settleFrames;
  const int totalFrames = loopStart + loopFrames + kTailFrames;

  std::vector<double> dry(static_cast<size_t>(totalFrames) * 2, 0.0);
  std::vector<double> echoBus(dry.size(), 0.0);
  NoteCache cache;
  for (size_t v = 0; v < parsed.size(); ++v) {
    for (const PlacedNote& placed : introNotes[v]) {
      MixNote(track.voices[v], placed, cache, dry, echoBus);
    }
    for (int offset = introFrames; offset < totalFrames; offset += loopFrames) {
      for (PlacedNote placed : bodyNotes[v]) {
        placed.startFrame += offset;
        if (placed.startFrame >= totalFrames) break;
        MixNote(track.voices[v], placed, cache, dry, echoBus);
      }
    }
  }
  // Ping-pong echo with two taps: finite, so the looped part stays exactly periodic.
  const size_t frames = static_cast<size_t>(totalFrames);
  const size_t tap1 = static_cast<size_t>(echoFrames);
  const size_t tap2 = 2 * tap1;
  for (size_t f = 0; f < frames; ++f) {
    if (f >= tap1) {
      dry[2 * f] += 0.32 * echoBus[2 * (f - tap1) + 1];
      dry[2 * f + 1] += 0.32 * echoBus[2 * (f - tap1)];
    }
    if (f >= tap2) {
      dry[2 * f] += 0.16 * echoBus[2 * (f - tap2)];
      dry[2 * f + 1] += 0.16 * echoBus[2 * (f - tap2) + 1];
    }
  }
  RemoveDc(dry);
  RenderedMusic result;
  result.stereo = ToPcm(dry, track.peak);
  result.loop = {static_cast<uint32_t>(loopStart), static_cast<uint32_t>(loopFrames)};
  return result;
}

RenderedMusic RenderSilence() {
  RenderedMusic result;
  const int loopFrames = kSampleRate;
  result.stereo.assign(static_cast<size_t>(loopFrames + kTailFrames) * 2, 0);
  result.loop = {0, static_cast<uint32_t>(loopFrames)};
  return result;
}

}  // namespace tesvi::audio
