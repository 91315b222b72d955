// Sound effects: start-up, loading, playing, re-arming, volumes, release, and sound off.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/sound/sound.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "platform/headless/headless_audio.h"
#include "sound_rig.h"

namespace sound_test {
namespace {

// An empty vector counts as silent too, so a check means something only when samples were really
// pulled into it.
bool AllSilent(const std::vector<int16_t>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

class EffectsTest : public ::testing::Test {
 protected:
  // An effect file of `frames` frames; returns its straight decode.
  std::vector<int16_t> MakeEffect(const char* name, size_t frames, int seed = 0) {
    const auto path = dir_.path() / name;
    // Vorbis is lossy: the encoded chirp does not come back bit for bit. Tests therefore compare
    // playback with the decoded file, never with the chirp itself.
    WriteOgg(path, Chirp(frames, seed));
    return DecodeWhole(path);
  }
  std::u16string PathOf(const char* name) { return GamePath(dir_.path() / name); }

  // Declared before the rig and so destroyed after it; the folder object outlives the audio that
  // loaded from it.
  TempDir dir_;
  SoundRig rig_;
};

TEST_F(EffectsTest, PlaySeRestartsTheEffectFromItsStart) {
  const std::vector<int16_t> effect = MakeEffect("hit.ogg", 20000);
  ASSERT_TRUE(rig_.audio->LoadOggSe(SE_HIT, PathOf("hit.ogg")));
  // This pull must not use up any of the effect: the playback below is still expected to begin at
  // its first sample.
  EXPECT_TRUE(AllSilent(rig_.Pull(500))) << "loaded effects wait, stopped";
  rig_.audio->PlaySe(SE_HIT);
  std::vector<int16_t> got = rig_.Pull(3000);
  // Pull counts frames and returns two samples for each, so 3,000 frames give 6,000 samples. No
  // tolerance is allowed, so the mixer has to pass the decoded samples through unchanged.
  EXPECT_EQ(MaxDifference(got.data(), effect, 0, got.size()), 0);
  // 17,000 of the 20,000 frames are still unplayed here. A call that merely carried on would
  // return the effect from sample 6,000 instead of sample 0.
  rig_.audio->PlaySe(SE_HIT);  // still playing: starts over
  got = rig_.Pull(3000);
  EXPECT_EQ(MaxDifference(got.data(), effect, 0, got.size()), 0);
  rig_.audio->StopSe(SE_HIT);
  EXPECT_TRUE(AllSilent(rig_.Pull(100)));
}

TEST_F(EffectsTest, RearmingAfterTheEndLetsRestartSe0ReplayIt) {
  const std::vector<int16_t> effect = MakeEffect("ui.ogg", 4000);
  ASSERT_TRUE(rig_.audio->LoadOggSe(SE_UI, PathOf("ui.ogg")));
  rig_.audio->PlaySe(SE_UI);
  // The pull outlasts the effect: its 4,000 frames fill the first 8,000 samples, and the other
  // 4,000 samples must be silent.
  std::vector<int16_t> got = rig_.Pull(6000);
  EXPECT_EQ(MaxDifference(got.data(), effect, 0, 8000), 0);
  EXPECT_TRUE(AllSilent(std::vector<int16_t>(got.begin() + 8000, got.end())));

  // Without the re-arming nothing is queued, so a restart plays nothing.
  rig_.audio->RestartSe0();
  EXPECT_TRUE(AllSilent(rig_.Pull(1000)));
  rig_.audio->RearmEffects();
  // Exactly one buffer: a second copy in the queue would make the effect sound twice.
  EXPECT_EQ(rig_.audio->mixer()->BuffersQueued(rig_.audio->seVoice[SE_UI]), 1);
  EXPECT_TRUE(AllSilent(rig_.Pull(1000))) << "re-armed but stopped";
  rig_.audio->RestartSe0();
  got = rig_.Pull(4000);
  EXPECT_EQ(MaxDifference(got.data(), effect, 0, got.size()), 0);
}

TEST_F(EffectsTest, VolumesAreTenThousandthsOfFullAmplitude) {
  MakeEffect("a.ogg", 2000);
  // Slots 0 and 31 are the two ends of the valid range, so a volume loop that misses either end
  // shows up.
  ASSERT_TRUE(rig_.audio->LoadOggSe(0, PathOf("a.ogg")));
  ASSERT_TRUE(rig_.audio->LoadOggSe(31, PathOf("a.ogg")));
  // No music is loaded in this test, so the voice that ApplyBgmVolume() acts on is made by hand.
  rig_.audio->bgmVoice = rig_.audio->mixer()->CreateVoice();
  for (int volume : {0, 2500, 10000}) {
    rig_.system->seVolume = volume;
    // The two settings run in opposite directions so that mixing them up is noticed: at 2,500 the
    // effects get 0.25 while the music gets 0.75.
    rig_.system->bgmVolume = 10000 - volume;
    rig_.audio->ApplySeVolume();
    rig_.audio->ApplyBgmVolume();
    EXPECT_FLOAT_EQ(rig_.audio->mixer()->Volume(rig_.audio->seVoice[0]), static_cast<float>(volume) / 10000.0f);
    EXPECT_FLOAT_EQ(rig_.audio->mixer()->Volume(rig_.audio->seVoice[31]), static_cast<float>(volume) / 10000.0f);
    EXPECT_FLOAT_EQ(rig_.audio->mixer()->Volume(rig_.audio->bgmVoice), 1.0f - static_cast<float>(volume) / 10000.0f);
  }
  // The last pass left the setting at 10,000, which must come out as exactly full amplitude, with
  // no rounding allowed.
  EXPECT_EQ(rig_.audio->mixer()->Volume(rig_.audio->seVoice[0]), 1.0f);
}

TEST_F(EffectsTest, EffectLongerThanThreeSecondsIsCutAtTheBuffer) {
  const std::vector<int16_t> effect = MakeEffect("long.ogg", 4 * 44100);
  ASSERT_TRUE(rig_.audio->LoadOggSe(5, PathOf("long.ogg")));
  // The file holds 176,400 frames. Three seconds are 132,300 frames, or 529,200 bytes at four
  // bytes a frame, and the rest is dropped at loading.
  EXPECT_EQ(rig_.audio->seBuffer[5].audioBytes, static_cast<uint32_t>(kSeDataBytes));
  rig_.audio->PlaySe(5);
  // 1,000 frames beyond the cut are pulled, to show that silence follows and not the file's fourth
  // second.
  const std::vector<int16_t> got = rig_.Pull(3 * 44100 + 1000);
  EXPECT_EQ(MaxDifference(got.data(), effect, 0, 3 * 44100 * 2), 0);
  EXPECT_TRUE(AllSilent(std::vector<int16_t>(got.begin() + 3 * 44100 * 2, got.end())));
}

TEST_F(EffectsTest, RefusesMissingNonOggAndWrongFormatFilesNamingThem) {
  {
    WriteOgg(dir_.path() / "mono.ogg", Chirp(4000, 0, 1), 44100, 1);
    WriteOgg(dir_.path() / "slow.ogg", Chirp(4000), 22050, 2);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir_.path() / "text.ogg") << "not a vorbis file at all";
  }
  struct Case {
    const char* file;
    const char* message;
    // Whether the printed error must also contain the file name; where false, the name is simply
    // not checked.
    bool names;
  };
  const Case cases[] = {
      {"mono.ogg", "44,100 Hz stereo", true},
      {"slow.ogg", "44,100 Hz stereo", true},
      {"text.ogg", "Input does not appear to be an Ogg bitstream.", false},
      {"missing.ogg", "Open Error : ", true},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rig_.audio->LoadOggSe(2, PathOf(c.file))) << c.file;
    // Each capture has to be fetched before the next one starts, since GoogleTest allows only one
    // stderr capture at a time.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << c.file << ": " << err;
    if (c.names) {
      EXPECT_NE(err.find(c.file), std::string::npos) << err;
    }
  }
  // One step outside the range 0 to 31 on either side.
  EXPECT_FALSE(rig_.audio->LoadOggSe(32, PathOf("mono.ogg")));
  EXPECT_FALSE(rig_.audio->LoadOggSe(-1, PathOf("mono.ogg")));
}

TEST_F(EffectsTest, ReleaseFreesWhatExistsAndIsSafeTwice) {
  MakeEffect("a.ogg", 2000);
  ASSERT_TRUE(rig_.audio->LoadOggSe(3, PathOf("a.ogg")));
  // The loaded effect holds the only voice, so the rig itself starts out with none.
  EXPECT_EQ(rig_.audio->mixer()->VoicesInUse(), 1);
  rig_.audio->ReleaseAll();
  EXPECT_FALSE(rig_.audio->xaudio);
  EXPECT_EQ(rig_.audio->seVoice[3], platform::kNoVoice);
  EXPECT_FALSE(rig_.audio->seData[3]);
  rig_.audio->ReleaseAll();
  rig_.audio->PlaySe(3);  // after the release: nothing to play, no crash
  rig_.audio->RearmEffects();
}

// Every operation is a no-op while sound is off, and nothing is created.
void ExerciseEverything(CXa2& audio, const std::u16string& effect) {
  // The callers pass a proper 44,100 Hz stereo file, so the refusal comes from sound being off and
  // not from the file. The calls after it have no result to check; the test is that they return.
  EXPECT_FALSE(audio.LoadOggSe(0, effect));
  audio.PlaySe(0);
  audio.StopSe(0);
  audio.RestartSe0();
  audio.ApplySeVolume();
  audio.ApplyBgmVolume();
  audio.SetBgmVoiceVolume(0.5f);
  audio.RearmEffects();
  audio.StreamPass();
  audio.ReleaseAll();
  audio.CloseMusicSlots();
}

// No audio engine, or an engine with no output device at all (a machine without a sound
// card): both start silent, with nothing left open.
class SilentStartTest : public ::testing::TestWithParam<platform::HeadlessAudioOutput::StartFailure> {};

// The prefix gives these cases names beginning with SoundOffTest, so one filter on that name runs
// them along with the plain tests below.
INSTANTIATE_TEST_SUITE_P(SoundOffTest, SilentStartTest,
                         ::testing::Values(platform::HeadlessAudioOutput::StartFailure::kEngine,
                                           platform::HeadlessAudioOutput::StartFailure::kNoDevice));

TEST_P(SilentStartTest, MeansASilentRun) {
  TempDir dir;
  WriteOgg(dir.path() / "a.ogg", Chirp(2000));
  const std::u16string effect = GamePath(dir.path() / "a.ogg");
  // Declared before the CXa2, which keeps a pointer to it, and so destroyed after it.
  System system;
  system.soundMode = SOUND_OGG;
  CXa2 audio;
  audio.system = &system;
  // The failure setting is static and shared by the whole process, so it is put back right after
  // Start(). The check between them is an EXPECT, not an ASSERT, because an early return would
  // leave the failure set for later tests.
  platform::HeadlessAudioOutput::SetStartFailure(GetParam());
  EXPECT_EQ(audio.Start(), AudioStart::kUnavailable);
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kNone);
  EXPECT_EQ(system.audioUnavailable, 1);
  // The mode still asks for SOUND_OGG, yet sound counts as off once the start has found no usable
  // audio.
  EXPECT_FALSE(system.SoundOn());
  EXPECT_FALSE(audio.xaudio);
  ExerciseEverything(audio, effect);
}

TEST(SoundOffTest, DeviceFailureEndsTheStartAndReleasesCleanly) {
  System system;
  system.soundMode = SOUND_OGG;
  CXa2 audio;
  audio.system = &system;
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kDevice);
  // Unlike a missing engine or device, this failure is reported as an error of its own and does
  // not mark audio as unavailable, so it is not turned into a silent run.
  EXPECT_EQ(audio.Start(), AudioStart::kMasteringFailed);
  platform::HeadlessAudioOutput::SetStartFailure(platform::HeadlessAudioOutput::StartFailure::kNone);
  EXPECT_EQ(system.audioUnavailable, 0);
  audio.ReleaseAll();
  EXPECT_FALSE(audio.xaudio);
}

TEST(SoundOffTest, SoundModeNoneStartsNothing) {
  TempDir dir;
  WriteOgg(dir.path() / "a.ogg", Chirp(2000));
  System system;
  system.soundMode = SOUND_NONE;
  CXa2 audio;
  audio.system = &system;
  // Choosing no sound is not a failure, so kOk alone does not tell that an engine is running; the
  // empty xaudio shows that none is.
  EXPECT_EQ(audio.Start(), AudioStart::kOk);
  EXPECT_FALSE(audio.xaudio);
  ExerciseEverything(audio, GamePath(dir.path() / "a.ogg"));
  CXa2 unlinked;  // no System at all
  EXPECT_EQ(unlinked.Start(), AudioStart::kOk);
  ExerciseEverything(unlinked, GamePath(dir.path() / "a.ogg"));
}

}  // namespace
}  // namespace sound_test
