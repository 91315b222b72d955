// Writes the music and effects as WAV files for listening: each tune plays through its loop
// twice, as the game would play it, so a seam in the loop can be heard.
//   tesvi_audio_preview <folder>
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/path.h"
#include "tools/audio/audio_maker.h"
#include "tools/audio/ogg_vorbis.h"

namespace {

// WAV numbers are little-endian, so 0x1234 is written as 34 12 whatever the host's own order.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// Exactly four characters with no terminator, which is why "fmt " carries a space.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Wav(const std::vector<int16_t>& stereo) {
  const auto dataBytes = static_cast<uint32_t>(stereo.size() * 2);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The bytes that follow this field: 4 for WAVE, 24 for the format chunk with its header and 8
  // for the data header make 36, then the samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  // From here the format fields depend on each other: two channels of 16 bits make 4 bytes a
  // frame, and the rate times 4 gives the bytes per second.
  PutU16(out, 2);
  PutU32(out, tesvi::audio::kSampleRate);
  PutU32(out, tesvi::audio::kSampleRate * 4);
  PutU16(out, 4);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t sample : stereo) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

// The decoded file from its start to the loop end, then the loop once more.
std::vector<int16_t> PlayedTwice(const tesvi::audio::MusicTrack& track) {
  const std::vector<int16_t> file = tesvi::audio::DecodeOggVorbis(track.ogg);
  // Loop points count frames and the vector holds two samples for each, hence the doubling. A loop
  // at 1000 of length 5000 covers samples 2000 to 12000, so 22000 are played. The start must lie
  // inside the decoded file; only the end is cut to fit.
  const size_t start = 2 * size_t{track.loop.start};
  const size_t end = std::min(file.size(), start + 2 * size_t{track.loop.length});
  std::vector<int16_t> played(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
  played.insert(played.end(), file.begin() + static_cast<std::ptrdiff_t>(start),
                file.begin() + static_cast<std::ptrdiff_t>(end));
  return played;
}

// Reports a failure on stderr and returns false, leaving it to main to go on with the other files.
bool Write(const std::u16string& folder, const std::u16string& name, const std::vector<int16_t>& pcm) {
  const std::u16string path = folder + u"\\" + name;
  const std::vector<uint8_t> bytes = Wav(pcm);
  if (platform::WriteFileAtomic(path, std::span<const uint8_t>(bytes))) return true;
  std::fprintf(stderr, "cannot write %s\n", platform::NativePath(path).c_str());
  return false;
}

// Always two digits, so 7 gives 07 and the files sort in number order. It holds for 0 to 99 only.
std::u16string Number(int n) {
  std::u16string digits;
  digits += static_cast<char16_t>(u'0' + n / 10);
  digits += static_cast<char16_t>(u'0' + n % 10);
  return digits;
}

}  // namespace

// Exits with 0 when every file was written, 1 when a write failed and 2 for a wrong command line.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tesvi_audio_preview <folder>\n");
    return 2;
  }
  const std::u16string folder = platform::FromUtf8(argv[1]);
  const std::vector<tesvi::audio::MusicTrack> tracks = tesvi::audio::MakeAllMusicTracks();
  bool ok = true;
  for (int n = 0; n < tesvi::audio::kMusicCount; ++n) {
    // Write stands before ok in the condition, so one failed file does not stop the rest from
    // being written.
    ok = Write(folder, u"bgm_" + Number(n) + u".wav", PlayedTwice(tracks[static_cast<size_t>(n)])) && ok;
  }
  for (int n = 0; n < tesvi::audio::kEffectCount; ++n) {
    // Effects pass through the same Wav header, so their samples are taken as stereo pairs at the
    // same rate.
    ok = Write(folder, u"se_" + Number(n) + u".wav", tesvi::audio::RenderEffect(n)) && ok;
  }
  return ok ? 0 : 1;
}
