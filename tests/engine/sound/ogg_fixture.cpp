/*
 * Makes the sound files that the tests play and the samples they expect back. Chirp computes a
 * test signal, WriteOgg encodes it to a file, and DecodeWhole decodes that file again with
 * libvorbisfile to give the reference for MaxDifference. Samples are interleaved 16-bit values
 * throughout, so sizes and offsets in vectors count samples, not frames. WriteUtf16 and GamePath
 * supply loop files and paths in UTF-16.
 */
#include "ogg_fixture.h"

#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/path.h"

namespace sound_test {

// Left rises from 220 Hz by 900 Hz a second while right falls from 1800 Hz by 700, so sound from
// the wrong place, or with the channels swapped, does not match. The seed shifts pitch and
// starting phase to tell files apart: with seed 1 the left starts at 260 Hz. Time is always
// counted at 44100 frames a second, whatever rate WriteOgg is given.
std::vector<int16_t> Chirp(size_t frames, int seed, int channels) {
  std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
  double phaseLeft = seed * 0.7;
  double phaseRight = seed * 1.3;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / 44100.0;
    // The phase is added up frame by frame, so the pitch can slide without a jump in the wave.
    phaseLeft += 2.0 * M_PI * (220.0 + 40.0 * seed + 900.0 * t) / 44100.0;
    phaseRight += 2.0 * M_PI * (1800.0 + 30.0 * seed - 700.0 * t) / 44100.0;
    samples[i * static_cast<size_t>(channels)] =
        static_cast<int16_t>(std::lrint(12000.0 * std::sin(phaseLeft)));
    if (channels > 1) {
      samples[i * static_cast<size_t>(channels) + 1] =
          static_cast<int16_t>(std::lrint(9000.0 * std::sin(phaseRight)));
    }
  }
  return samples;
}

void WriteOgg(const std::filesystem::path& path, const std::vector<int16_t>& samples, long rate,
              int channels) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path.string());
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.8f) != 0) {
    throw std::runtime_error("vorbis_encode_init_vbr");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 4711);

  ogg_page page;
  ogg_packet packet;
  auto writePages = [&](bool flush) {
    // Pageout gives a page only when enough data has gathered; flush also forces out a part-filled
    // one.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
      std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
    }
  };
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Vorbis needs the audio to begin on a fresh page, so the three header packets are flushed out
  // before any sound is encoded.
  writePages(true);

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  constexpr size_t kBlock = 1024;
  // Has to run after each vorbis_analysis_wrote: it takes out every block that is ready and turns
  // it into packets and pages.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        writePages(false);
      }
    }
  };
  for (size_t start = 0; start < frames; start += kBlock) {
    const size_t count = std::min(kBlock, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        // The encoder wants one array of floats per channel, between -1 and 1, so the interleaved
        // samples are split up and divided by 32768.
        buffer[c][i] =
            samples[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
            32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // A count of 0 tells the encoder that the input has ended. Without it the last blocks would stay
  // inside and the file would lack its tail and its end mark.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  writePages(true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  std::fclose(out);
}

std::vector<int16_t> DecodeWhole(const std::filesystem::path& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error("ov_fopen " + path.string());
  std::vector<int16_t> samples;
  char buffer[8192];
  int section = 0;
  for (;;) {
    // The arguments 0, 2 and 1 ask for low byte first, two bytes a sample, signed. A call may
    // return fewer bytes than the buffer holds, hence the loop.
    const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got <= 0) break;
    for (long i = 0; i + 1 < got; i += 2) {
      // Going through uint8_t stops a negative char from spreading its sign over the high byte: D0
      // 8A gives 8AD0, which is -30000.
      samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(
          static_cast<uint8_t>(buffer[i]) | (static_cast<uint8_t>(buffer[i + 1]) << 8))));
    }
  }
  ov_clear(&vf);
  return samples;
}

void WriteUtf16(const std::filesystem::path& path, const std::u16string& text) {
  std::ofstream out(path, std::ios::binary);
  out.put('\xFF').put('\xFE');
  for (char16_t c : text) {
    out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
  }
}

std::u16string GamePath(const std::filesystem::path& path) {
  return platform::FromUtf8(path.string());
}

int MaxDifference(const int16_t* got, const std::vector<int16_t>& want, size_t offset,
                  size_t count) {
  int worst = 0;
  for (size_t i = 0; i < count; ++i) {
    // Past the end of `want` silence is expected, so a pull longer than the effect can be checked
    // in one call. `got` has no such margin and must hold at least `count` samples.
    const int expected = offset + i < want.size() ? want[offset + i] : 0;
    worst = std::max(worst, std::abs(got[i] - expected));
  }
  return worst;
}

}  // namespace sound_test
