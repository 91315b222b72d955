// The sample data's music and sound effects: scores composed in code, synthesized into
// 44,100 Hz stereo PCM, encoded to Ogg Vorbis, with the ".sli" loop files the music
// streamer reads. Same input, same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesvi::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kMusicCount = 64;
inline constexpr int kEffectCount = 32;
// The effect player keeps 3 seconds of PCM per effect.
inline constexpr int kMaxEffectFrames = 3 * kSampleRate;

// A music file's loop, in sample frames: playback runs from frame 0 to start + length, then
// repeats [start, start + length) forever. Both lie inside the file.
struct LoopPoints {
  uint32_t start = 0;
  uint32_t length = 0;
};

// Interleaved stereo 16-bit PCM of music number 0..63 (0 is a short silence). Out of range
// numbers give the silence too.
std::vector<int16_t> RenderMusic(int number);

// The loop of music number n, for the file EncodeOggVorbis(RenderMusic(n)) gives. The end of
// the loop falls where the decoder's reads end, so the jump back is seamless; finding it
// encodes the track, so prefer MakeMusicTrack when both file and loop are wanted.
LoopPoints MusicLoop(int number);

// Interleaved stereo 16-bit PCM of effect number 0..31, at most kMaxEffectFrames frames.
std::vector<int16_t> RenderEffect(int number);

// Ogg Vorbis (44,100 Hz, stereo, low VBR quality) of interleaved stereo PCM; fixed stream
// serial number, so the same PCM always gives the same bytes.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& stereo);

// The ".sli" file bytes: UTF-16 LE with byte-order mark, CR LF lines "LoopStart=%u", a line
// the reader skips, "LoopLength=%u", one more line.
std::vector<uint8_t> MakeLoopFile(LoopPoints loop);

// One music file ready to write: its Ogg Vorbis bytes and its loop (for MakeLoopFile).
struct MusicTrack {
  std::vector<uint8_t> ogg;
  LoopPoints loop;
};
// EncodeOggVorbis(RenderMusic(n)) together with MusicLoop(n), encoding only once.
MusicTrack MakeMusicTrack(int number);

// Every music number's track (index = number) and every effect's Ogg Vorbis file, made on a
// few threads: the quick way for the data maker to get them all.
std::vector<MusicTrack> MakeAllMusicTracks();
std::vector<std::vector<uint8_t>> MakeAllEffectFiles();

// Names under "ogg\" for the sound list: rows 0..63 name MusicFileName(row), rows 64..95
// name EffectFileName(row - 64). The loop file is MusicFileName(n) + u".sli".
std::u16string MusicFileName(int number);   // "ogg\bgm_00.ogg" .. "ogg\bgm_63.ogg"
std::u16string EffectFileName(int number);  // "ogg\se_00.ogg" .. "ogg\se_31.ogg"

}  // namespace tesvi::audio
