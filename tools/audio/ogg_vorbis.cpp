// libvorbisenc encoding with a fixed stream serial number, and vorbisfile decoding from
// memory.
#include "tools/audio/ogg_vorbis.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/audio/audio_maker.h"

namespace tesvi::audio {
namespace {

// Fixed, so that the same sound always gives the same file.
constexpr int kStreamSerial = 0x54455356;
// Low VBR quality: synthesized tunes stay clean at it and the data set stays small.
constexpr float kQuality = 0.0f;
// How many frames the encoder is handed at a time. A sound of 10000 frames goes in as 4096, 4096
// and 1808.
constexpr int kFramesPerBlock = 4096;

// The page only points into the stream's own buffers, which later calls on the stream reuse, so
// its bytes are copied out at once.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Reader over bytes in memory for vorbisfile.
struct MemoryStream {
  // Borrowed, not copied: the vector must outlive the stream. The position stays between 0 and its
  // size, and ReadMemory's subtraction depends on that.
  const std::vector<uint8_t>* bytes;
  size_t position;
};

// Follows fread: it copies whole items only and returns how many. With 10 bytes left, a request
// for three items of 4 bytes copies 8 and returns 2. Zero means the end.
size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t left = stream->bytes->size() - stream->position;
  const size_t items = std::min(count, left / size);
  if (items == 0) return 0;
  std::memcpy(destination, stream->bytes->data() + stream->position, items * size);
  stream->position += items * size;
  return items;
}

// Follows fseek, with SEEK_SET as the case where the base stays 0. The position just past the last
// byte is allowed, because vorbisfile seeks to the end to learn the length. A target out of range
// returns -1 and leaves the position alone.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(stream->bytes->size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream->position);
  if (whence == SEEK_END) base = size;
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > size) return -1;
  stream->position = static_cast<size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

// Opens the bytes with vorbisfile and hands each read's samples to `onRead`.
template <typename OnRead>
bool DecodeEach(const std::vector<uint8_t>& ogg, OnRead onRead) {
  MemoryStream stream{&ogg, 0};
  // There is no close callback, since the bytes belong to the caller.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return false;
  bool stereo = true;
  // -1 asks for the current stream. With other than two channels nothing is read and the result is
  // false, because the callbacks count four bytes to a frame.
  const vorbis_info* info = ov_info(&file, -1);
  if (info == nullptr || info->channels != 2) stereo = false;
  // Larger than one packet can fill: a Vorbis packet gives at most 4096 frames, which is 16384
  // bytes in stereo. So the buffer never splits a packet, and the read ends that DecodedReadEnds
  // reports fall on packet edges.
  std::vector<char> buffer(1 << 16);
  int section = 0;
  while (stereo) {
    // The arguments ask for little-endian, 16-bit, signed samples. One call may return far less
    // than the buffer holds, so the loop goes on until it returns 0.
    const long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
    if (got == OV_HOLE) continue;
    if (got <= 0) break;
    onRead(buffer.data(), static_cast<size_t>(got));
  }
  // Reached by the rejected files too, so the decoder's memory is freed either way.
  ov_clear(&file);
  return stereo;
}

}  // namespace

// Samples go through three stages: the analysis cuts them into blocks, the bitrate stage turns
// blocks into packets, and the Ogg stream gathers packets into pages. Each stage may hold data
// back, so each is drained in its own loop. Empty input gives the headers and an ended stream.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& stereo) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refused its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kStreamSerial);

  std::vector<uint8_t> out;
  ogg_page page;
  {
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // Vorbis fixes this order: identification, comments, then codebooks. A decoder can't start
    // without all three.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The audio starts on a fresh page, as players expect.
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
  }

  const size_t frames = stereo.size() / 2;
  size_t done = 0;
  bool finished = false;
  while (!finished) {
    // Zero once everything is handed over; that last pass tells the encoder to finish.
    const size_t count = std::min(frames - done, static_cast<size_t>(kFramesPerBlock));
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      // Splits the interleaved pairs into one array per channel and scales them, so -32768 becomes
      // -1.0 and 32767 stays just under 1.0.
      for (size_t i = 0; i < count; ++i) {
        channels[0][i] = static_cast<float>(stereo[2 * (done + i)]) / 32768.0f;
        channels[1][i] = static_cast<float>(stereo[2 * (done + i) + 1]) / 32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    // The encoder looks ahead before it settles a block, so a pass may give no block, and the last
    // pass brings out what was held.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page) != 0) finished = true;
        }
      }
    }
    // The last page is seldom full, and pageout gives out only pages that are ready, so the rest
    // is flushed.
    if (count == 0) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
      finished = true;
    }
  }
  // The info goes last because the analysis state still points to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Keeps a running total of frames, four bytes each: reads of 2048 and 4096 bytes give 512 and
// 1536. The list therefore ascends, as the binary search in PlaceLoop requires.
std::vector<uint32_t> DecodedReadEnds(const std::vector<uint8_t>& ogg) {
  std::vector<uint32_t> ends;
  uint64_t frames = 0;
  const bool ok = DecodeEach(ogg, [&](const char*, size_t bytes) {
    frames += bytes / 4;
    ends.push_back(static_cast<uint32_t>(frames));
  });
  if (!ok) ends.clear();
  return ends;
}

std::vector<int16_t> DecodeOggVorbis(const std::vector<uint8_t>& ogg) {
  std::vector<int16_t> pcm;
  const bool ok = DecodeEach(ogg, [&](const char* data, size_t bytes) {
    // Read as unsigned, so that a low byte of 0x80 or more does not spread its sign into the high
    // one. The bytes 00 80 give -32768 on any host.
    const auto* raw = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 1 < bytes; i += 2) {
      pcm.push_back(static_cast<int16_t>(static_cast<uint16_t>(raw[i] | (raw[i + 1] << 8))));
    }
  });
  if (!ok) pcm.clear();
  return pcm;
}

}  // namespace tesvi::audio
