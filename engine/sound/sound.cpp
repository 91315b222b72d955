/*
 * Opens the audio output and keeps one mixer voice per effect number, each fed from a buffer that
 * holds the whole decoded effect. Loading makes a voice, decodes the file and moves the bytes into
 * seData; later plays submit that same memory by reference, so it has to outlive the voice. The
 * voice methods do nothing until Start has left an output in xaudio. For music, this code sets the
 * volume and handles the teardown, which joins the music thread before anything it may use is
 * released.
 */
#include "engine/sound/sound.h"

#include <algorithm>
#include <cstdio>

#include "engine/sound/ogg_file.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound_report.h"
#include "engine/system.h"
#include "platform/platform.h"

namespace {

// Maps a setting in ten-thousandths to a linear amplitude: 10,000 gives 1.0 and 2,500 gives 0.25.
float VolumeOf(int setting) { return static_cast<float>(setting * 0.0001); }

}  // namespace

// seVoice has no initializer in the class, and HasSeVoice relies on kNoVoice marking an unused
// entry.
CXa2::CXa2() { std::fill(std::begin(seVoice), std::end(seVoice), platform::kNoVoice); }

CXa2::~CXa2() { ReleaseAll(); }

bool CXa2::SoundOn() const { return system != nullptr && system->SoundOn() && xaudio; }

bool CXa2::HasSeVoice(int n) const {
  return n >= 0 && n < kSoundEffects && seVoice[n] != platform::kNoVoice;
}

AudioStart CXa2::Start() {
  if (system == nullptr || system->soundMode != SOUND_OGG) return AudioStart::kOk;
  // A repeated call gives the first call's answer and creates no second output; xaudio stays set
  // even after kMasteringFailed.
  if (xaudio) return masterOpen ? AudioStart::kOk : AudioStart::kMasteringFailed;
  xaudio = platform::Current().CreateAudioOutput();
  if (xaudio->StartEngine()) {
    masterOpen = xaudio->OpenDevice();
    if (masterOpen) return AudioStart::kOk;
    if (xaudio->HasOutputDevice()) return AudioStart::kMasteringFailed;
  }
  // Without an audio engine, or without any output device (no sound card is an ordinary
  // state on a desktop), the game runs silent; the output closes as it goes.
  xaudio.reset();
  system->audioUnavailable = 1;
  return AudioStart::kUnavailable;
}

bool DecodeOggEffect(std::u16string_view path, DecodedEffect& out, SoundReport& report) {
  OggVorbis_File vf{};
  std::unique_ptr<OggFileSource> source;
  if (!OpenOggFileOrReport(path, vf, source, report)) return false;
  if (ov_info(&vf, -1) == nullptr) {
    report.Error("Get Info Error\n");
    ov_clear(&vf);
    return false;
  }
  if (!HasPlayableFormat(vf)) {
    ReportWrongFormat(path, report);
    ov_clear(&vf);
    return false;
  }
  // The whole stream, cut at the end of the 3-second buffer.
  int64_t wanted = ov_pcm_total(&vf, -1);
  // A negative total means the length is unknown, so the whole buffer is allowed. With 4-byte
  // stereo frames, one second asks for 176,400 bytes, while five seconds (882,000) are cut to
  // 529,200.
  wanted = wanted < 0 ? kSeDataBytes
                      : std::min<int64_t>(wanted * platform::kMixerFrameBytes, kSeDataBytes);
  auto data = std::make_unique<uint8_t[]>(kSeDataBytes);
  int got = 0;
  int section = 0;
  // One read may return less than asked for, so reading goes on until the wanted size is reached.
  // A zero or negative result ends it early and keeps what was decoded so far.
  while (got < wanted) {
    const long read = ReadPcm(vf, data.get() + got, static_cast<int>(wanted - got), &section);
    if (read <= 0) break;
    got += static_cast<int>(read);
  }
  ov_clear(&vf);
  if (got == 0) return false;
  out.data = std::move(data);
  out.bytes = got;
  return true;
}

bool CXa2::LoadOggSe(int n, std::u16string_view path) {
  if (!CreateSeVoice(n)) return false;
  DecodedEffect effect;
  ImmediateSoundReport report;
  return DecodeOggEffect(path, effect, report) && InstallSe(n, effect);
}

bool CXa2::CreateSeVoice(int n) {
  if (!SoundOn() || n < 0 || n >= kSoundEffects) return false;
  platform::Mixer& voices = xaudio->mixer();
  // Loading a number again replaces its voice, so nothing queued still points at the old seData[n]
  // when InstallSe frees it.
  if (seVoice[n] != platform::kNoVoice) voices.DestroyVoice(seVoice[n]);
  seVoice[n] = voices.CreateVoice();
  return seVoice[n] != platform::kNoVoice;
}

bool CXa2::InstallSe(int n, DecodedEffect& effect) {
  if (!SoundOn() || !HasSeVoice(n) || !effect.data || effect.bytes <= 0) return false;
  // Takes the bytes out of effect and frees the previous ones, so voice n must have no buffer
  // queued at this point. The voice is left stopped with its effect waiting.
  seData[n] = std::move(effect.data);
  const auto bytes = static_cast<uint32_t>(effect.bytes);
  seBuffer[n] = platform::AudioBuffer{seData[n].get(), bytes, 0, bytes / platform::kMixerFrameBytes};
  platform::Mixer& voices = xaudio->mixer();
  if (!voices.SubmitBuffer(seVoice[n], seBuffer[n], platform::BufferMemory::kReferenced)) {
    return false;
  }
  voices.SetVolume(seVoice[n], VolumeOf(system->seVolume));
  return true;
}

void CXa2::PlaySe(int n) {
  if (!SoundOn() || !HasSeVoice(n)) return;
  platform::Mixer& voices = xaudio->mixer();
  voices.Stop(seVoice[n]);
  // Without the flush, the new submission would queue behind the rest of the old one instead of
  // starting from the beginning.
  voices.FlushBuffers(seVoice[n]);
  voices.SubmitBuffer(seVoice[n], seBuffer[n], platform::BufferMemory::kReferenced);
  voices.Start(seVoice[n]);
}

void CXa2::StopSe(int n) {
  if (!SoundOn() || !HasSeVoice(n)) return;
  xaudio->mixer().Stop(seVoice[n]);
}

// Submits nothing itself, so it is heard only if InstallSe, PlaySe or RearmEffects has left a
// buffer queued.
void CXa2::RestartSe0() {
  if (!SoundOn() || !HasSeVoice(0)) return;
  xaudio->mixer().Stop(seVoice[0]);
  xaudio->mixer().Start(seVoice[0]);
}

void CXa2::ApplyBgmVolume() {
  if (system != nullptr) SetBgmVoiceVolume(VolumeOf(system->bgmVolume));
}

void CXa2::SetBgmVoiceVolume(float amplitude) {
  if (!SoundOn() || bgmVoice == platform::kNoVoice) return;
  xaudio->mixer().SetVolume(bgmVoice, amplitude);
}

void CXa2::ApplySeVolume() {
  if (!SoundOn()) return;
  for (int n = 0; n < kSoundEffects; ++n) {
    if (HasSeVoice(n)) xaudio->mixer().SetVolume(seVoice[n], VolumeOf(system->seVolume));
  }
}

void CXa2::RearmEffects() {
  if (!SoundOn()) return;
  platform::Mixer& voices = xaudio->mixer();
  for (int n = 0; n < kSoundEffects; ++n) {
    // A voice with a buffer still queued is either playing or already armed, and is left alone.
    if (!HasSeVoice(n) || voices.BuffersQueued(seVoice[n]) != 0) continue;
    // A voice that ran out of data is still started; without this stop, the resubmitted effect
    // would play again at once.
    voices.Stop(seVoice[n]);
    voices.FlushBuffers(seVoice[n]);
    voices.SubmitBuffer(seVoice[n], seBuffer[n], platform::BufferMemory::kReferenced);
  }
}

// Handles are reset as they are destroyed, so the destructor can run this again after an explicit
// call.
void CXa2::ReleaseAll() {
  StopStreamThread();
  if (xaudio) {
    platform::Mixer& voices = xaudio->mixer();
    for (int& voice : seVoice) {
      if (voice != platform::kNoVoice) voices.DestroyVoice(voice);
      voice = platform::kNoVoice;
    }
    if (bgmVoice != platform::kNoVoice) voices.DestroyVoice(bgmVoice);
    xaudio->Close();
    xaudio.reset();
  }
  bgmVoice = platform::kNoVoice;
  masterOpen = false;
  // Effect memory goes only after the voices that read it in place.
  for (auto& data : seData) data.reset();
  for (auto& buffer : seBuffer) buffer = {};
  for (auto& buffer : bgmBuffer) buffer.reset();
  for (auto& buffer : bgmXBuffer) buffer = {};
}

void CXa2::CloseMusicSlots() {
  StopStreamThread();
  for (int n = 0; n < kOggSlots; ++n) CloseOggSlot(n);
}
