// Music numbers 0..63: the scores rendered, encoded, and their loops placed.
#include <algorithm>
#include <stdexcept>

#include "tools/audio/audio_maker.h"
#include "tools/audio/music_scores.h"
#include "tools/audio/ogg_vorbis.h"
#include "tools/audio/synth.h"

namespace tesvi::audio {
namespace {

RenderedMusic RenderNumber(int number) {
  const TrackSpec* track = MusicScore(number);
  return track != nullptr ? RenderTrack(*track) : RenderSilence();
}

// Moves the rendered loop later, to the first edge of the decoder's reads at or after its end,
// so the streamer reaches the loop's end exactly and jumps back with no extra samples. The
// file is periodic there, so the moved loop holds the same music.
LoopPoints PlaceLoop(const RenderedMusic& rendered, const std::vector<uint8_t>& ogg) {
  const std::vector<uint32_t> ends = DecodedReadEnds(ogg);
  if (ends.empty()) throw std::runtime_error("the encoded music does not decode");
  const uint32_t wantedEnd = rendered.loop.start + rendered.loop.length;
  const auto edge = std::lower_bound(ends.begin(), ends.end(), wantedEnd);
  const uint32_t frames = static_cast<uint32_t>(rendered.stereo.size() / 2);
  // The rendered tail runs a quarter second past the loop; a read edge always comes sooner.
  if (edge == ends.end() || *edge > frames || *edge - wantedEnd > kSampleRate / 4) {
    return rendered.loop;
  }
  return {rendered.loop.start + (*edge - wantedEnd), rendered.loop.length};
}

MusicTrack EncodeTrack(const RenderedMusic& rendered) {
  MusicTrack track;
  track.ogg = EncodeOggVorbis(rendered.stereo);
  track.loop = PlaceLoop(rendered, track.ogg);
  return track;
}

}  // namespace

std::vector<int16_t> RenderMusic(int number) { return RenderNumber(number).stereo; }

MusicTrack MakeMusicTrack(int number) {
  const TrackSpec* score = MusicScore(number);
  if (score == nullptr) {
    // Most numbers are the same silence: encode it once.
    static const MusicTrack silence = EncodeTrack(RenderSilence());
    return silence;
  }
  return EncodeTrack(RenderTrack(*score));
}

LoopPoints MusicLoop(int number) { return MakeMusicTrack(number).loop; }

}  // namespace tesvi::audio
