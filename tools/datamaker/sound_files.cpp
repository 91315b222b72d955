#include "tools/datamaker/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <stdexcept>

#include "tools/datamaker/text_files.h"

namespace datamaker {

namespace {

void AppendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

std::u16string Numbered(const char* prefix, int n) {
  const std::string digits = std::to_string(n);
  return U16(std::string(prefix) + (n < 10 ? "0" : "") + digits + ".ogg");
}

// A short tone or a quiet hum, so that every file decodes to something.
std::vector<int16_t> Tone(int frames, double frequency, double volume) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const double fade = std::min(1.0, std::min(i, frames - i) / 2000.0);
    const double v = volume * fade * std::sin(6.283185307179586 * frequency * i / 44100.0);
    const auto sample = static_cast<int16_t>(std::lround(v * 32767.0));
    pcm[2 * static_cast<size_t>(i)] = sample;
    pcm[2 * static_cast<size_t>(i) + 1] = sample;
  }
  return pcm;
}

}  // namespace

Bytes EncodeOgg(const std::vector<int16_t>& stereo) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, 44100, 0.1f) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis_encode_init_vbr failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x54657376);  // fixed serial number
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  Bytes out;
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  const size_t frames = stereo.size() / 2;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    const size_t chunk = std::min<size_t>(4096, frames - done);
    if (chunk == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (size_t i = 0; i < chunk; ++i) {
        buffer[0][i] = static_cast<float>(stereo[2 * (done + i)]) / 32768.0f;
        buffer[1][i] = static_cast<float>(stereo[2 * (done + i) + 1]) / 32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
      done += chunk;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

Bytes MakeLoopFile(uint32_t loopStart, uint32_t loopLength) {
  const std::u16string text = U16("LoopStart=" + std::to_string(loopStart) + "\r\n;\r\nLoopLength=" +
                                  std::to_string(loopLength) + "\r\n;\r\n");
  return MakeUtf16Text(text);
}

std::vector<SoundFile> MakeSoundFiles() {
  std::vector<SoundFile> files;
  // Until the composed music arrives: every track is a soft two-second hum that loops whole.
  const std::vector<int16_t> hum = Tone(88200, 220.0, 0.05);
  const Bytes humOgg = EncodeOgg(hum);
  for (int n = 0; n < 64; ++n) {
    SoundFile file;
    file.name = Numbered("ogg\\bgm", n);
    file.bytes = humOgg;
    file.music = true;
    file.frames = 88200;
    file.loopStart = 0;
    file.loopLength = 88200 - 4410;  // the loop ends inside the file
    files.push_back(file);
  }
  for (int n = 0; n < 32; ++n) {
    SoundFile file;
    file.name = Numbered("ogg\\se", n);
    file.bytes = EncodeOgg(Tone(4410, 440.0 + 40.0 * n, 0.3));
    file.frames = 4410;
    files.push_back(file);
  }
  return files;
}

}  // namespace datamaker
