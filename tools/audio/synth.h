// Renders a multi-voice score into looping stereo PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/audio/audio_maker.h"
#include "tools/audio/instruments.h"

namespace tesvi::audio {

struct VoiceSpec {
  Instrument instrument;
  double gain;       // 0..1 before the track's normalisation
  double pan;        // -1 left .. 1 right
  double echo;       // send into the track's echo, 0..1
  std::string score;  // see score.h
};

struct TrackSpec {
  double beatsPerMinute;
  std::vector<VoiceSpec> voices;
  double peak = 0.8;  // the loudest sample, as a fraction of full scale
};

struct RenderedMusic {
  std::vector<int16_t> stereo;
  // The loop as rendered: from `start` on, the file repeats with period `length`, until its
  // end (at least a quarter second past start + length).
  LoopPoints loop;
};

// All voices must have the same intro and the same body length; a score that does not
// throws std::invalid_argument.
RenderedMusic RenderTrack(const TrackSpec& track);

// A short silent file that loops its whole silence.
RenderedMusic RenderSilence();

// Converts a mixed stereo buffer into 16-bit PCM, scaled so its loudest sample is `peak` (of
// full scale). With `loudness` above 0, a sound whose peaks stand far above its body is made
// louder, towards that root-mean-square level, its highest peaks rounded off below `peak`.
std::vector<int16_t> ToPcm(const std::vector<double>& stereo, double peak, double loudness = 0.0);

// Takes the constant offset out of a stereo buffer (a gentle high-pass).
void RemoveDc(std::vector<double>& stereo);

}  // namespace tesvi::audio
