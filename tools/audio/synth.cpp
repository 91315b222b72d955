// Score rendering: notes placed on the sample grid, mixed, echoed and normalised.
#include "tools/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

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

uint32_t NoteSeed(size_t voice, size_t note, bool intro) {
  return static_cast<uint32_t>(voice * 7919u + note * 104729u + (intro ? 15485863u : 0u) + 1u);
}

void MixNote(const VoiceSpec& voice, const PlacedNote& placed, std::vector<double>& dry,
             std::vector<double>& echoBus) {
  const double amplitude = voice.gain * placed.note.loudness / 15.0;
  const std::vector<double> samples = RenderNote(voice.instrument, placed.note.midiKey,
                                                 placed.soundingFrames, amplitude, placed.seed);
  // Constant-power pan.
  const double angle = (std::clamp(voice.pan, -1.0, 1.0) + 1.0) * 0.25 * 3.14159265358979;
  const double left = std::cos(angle);
  const double right = std::sin(angle);
  const size_t frames = dry.size() / 2;
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t frame = static_cast<size_t>(placed.startFrame) + i;
    if (frame >= frames) break;
    dry[2 * frame] += samples[i] * left;
    dry[2 * frame + 1] += samples[i] * right;
    if (voice.echo > 0.0) {
      echoBus[2 * frame] += samples[i] * left * voice.echo;
      echoBus[2 * frame + 1] += samples[i] * right * voice.echo;
    }
  }
}

// Frames a rendered note lasts, release and drum tails included.
int RenderedFrames(const VoiceSpec& voice, const PlacedNote& placed) {
  if (voice.instrument == Instrument::kDrums) return kSampleRate * 13 / 10;
  return placed.soundingFrames + ReleaseFrames(voice.instrument);
}

}  // namespace

std::vector<int16_t> ToPcm(const std::vector<double>& stereo, double peak) {
  double loudest = 0.0;
  for (double sample : stereo) loudest = std::max(loudest, std::abs(sample));
  const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<int16_t> pcm(stereo.size());
  for (size_t i = 0; i < stereo.size(); ++i) {
    const long value = std::lround(stereo[i] * scale);
    pcm[i] = static_cast<int16_t>(std::clamp(value, -32767L, 32767L));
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
      PlacedNote placed{note, toFrames(note.startTick), toFrames(note.lengthTicks),
                        NoteSeed(v, n, true)};
      introNotes[v].push_back(placed);
      overhang = std::max(overhang, placed.startFrame + RenderedFrames(track.voices[v], placed) -
                                        introFrames);
    }
    for (size_t n = 0; n < parsed[v].body.size(); ++n) {
      const ScoreNote& note = parsed[v].body[n];
      PlacedNote placed{note, toFrames(note.startTick), toFrames(note.lengthTicks),
                        NoteSeed(v, n, false)};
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
  for (size_t v = 0; v < parsed.size(); ++v) {
    for (const PlacedNote& placed : introNotes[v]) MixNote(track.voices[v], placed, dry, echoBus);
    for (int offset = introFrames; offset < totalFrames; offset += loopFrames) {
      for (PlacedNote placed : bodyNotes[v]) {
        placed.startFrame += offset;
        if (placed.startFrame >= totalFrames) break;
        MixNote(track.voices[v], placed, dry, echoBus);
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
