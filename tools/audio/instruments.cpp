// Oscillators, envelopes and the instruments built from them.
#include "tools/audio/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/audio_maker.h"

namespace tesvi::audio {
namespace {

// Turns one note into a buffer of mono samples. RenderNote sends drums and plucked strings to
// renderers of their own and runs the rest through one loop, where an oscillator or FM pair makes
// a raw sample that is scaled by an envelope level and the amplitude. Oscillators work on phases
// counted in turns, with 1.0 a whole cycle, and a phase moves on by frequency over sample rate
// each frame. The small stepper classes hold per-note state and hand out one value per call, so
// they must be called once a frame to keep time. Randomness comes from the seed alone, so equal
// arguments give equal samples.
constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// sin(2 pi turns) from a table with linear interpolation: the synthesizer's hot spot.
double SineTurns(double turns) {
  static constexpr int kSize = 4096;
  // Built on the first call; C++ guarantees a function static is initialised once even if several
  // threads arrive together. The extra entry at kSize lets the last cell interpolate without
  // wrapping.
  static const std::vector<double> table = [] {
    std::vector<double> values(kSize + 1);
    for (int i = 0; i <= kSize; ++i) values[static_cast<size_t>(i)] = std::sin(kTwoPi * i / kSize);
    return values;
  }();
  const double wrapped = turns - std::floor(turns);
  const double position = wrapped * kSize;
  // For a tiny negative input the subtraction can round up to exactly 1.0, giving position 4096.
  // The cap then picks cell 4095 with fraction 1, which reads the last entry and stays inside the
  // table.
  const int index = std::min(static_cast<int>(position), kSize - 1);
  const double fraction = position - index;
  const double low = table[static_cast<size_t>(index)];
  return low + (table[static_cast<size_t>(index) + 1] - low) * fraction;
}

// Equal temperament: key 69 gives 440 Hz and each 12 keys double it, so 81 gives 880 and 57 gives
// 220.
double KeyFrequency(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

// A small deterministic noise source (xorshift32), values in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    // Xorshift maps zero to zero, so a zero state would give a constant -1 instead of noise.
    if (state_ == 0) state_ = 1;
  }
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Band-limiting correction for a step at phase 0 (polyBLEP).
double PolyBlep(double t, double dt) {
  // t is the phase in [0, 1) and dt the phase step per frame. Only the frame on each side of the
  // step is changed: the result runs from -1 at t = 0 up to 0 at t = dt, and from 0 at 1 - dt up
  // to 1 just before the wrap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The raw ramp drops from 1 to -1 at the wrap. The correction brings both sides to 0 there, so the
// jump is spread over two frames and aliases less.
double Saw(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

double Pulse(double phase, double dt, double duty) {
  // Centred: a narrow pulse would otherwise carry a constant offset.
  double value = (phase < duty ? 1.0 : -1.0) + 1.0 - 2.0 * duty;
  value += PolyBlep(phase, dt);
  // Moves the falling edge to phase 0, where PolyBlep expects a step; at phase == duty this gives
  // 1.0, which wraps to 0. The correction is subtracted because this edge goes down. With duty
  // 0.25 the centred levels are 1.5 and -0.5, which average to zero over a cycle.
  double shifted = phase + 1.0 - duty;
  if (shifted >= 1.0) shifted -= 1.0;
  value -= PolyBlep(shifted, dt);
  return value;
}

// Rises from -1 to 1 at half a turn and falls back. The wave has no jump, only corners, so it
// takes no PolyBlep correction.
double Triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

struct Envelope {
  double attack;   // seconds to full level
  double decay;    // seconds from full level towards the sustain level
  double sustain;  // level held while the note is down
  double release;  // seconds to silence after the note ends
};

// Steps an envelope frame by frame for a note held for `held` frames.
class EnvelopeRunner {
 public:
  // The attack lasts at least one frame and the decay has a lower limit, so neither divides by
  // zero. Decay is a time constant: after env.decay seconds about 37% of the distance to the
  // sustain level is left. The release step brings fall_ to exp(-5), about 0.007, at the end of
  // the release.
  EnvelopeRunner(const Envelope& env, int held)
      : env_(env),
        held_(held),
        attackFrames_(std::max(1.0, env.attack * kRate)),
        decayStep_(std::exp(-1.0 / (std::max(env.decay, 1e-4) * kRate))),
        releaseFrames_(static_cast<int>(std::ceil(env.release * kRate))),
        releaseStep_(std::exp(-5.0 / (env.release * kRate))) {}

  double Next() {
    double level = 0.0;
    if (frame_ < held_) {
      level = HeldLevel();
    } else {
      // Captures the level the note had reached, so a note let go during its attack falls from
      // there and doesn't jump to full level first. This must happen before the release branch
      // below reads atRelease_.
      if (frame_ == held_) atRelease_ = HeldLevel();
      const int since = frame_ - held_;
      if (since < releaseFrames_) {
        // Exponential fall, forced to reach zero exactly at the release's end.
        const double floorLevel = std::exp(-5.0);
        // Rescales fall_ from the range exp(-5)..1 to 0..1; the first release frame therefore
        // equals atRelease_ and the tail ends without a step.
        level = atRelease_ * (fall_ - floorLevel) / (1.0 - floorLevel);
        fall_ *= releaseStep_;
      }
    }
    ++frame_;
    return std::max(level, 0.0);
  }

 private:
  // Changes decay_ once the attack is over, so it may run at most once a frame. Next calls it for
  // held frames and for the first release frame, never twice in one call.
  double HeldLevel() {
    if (frame_ < attackFrames_) return frame_ / attackFrames_;
    const double level = env_.sustain + (1.0 - env_.sustain) * decay_;
    decay_ *= decayStep_;
    return level;
  }

  Envelope env_;
  int held_;
  double attackFrames_;
  double decayStep_;
  int releaseFrames_;
  double releaseStep_;
  int frame_ = 0;
  double decay_ = 1.0;
  double fall_ = 1.0;
  double atRelease_ = 0.0;
};

// A value falling exponentially from 1 at `perSecond`, stepped once a frame.
class Decay {
 public:
  // The first value is exactly 1. With perSecond 14 the value has dropped to about 37% after 1/14
  // second.
  explicit Decay(double perSecond) : step_(std::exp(-perSecond / kRate)) {}
  double Next() {
    const double value = value_;
    value_ *= step_;
    return value;
  }

 private:
  double step_;
  double value_ = 1.0;
};

// Vibrato as a pitch factor, fading in after the note's first quarter second; the sine is
// stepped by rotation.
class Vibrato {
 public:
  explicit Vibrato(double depth) : depth_(depth) {}
  double Next() {
    const double t = frame_ / kRate;
    // Zero until 0.25 s, half depth at 0.4 s and full depth from 0.55 s.
    const double fadeIn = std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    const double value = 1.0 + depth_ * fadeIn * sine_;
    // Turns the (cosine, sine) pair by one frame of a 5.5 Hz cycle, which avoids a sin call per
    // frame. nextSine is kept apart because the cosine line still needs the old sine.
    const double nextSine = sine_ * kCos + cosine_ * kSin;
    cosine_ = cosine_ * kCos - sine_ * kSin;
    sine_ = nextSine;
    ++frame_;
    return value;
  }

 private:
  static inline const double kCos = std::cos(kTwoPi * 5.5 / kRate);
  static inline const double kSin = std::sin(kTwoPi * 5.5 / kRate);
  double depth_;
  int frame_ = 0;
  double sine_ = 0.0;
  double cosine_ = 1.0;
};

// For kPluck and kDrums only the release is read, through ReleaseFrames, since RenderNote hands
// them over before it builds an envelope. The bell's sustain of 0 makes it die away even while
// held.
Envelope EnvelopeOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::kPulse50:
    case Instrument::kPulse25:
    case Instrument::kPulse12: return {0.004, 0.25, 0.65, 0.08};
    case Instrument::kTriangle: return {0.004, 0.3, 0.8, 0.06};
    case Instrument::kStrings: return {0.18, 0.6, 0.8, 0.45};
    case Instrument::kFlute: return {0.05, 0.3, 0.85, 0.12};
    case Instrument::kBell: return {0.002, 0.9, 0.0, 0.45};
    case Instrument::kEPiano: return {0.003, 1.2, 0.15, 0.25};
    case Instrument::kFmBass: return {0.003, 0.25, 0.6, 0.06};
    case Instrument::kPluck: return {0.001, 10.0, 1.0, 0.12};
    case Instrument::kBrass: return {0.04, 0.3, 0.8, 0.12};
    case Instrument::kOrgan: return {0.01, 0.2, 0.9, 0.1};
    case Instrument::kDrums: return {0.0005, 10.0, 1.0, 0.01};
  }
  return {0.01, 0.2, 0.8, 0.1};
}

// One-pole low-pass filter.
class LowPass {
 public:
  // Leaves state_ alone, so the cutoff can move during a note without a click. Until the first
  // call the coefficient is 1 and Step returns its input unchanged.
  void SetCutoff(double hz) { coefficient_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }
  double Step(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
  }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

// The length of a drum is fixed by its kind, not by the note's held time. Phases are left to grow
// here because SineTurns wraps its own argument.
std::vector<double> RenderDrum(int midiKey, double amplitude, uint32_t seed) {
  Noise noise(seed);
  // Takes the key's place in the octave, so 36 and 48 are both the kick. The second modulo keeps
  // negative keys in range: -1 gives 11.
  const int kind = ((midiKey % 12) + 12) % 12;
  auto frames = [](double seconds) { return static_cast<int>(seconds * kRate); };
  std::vector<double> out;
  LowPass hiss;
  double phase = 0.0;
  double previousNoise = 0.0;
  switch (kind) {
    case 0: {  // kick: a falling sine thump
      out.resize(frames(0.32));
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Pitch drops from 155 Hz towards 45 Hz. The phase is summed frame by frame, since
        // multiplying time by a changing frequency would bend the pitch wrongly.
        const double hz = 45.0 + 110.0 * std::exp(-t * 28.0);
        phase += hz / kRate;
        out[i] = SineTurns(phase) * std::exp(-t * 11.0) * 1.1;
      }
      break;
    }
    case 1:  // clap: noise bursts
    case 2: {  // snare: noise and a short tone
      out.resize(frames(0.22));
      hiss.SetCutoff(kind == 1 ? 3500.0 : 6000.0);
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 185.0 / kRate;
        const double body = kind == 2 ? 0.5 * SineTurns(phase) * std::exp(-t * 30.0) : 0.0;
        double burst = std::exp(-t * (kind == 1 ? 22.0 : 18.0));
        // Cuts the first 30 ms into nine slots of 1/300 second, alternately full and 0.3, which is
        // heard as several quick claps before the plain decay.
        if (kind == 1 && t < 0.03) burst *= (static_cast<int>(t * 300.0) % 2 == 0) ? 1.0 : 0.3;
        out[i] = (body + 0.7 * hiss.Step(noise.Next()) * burst) * 0.9;
      }
      break;
    }
    case 4:  // closed hat
    case 5: {  // open hat
      out.resize(frames(kind == 4 ? 0.06 : 0.3));
      const double rate = kind == 4 ? 70.0 : 12.0;
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.Next();
        const double high = n - previousNoise;  // crude high-pass: differences of white noise
        previousNoise = n;
        out[i] = 0.35 * high * std::exp(-t * rate);
      }
      break;
    }
    case 7:  // low tom
    case 9: {  // high tom
      out.resize(frames(0.3));
      const double base = kind == 7 ? 95.0 : 150.0;
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (base + base * 0.6 * std::exp(-t * 20.0)) / kRate;
        out[i] = 0.8 * SineTurns(phase) * std::exp(-t * 9.0);
      }
      break;
    }
    case 11: {  // crash
      out.resize(frames(1.2));
      hiss.SetCutoff(9000.0);
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = hiss.Step(noise.Next());
        // The low-pass followed by a difference leaves a band: the filter trims the top and the
        // difference removes the lows.
        const double high = n - previousNoise;
        previousNoise = n;
        out[i] = 0.6 * high * std::exp(-t * 3.2);
      }
      break;
    }
    default: {  // a rim click for keys without a drum
      out.resize(frames(0.04));
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 1700.0 / kRate;
        out[i] = 0.4 * SineTurns(phase) * std::exp(-t * 120.0);
      }
      break;
    }
  }
  for (double& sample : out) sample *= amplitude;
  return out;
}

std::vector<double> RenderPluck(int midiKey, int soundingFrames, double amplitude, uint32_t seed) {
  const double hz = KeyFrequency(midiKey);
  // The string's loop delays by its line, half a frame in the averaging filter and a
  // fraction in an all-pass, which together make exactly one period: the pitch stays true.
  const double loopDelay = kRate / hz - 0.5;
  // Subtracting 0.1 keeps the fraction between 0.1 and 1.1. A fraction near 0 would put the
  // all-pass coefficient near 1, where the filter rings for a long time. A loop delay of 100.5
  // gives period 100, fraction 0.5 and coefficient 1/3. The minimum of 2 keeps the line from being
  // empty at extreme keys.
  const int period = std::max(2, static_cast<int>(std::floor(loopDelay - 0.1)));
  const double fraction = loopDelay - period;
  const double allPass = (1.0 - fraction) / (1.0 + fraction);
  Noise noise(seed);
  std::vector<double> line(static_cast<size_t>(period));
  // A softened noise burst as the pluck.
  double smooth = 0.0;
  for (double& value : line) {
    smooth = 0.5 * smooth + 0.5 * noise.Next();
    value = smooth;
  }
  const int releaseFrames = ReleaseFrames(Instrument::kPluck);
  std::vector<double> out(static_cast<size_t>(soundingFrames + releaseFrames));
  // Higher strings die away faster; a released string is damped quickly.
  const double sustainLoss = std::clamp(0.9965 + (220.0 - hz) * 0.000004, 0.990, 0.9985);
  size_t index = 0;
  double previous = 0.0;
  double allPassIn = 0.0;
  double allPassOut = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double current = line[index];
    const double loss = static_cast<int>(i) < soundingFrames ? sustainLoss : 0.97;
    // Averaging neighbouring samples weakens high frequencies on each trip, so the tone grows
    // duller as it fades, like a real string.
    const double averaged = loss * 0.5 * (current + previous);
    previous = current;
    // First-order all-pass: it delays by the fraction of a frame without changing the level of any
    // frequency, so it tunes the loop and leaves the decay to the loss.
    const double delayed = allPass * averaged + allPassIn - allPass * allPassOut;
    allPassIn = averaged;
    allPassOut = delayed;
    // The slot is read before it is overwritten, which makes the line delay by exactly its length.
    line[index] = delayed;
    index = (index + 1) % line.size();
    // The noise burst can begin at any level, so the first 40 frames ramp up to avoid a click.
    const double attackRamp = std::min(1.0, static_cast<double>(i) / 40.0);
    double fade = 1.0;
    if (static_cast<int>(i) >= soundingFrames) {
      // Falls in a straight line from 1 to 1/releaseFrames on the last frame, because the damped
      // string alone may not have reached silence by then.
      fade = 1.0 - static_cast<double>(static_cast<int>(i) - soundingFrames) / releaseFrames;
    }
    out[i] = 1.6 * current * amplitude * attackRamp * fade;
  }
  return out;
}

}  // namespace

// Rounds the same way as EnvelopeRunner does for its own release. The two must agree, or the
// buffer would cut the tail short or end in extra silence.
int ReleaseFrames(Instrument instrument) {
  return static_cast<int>(std::ceil(EnvelopeOf(instrument).release * kRate));
}

std::vector<double> RenderNote(Instrument instrument, int midiKey, int soundingFrames,
                               double amplitude, uint32_t seed) {
  if (instrument == Instrument::kDrums) return RenderDrum(midiKey, amplitude, seed);
  if (instrument == Instrument::kPluck) return RenderPluck(midiKey, soundingFrames, amplitude, seed);

  const Envelope env = EnvelopeOf(instrument);
  const int total = soundingFrames + ReleaseFrames(instrument);
  std::vector<double> out(static_cast<size_t>(std::max(total, 0)));
  const double hz = KeyFrequency(midiKey);
  const double dt = hz / kRate;
  Noise noise(seed);
  LowPass filter;
  // Strings use all three as detuned voices, brass uses two, and the electric piano keeps its tine
  // in the second.
  double phases[3] = {0.0, 0.0, 0.0};
  double modulatorPhase = 0.0;

  switch (instrument) {
    case Instrument::kPulse50:
    case Instrument::kPulse25:
    case Instrument::kPulse12: filter.SetCutoff(5500.0); break;
    case Instrument::kStrings: filter.SetCutoff(2400.0); break;
    case Instrument::kFlute: filter.SetCutoff(3000.0); break;
    default: break;
  }

  EnvelopeRunner envelope(env, soundingFrames);
  Vibrato vibrato(instrument == Instrument::kTriangle ? 0.002
                  : instrument == Instrument::kFlute  ? 0.005
                  : instrument == Instrument::kBrass  ? 0.003
                                                      : 0.004);
  // Fast and slow decays used by the FM instruments and the flute's breath.
  Decay fast(instrument == Instrument::kEPiano ? 6.0 : instrument == Instrument::kFmBass ? 14.0
             : instrument == Instrument::kFlute ? 12.0 : 3.0);
  Decay tineDecay(18.0);
  Decay brassDecay(3.0);
  for (int i = 0; i < total; ++i) {
    const double level = envelope.Next();
    const double t = i / kRate;
    double sample = 0.0;
    switch (instrument) {
      case Instrument::kPulse50:
      case Instrument::kPulse25:
      case Instrument::kPulse12: {
        const double duty = instrument == Instrument::kPulse50 ? 0.5
                            : instrument == Instrument::kPulse25 ? 0.25 : 0.125;
        // Vibrato moves on with each call, so its factor is taken once and shared. The same step
        // sets the width of the edge correction and advances the phase.
        const double step = dt * vibrato.Next();
        sample = 0.55 * filter.Step(Pulse(phases[0], step, duty));
        phases[0] += step;
        break;
      }
      case Instrument::kTriangle:
        sample = 0.9 * Triangle(phases[0]);
        phases[0] += dt * vibrato.Next();
        break;
      case Instrument::kStrings: {
        // At 440 Hz the voices sit at 440, about 441.8 and about 438.3, and their slow beating
        // gives the ensemble sound.
        static constexpr double kDetune[3] = {1.0, 1.0041, 0.9962};
        double sum = 0.0;
        for (int v = 0; v < 3; ++v) {
          const double step = dt * kDetune[v];
          sum += Saw(phases[v], step);
          phases[v] += step;
          if (phases[v] >= 1.0) phases[v] -= 1.0;
        }
        sample = 0.4 * filter.Step(sum);
        break;
      }
      case Instrument::kFlute: {
        const double step = dt * vibrato.Next();
        const double tone = SineTurns(phases[0]) + 0.18 * SineTurns(2.0 * phases[0]);
        // The breath starts at 1.4 times its base weight and settles to 0.4, so the puff is
        // strongest at the onset.
        const double breath = 0.06 * filter.Step(noise.Next()) * (0.4 + fast.Next());
        sample = 0.75 * tone + breath;
        phases[0] += step;
        break;
      }
      case Instrument::kBell: {
        const double index = 2.6 * fast.Next();
        const double modulator = SineTurns(modulatorPhase);
        // The modulation index is in radians, and dividing by two pi converts it to turns: 2.6
        // shifts the phase by up to 0.41 turn. As the index falls, the overtones fade and a purer
        // tone remains.
        sample = 0.7 * SineTurns(phases[0] + index * modulator / kTwoPi);
        phases[0] += dt;
        // The ratio 3.5 needs its own accumulator. Computing 3.5 times the wrapped carrier phase
        // would jump by half a turn at each wrap.
        modulatorPhase += dt * 3.5;
        break;
      }
      case Instrument::kEPiano: {
        const double index = 0.3 + 1.4 * fast.Next();
        const double modulator = SineTurns(modulatorPhase);
        const double tine = 0.12 * SineTurns(phases[1]) * tineDecay.Next();
        sample = 0.7 * SineTurns(phases[0] + index * modulator / kTwoPi) + tine;
        phases[0] += dt;
        phases[1] += dt * 14.0;
        modulatorPhase += dt;
        break;
      }
      case Instrument::kFmBass: {
        const double index = 0.9 + 1.6 * fast.Next();
        const double modulator = SineTurns(modulatorPhase);
        sample = 0.85 * SineTurns(phases[0] + index * modulator / kTwoPi);
        phases[0] += dt;
        modulatorPhase += dt;
        break;
      }
      case Instrument::kBrass: {
        const double swell = std::min(1.0, t / 0.08);
        const double brassFall = brassDecay.Next();
        // Frame 0 passes the test, so the cutoff is set before the filter first runs; after that
        // it is refreshed every 32 frames to save an exp call. It climbs from 700 Hz to about 3190
        // Hz at 0.08 s, then settles towards 2780 Hz. brassDecay is stepped outside the test so
        // that it keeps time.
        if (i % 32 == 0) filter.SetCutoff(700.0 + 2600.0 * swell * (0.8 + 0.2 * brassFall));
        const double step = dt * vibrato.Next();
        sample = 0.5 * filter.Step(Saw(phases[0], step) + 0.5 * Saw(phases[1], step * 1.003));
        phases[0] += step;
        phases[1] += step * 1.003;
        break;
      }
      case Instrument::kOrgan: {
        const double p = phases[0];
        // Whole multiples of a wrapped phase stay continuous, so one accumulator serves all four
        // partials. Their weights add up to 0.9.
        sample = 0.45 * SineTurns(p) + 0.25 * SineTurns(2.0 * p) + 0.12 * SineTurns(3.0 * p) +
                 0.08 * SineTurns(4.0 * p);
        phases[0] += dt;
        break;
      }
      default: break;
    }
    // Saw, Pulse and Triangle need phases in [0, 1), unlike SineTurns. Taking off the floor, not
    // just 1, also covers steps longer than a turn, which the tine at 14 times the pitch can reach
    // on high keys.
    for (double& phase : phases) {
      if (phase >= 1.0) phase -= std::floor(phase);
    }
    if (modulatorPhase >= 1.0) modulatorPhase -= std::floor(modulatorPhase);
    out[static_cast<size_t>(i)] = sample * level * amplitude;
  }
  return out;
}

}  // namespace tesvi::audio
