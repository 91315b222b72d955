// Effects 0..31, each built from a few layers: tone glides, noise bursts and short scores.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/audio/audio_maker.h"
#include "tools/audio/instruments.h"
#include "tools/audio/score.h"
#include "tools/audio/synth.h"

namespace tesvi::audio {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Wave { kSine, kSquare, kTriangle, kSaw };

// A mono effect being assembled.
class EffectMix {
 public:
  explicit EffectMix(uint32_t seed) : noiseState_(seed * 747796405u + 2891336453u) {}

  // A tone gliding exponentially from `fromHz` to `toHz`, with a short attack and an
  // exponential decay (`decayPerSecond`), starting at `at` seconds.
  void Glide(double at, double seconds, Wave wave, double fromHz, double toHz, double amplitude,
             double decayPerSecond, double attack = 0.003) {
    const int start = Frame(at);
    const int count = Frame(seconds);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
      const double t = i / kRate;
      const double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
      phase += hz / kRate;
      phase -= std::floor(phase);
      double value = 0.0;
      switch (wave) {
        case Wave::kSine: value = std::sin(kTwoPi * phase); break;
        case Wave::kSquare: value = phase < 0.5 ? 0.6 : -0.6; break;  // no offset at half duty
        case Wave::kTriangle: value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
        case Wave::kSaw: value = 0.6 * (2.0 * phase - 1.0); break;
      }
      Add(start + i, value * amplitude * Shape(t, seconds, attack, decayPerSecond));
    }
  }

  // Noise through a low-pass whose cutoff glides from `fromHz` to `toHz`; `highPass` keeps
  // only the hiss above it.
  void Noise(double at, double seconds, double fromHz, double toHz, double amplitude,
             double decayPerSecond, double attack = 0.002, bool highPass = false) {
    const int start = Frame(at);
    const int count = Frame(seconds);
    double low = 0.0;
    double previous = 0.0;
    for (int i = 0; i < count; ++i) {
      const double t = i / kRate;
      const double cutoff = fromHz * std::pow(toHz / fromHz, t / seconds);
      low += (1.0 - std::exp(-kTwoPi * cutoff / kRate)) * (NextNoise() - low);
      double value = low;
      if (highPass) {
        value = low - previous;
        previous = low;
        value *= 3.0;
      }
      Add(start + i, value * amplitude * Shape(t, seconds, attack, decayPerSecond));
    }
  }

  // A short score on one instrument at `beatsPerMinute`, from `at` seconds.
  void Score(double at, Instrument instrument, double beatsPerMinute, const char* score,
             double amplitude) {
    const ParsedVoice voice = ParseVoice(score);
    const double framesPerTick = kRate * 60.0 / (beatsPerMinute * 48.0);
    uint32_t seed = 1;
    for (const ScoreNote& note : voice.body) {
      const int start = Frame(at) + static_cast<int>(std::lround(note.startTick * framesPerTick));
      const int held = static_cast<int>(std::lround(note.lengthTicks * framesPerTick));
      const std::vector<double> samples =
          RenderNote(instrument, note.midiKey, held, amplitude * note.loudness / 15.0, seed++);
      for (size_t i = 0; i < samples.size(); ++i) Add(start + static_cast<int>(i), samples[i]);
    }
  }

  std::vector<int16_t> Finish(double peak, double loudness, double stereoWidth) const {
    // A touch of width: the right channel lags a little.
    const int lag = static_cast<int>(stereoWidth * 0.012 * kRate);
    size_t frames = std::min(samples_.size() + static_cast<size_t>(lag),
                             static_cast<size_t>(kMaxEffectFrames));
    std::vector<double> stereo(frames * 2, 0.0);
    for (size_t f = 0; f < frames; ++f) {
      const double here = f < samples_.size() ? samples_[f] : 0.0;
      const size_t lagged = f >= static_cast<size_t>(lag) ? f - static_cast<size_t>(lag) : samples_.size();
      const double late = lagged < samples_.size() ? samples_[lagged] : 0.0;
      stereo[2 * f] = here;
      stereo[2 * f + 1] = 0.7 * here + 0.3 * late;
    }
    // A short fade at the very end so a cut never clicks.
    const size_t fade = std::min<size_t>(frames, 256);
    for (size_t i = 0; i < fade; ++i) {
      const double gain = static_cast<double>(i) / static_cast<double>(fade);
      stereo[2 * (frames - 1 - i)] *= gain;
      stereo[2 * (frames - 1 - i) + 1] *= gain;
    }
    RemoveDc(stereo);
    return ToPcm(stereo, peak, loudness);
  }

 private:
  static int Frame(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

  static double Shape(double t, double seconds, double attack, double decayPerSecond) {
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double tail = std::min(1.0, (seconds - t) / 0.01);  // no click at the end
    return rise * std::exp(-decayPerSecond * t) * std::max(tail, 0.0);
  }

  void Add(int frame, double value) {
    if (frame < 0 || frame >= kMaxEffectFrames) return;
    const size_t index = static_cast<size_t>(frame);
    if (samples_.size() <= index) samples_.resize(index + 1, 0.0);
    samples_[index] += value;
  }

  double NextNoise() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
  }

  uint32_t noiseState_;
  std::vector<double> samples_;
};

std::vector<int16_t> Build(int number) {
  EffectMix mix(static_cast<uint32_t>(number + 1));
  double peak = 0.8;
  double loudness = 0.16;
  double width = 0.5;
  switch (number) {
    case 0:  // menu cursor and confirm: a bright double blip
      mix.Glide(0.0, 0.035, Wave::kSquare, 1320.0, 1320.0, 0.5, 10.0);
      mix.Glide(0.035, 0.06, Wave::kSquare, 1760.0, 1760.0, 0.45, 30.0);
      peak = 0.42;
      loudness = 0.0;
      break;
    case 1:  // resting at the inn: a soft bell lullaby
      mix.Score(0.0, Instrument::kBell, 150.0, "v12 l8 o5 c e g o6 c4 o5 g e o6 c2", 0.8);
      mix.Score(0.0, Instrument::kStrings, 150.0, "v9 o4 e2 f4 g4 e2", 0.35);
      break;
    case 2:  // cancel: a falling blip
      mix.Glide(0.0, 0.09, Wave::kSquare, 990.0, 520.0, 0.5, 12.0);
      peak = 0.5;
      break;
    case 3:  // buzzer: not allowed
      mix.Glide(0.0, 0.12, Wave::kSquare, 120.0, 110.0, 0.7, 2.0);
      mix.Glide(0.16, 0.16, Wave::kSquare, 120.0, 110.0, 0.7, 2.0);
      peak = 0.55;
      break;
    case 4:  // a physical hit: a smack and a thump
      mix.Noise(0.0, 0.16, 5000.0, 800.0, 1.0, 22.0);
      mix.Glide(0.0, 0.14, Wave::kSine, 180.0, 60.0, 0.9, 18.0);
      break;
    case 5:  // fire: a roaring burst with crackles
      mix.Noise(0.0, 1.1, 400.0, 2500.0, 0.9, 2.2, 0.05);
      for (int i = 0; i < 9; ++i) mix.Noise(0.08 + i * 0.11, 0.03, 6000.0, 3000.0, 0.5, 60.0, 0.0005, true);
      mix.Glide(0.0, 0.9, Wave::kSaw, 90.0, 60.0, 0.3, 2.5, 0.04);
      break;
    case 6:  // ice: falling crystal chimes
      mix.Score(0.0, Instrument::kBell, 300.0, "v12 l16 o7 e c o6 b g e c o5 b g", 0.7);
      mix.Noise(0.0, 0.9, 9000.0, 6000.0, 0.25, 3.0, 0.02, true);
      break;
    case 7:  // thunder: a crack and a rolling rumble
      mix.Noise(0.0, 0.08, 12000.0, 5000.0, 0.45, 25.0, 0.0005, true);
      mix.Noise(0.03, 1.5, 900.0, 150.0, 1.0, 2.0, 0.01);
      mix.Glide(0.0, 0.5, Wave::kSaw, 70.0, 40.0, 0.4, 5.0);
      break;
    case 8:  // wind: a sweeping gust
      mix.Noise(0.0, 1.3, 300.0, 4000.0, 0.9, 1.2, 0.25);
      mix.Noise(0.3, 1.0, 4000.0, 600.0, 0.6, 2.0, 0.2);
      width = 1.0;
      break;
    case 9:  // earth: a deep rumble and falling rocks
      mix.Noise(0.0, 1.3, 250.0, 120.0, 1.0, 1.6, 0.03);
      for (int i = 0; i < 5; ++i) mix.Glide(0.05 + i * 0.2, 0.2, Wave::kSine, 140.0 - i * 12, 50.0, 0.7, 14.0);
      break;
    case 10:  // water: bubbles and a splash
      for (int i = 0; i < 12; ++i) {
        const double hz = 500.0 + ((i * 37) % 11) * 90.0;
        mix.Glide(i * 0.06, 0.07, Wave::kSine, hz, hz * 2.2, 0.5, 25.0, 0.002);
      }
      mix.Noise(0.0, 0.8, 3000.0, 1200.0, 0.4, 4.0, 0.01);
      break;
    case 11:  // darkness: a low falling wail
      mix.Glide(0.0, 1.3, Wave::kSaw, 220.0, 70.0, 0.6, 1.5, 0.1);
      mix.Glide(0.0, 1.3, Wave::kSaw, 226.0, 72.0, 0.5, 1.5, 0.1);
      break;
    case 12:  // poison: a sickly wobble
      for (int i = 0; i < 6; ++i) mix.Glide(i * 0.12, 0.14, Wave::kTriangle, 300.0, 180.0, 0.6, 8.0);
      break;
    case 13:  // light: a bright rising shimmer
      mix.Score(0.0, Instrument::kBell, 360.0, "v12 l16 o5 c e g o6 c e g o7 c4", 0.6);
      mix.Glide(0.0, 1.2, Wave::kTriangle, 600.0, 2400.0, 0.3, 2.0, 0.2);
      mix.Noise(0.2, 1.0, 10000.0, 10000.0, 0.2, 2.5, 0.2, true);
      break;
    case 14:  // healing: a gentle rising arpeggio
      mix.Score(0.0, Instrument::kBell, 240.0, "v11 l16 o5 c g o6 c e g o7 c4.", 0.55);
      mix.Score(0.0, Instrument::kStrings, 240.0, "v9 o5 c1", 0.3);
      break;
    case 15:  // an item: a bright two-note chime
      mix.Score(0.0, Instrument::kBell, 300.0, "v13 l16 o6 e o7 c4", 0.7);
      break;
    case 16:  // a cure: a sparkling upward sweep
      mix.Glide(0.0, 0.7, Wave::kTriangle, 400.0, 3200.0, 0.5, 2.5, 0.01);
      mix.Score(0.25, Instrument::kBell, 300.0, "v11 l16 o6 g o7 c e4", 0.45);
      break;
    case 17:  // a level gained: a little fanfare
      mix.Score(0.0, Instrument::kPulse50, 200.0, "v13 l16 o5 c e g o6 c8 o5 g16 o6 c2", 0.55);
      mix.Score(0.0, Instrument::kPulse25, 200.0, "v10 l16 o4 g o5 c e g8 e16 g2", 0.35);
      break;
    case 18:  // a door: a creak, then the thud of it closing
      mix.Glide(0.0, 0.35, Wave::kSaw, 180.0, 260.0, 0.25, 2.0, 0.05);
      mix.Noise(0.35, 0.25, 700.0, 200.0, 1.0, 14.0);
      mix.Glide(0.35, 0.2, Wave::kSine, 110.0, 60.0, 0.8, 15.0);
      break;
    case 19:  // a chest: the lid's click and a sparkle
      mix.Noise(0.0, 0.05, 4000.0, 2000.0, 0.8, 40.0);
      mix.Glide(0.0, 0.12, Wave::kSine, 300.0, 200.0, 0.5, 20.0);
      mix.Score(0.12, Instrument::kBell, 280.0, "v12 l16 o6 c e g o7 c4", 0.5);
      break;
    case 20:  // a bump against a wall
      mix.Glide(0.0, 0.1, Wave::kSine, 120.0, 70.0, 0.9, 25.0);
      mix.Noise(0.0, 0.05, 1500.0, 500.0, 0.5, 40.0);
      break;
    case 21:  // running away: quick falling steps
      for (int i = 0; i < 5; ++i) mix.Glide(i * 0.07, 0.06, Wave::kSquare, 900.0 - i * 120.0, 700.0 - i * 110.0, 0.4, 15.0);
      mix.Noise(0.0, 0.45, 2000.0, 6000.0, 0.3, 4.0, 0.05);
      break;
    case 22:  // a critical hit: a heavier smack with a ring
      mix.Noise(0.0, 0.25, 8000.0, 600.0, 1.0, 14.0);
      mix.Glide(0.0, 0.25, Wave::kSine, 220.0, 50.0, 1.0, 10.0);
      mix.Glide(0.02, 0.5, Wave::kTriangle, 1500.0, 1400.0, 0.25, 8.0);
      break;
    case 23:  // a miss: a swish through the air
      mix.Noise(0.0, 0.22, 1200.0, 7000.0, 0.7, 6.0, 0.06, true);
      break;
    case 24:  // an enemy defeated: a falling dissolve
      mix.Glide(0.0, 0.6, Wave::kSquare, 800.0, 90.0, 0.5, 3.0);
      mix.Noise(0.0, 0.7, 5000.0, 300.0, 0.6, 3.5, 0.01);
      break;
    case 25:  // the game saved: a calm two-note chime
      mix.Score(0.0, Instrument::kEPiano, 150.0, "v12 l8 o5 g o6 d2", 0.7);
      break;
    case 26:  // gold paid or received
      mix.Glide(0.0, 0.06, Wave::kSquare, 1976.0, 1976.0, 0.4, 10.0);
      mix.Glide(0.06, 0.35, Wave::kSquare, 2637.0, 2637.0, 0.4, 9.0);
      peak = 0.5;
      break;
    case 27:  // a status raised
      mix.Score(0.0, Instrument::kPulse25, 300.0, "v12 l16 o5 c e g o6 c4", 0.55);
      break;
    case 28:  // a status lowered
      mix.Score(0.0, Instrument::kPulse25, 300.0, "v12 l16 o6 c o5 g e c4", 0.55);
      break;
    case 29:  // an explosion
      mix.Noise(0.0, 1.6, 3000.0, 150.0, 1.0, 2.4, 0.003);
      mix.Glide(0.0, 0.6, Wave::kSine, 90.0, 35.0, 1.0, 5.0);
      break;
    case 30:  // stairs or a warp: a rising sweep
      mix.Glide(0.0, 0.8, Wave::kTriangle, 200.0, 1600.0, 0.6, 1.5, 0.02);
      mix.Glide(0.0, 0.8, Wave::kTriangle, 300.0, 2400.0, 0.3, 1.5, 0.02);
      break;
    case 31:  // someone joins the party
      mix.Score(0.0, Instrument::kPulse50, 180.0, "v12 l16 o5 g8 g o6 c8 d8 e2", 0.5);
      mix.Score(0.0, Instrument::kTriangle, 180.0, "v12 l16 o4 c8 c c8 g8 c2", 0.6);
      break;
    default: return {};
  }
  return mix.Finish(peak, loudness, width);
}

}  // namespace

std::vector<int16_t> RenderEffect(int number) {
  if (number < 0 || number >= kEffectCount) return {};
  return Build(number);
}

}  // namespace tesvi::audio
