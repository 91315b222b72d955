// The sound steps of the data load: 32 effects, 64 music slots with their loop files, the
// music voice and the music thread; failures name the file.
#include "world/data/sound_data_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "game/game.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"

namespace sound_test {
namespace {

// The whole row is cleared first, so a short name leaves no tail of a longer one. The length is
// not checked: the name must be shorter than the row, to keep a terminating zero.
void SetRow(FileNameRow& row, const std::u16string& name) {
  std::fill(std::begin(row.text), std::end(row.text), u'\0');
  std::copy(name.begin(), name.end(), row.text);
}

// Two digits with a leading zero, so 7 with the prefix "se_" gives "se_07.ogg". It holds for 0 to
// 99.
std::u16string Numbered(const char16_t* prefix, int n) {
  std::u16string name = prefix;
  name += static_cast<char16_t>(u'0' + n / 10);
  name += static_cast<char16_t>(u'0' + n % 10);
  return name + u".ogg";
}

// Builds a complete sound folder and a matching list for each test, with the load itself left to
// the test. A test then breaks single files or rows and looks at what LoadSoundData reports and
// leaves open.
class SoundDataLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless host keeps message boxes in a list instead of showing them. It is reached
    // through the platform's current host and outlives a single test, so boxes from an earlier one
    // are cleared.
    host_ = dynamic_cast<platform::HeadlessHost*>(&platform::Current());
    ASSERT_NE(host_, nullptr);
    host_->ClearMessageBoxes();
    const auto ogg = dir_.path() / "ogg";
    std::filesystem::create_directories(ogg);
    WriteOgg(ogg / "effect.ogg", Chirp(2000));
    WriteOgg(ogg / "music.ogg", Chirp(20000));
    // Effects sit behind the music in the list: effect j is row 64 + j, so the 32 effects fill
    // rows 64 to 95. The two sounds are encoded once and then copied.
    for (int j = 0; j < kSoundEffects; ++j) {
      const std::u16string name = Numbered(u"se_", j);
      std::filesystem::copy_file(ogg / "effect.ogg", ogg / platform::NativePath(name));
      SetRow(game_->mapScene->soundList[kMusicNumbers + j], u"ogg\\" + name);
    }
    for (int n = 0; n < kMusicNumbers; ++n) {
      const std::u16string name = Numbered(u"bgm_", n);
      std::filesystem::copy_file(ogg / "music.ogg", ogg / platform::NativePath(name));
      // The loop start is the last digit of the number, so bgm_47 starts at 7 and neighbouring
      // slots differ: a loop file read into the wrong slot shows. Even 9 + 1000 lies well inside
      // the 20,000 frames.
      WriteUtf16(ogg / platform::NativePath(name + u".sli"),
                 u"LoopStart=" + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)) +
                     u"\r\n\r\nLoopLength=1000\r\n\r\n");
      SetRow(game_->mapScene->soundList[n], u"ogg\\" + name);
    }
    System& system = *game_->system;
    SetBufferText(system.dataDir, GamePath(dir_.path()) + u"\\");
    system.soundMode = SOUND_OGG;
    // The sound engine gets its System before Start, with the sound mode already set.
    game_->audio->system = &system;
    ASSERT_EQ(game_->audio->Start(), AudioStart::kOk);
  }
  // Runs after failed loads too, when some slots may be open and there is no music thread.
  void TearDown() override {
    game_->audio->ReleaseAll();
    game_->audio->CloseMusicSlots();
    game_->DeleteRecords();
  }

  TempDir dir_;
  std::unique_ptr<Game> game_ = std::make_unique<Game>();
  platform::HeadlessHost* host_ = nullptr;
};

// The effect size is in bytes: 2,000 frames of two channels with two bytes each make 8,000. The
// last checks close the slots by hand, and TearDown then closes them a second time.
TEST_F(SoundDataLoadTest, LoadsEffectsMusicSlotsVoiceAndThread) {
  ASSERT_TRUE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio));
  CXa2& audio = *game_->audio;
  for (int j = 0; j < kSoundEffects; ++j) {
    EXPECT_NE(audio.seVoice[j], platform::kNoVoice) << j;
    EXPECT_EQ(audio.seBuffer[j].audioBytes, 2000u * 4) << j;
  }
  for (int n = 0; n < kMusicNumbers; ++n) {
    EXPECT_EQ(g_oggSlots[n].open, 1) << n;
    EXPECT_EQ(game_->system->loopStart[n], static_cast<uint32_t>(n % 10)) << n;
    EXPECT_EQ(game_->system->loopLength[n], 1000u) << n;
  }
  EXPECT_NE(audio.bgmVoice, platform::kNoVoice);
  EXPECT_TRUE(audio.streamThread.joinable());
  EXPECT_TRUE(host_->messageBoxes().empty());
  audio.CloseMusicSlots();  // ends the thread first
  EXPECT_FALSE(audio.streamThread.joinable());
  EXPECT_EQ(g_oggSlots[0].open, 0);
}

// The track itself is still there, so the missing loop file alone fails the load. The failure
// comes before the music thread is started.
TEST_F(SoundDataLoadTest, MissingLoopFileShowsItsPathAndFailsTheLoad) {
  std::filesystem::remove(dir_.path() / "ogg" / "bgm_40.ogg.sli");
  EXPECT_FALSE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio));
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  const auto& box = host_->messageBoxes()[0];
  EXPECT_EQ(box.title, u"Message");
  EXPECT_NE(box.text.find(u"ogg\\bgm_40.ogg.sli ファイルが見つかりません"), std::u16string::npos);
  EXPECT_FALSE(game_->audio->streamThread.joinable());
}

TEST_F(SoundDataLoadTest, BadRowsFailTheLoadWithAMessageNamingThem) {
  // One bad row per case: the row's index, the name put there, and a part of the expected text on
  // stderr.
  struct Case {
    int row;
    std::u16string name;
    const char* message;
  };
  // Rows below 64 are music and the others effects, so 64 + 31 is the "Row 95" of the message. The
  // last case names a loop file that exists but holds text, which gets past the opening and fails
  // in the Ogg reader.
  const Case cases[] = {
      {3, u"..\\..\\outside.ogg", "outside the data folder: ..\\..\\outside.ogg"},
      {kMusicNumbers + 31, u"", "Row 95 of the sound list names no file"},
      {kMusicNumbers + 4, u"ogg\\none.ogg", "Open Error : "},
      {20, u"ogg\\none.ogg", "Open Error : "},
      {21, u"ogg\\bgm_20.ogg.sli", "Input does not appear to be an Ogg bitstream."},
  };
  for (const Case& c : cases) {
    // The good row is put back after each case. Effects are checked before music, so a bad effect
    // row left in place would hide the music cases that follow.
    FileNameRow saved = game_->mapScene->soundList[c.row];
    SetRow(game_->mapScene->soundList[c.row], c.name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio)) << c.row;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << c.row << ": " << err;
    game_->mapScene->soundList[c.row] = saved;
  }
}

TEST_F(SoundDataLoadTest, FilesOpenedSideBySideSpeakInRowOrderUpToTheFirstFailure) {
  // Two faults: only the earlier row's message is shown, as in a load file by file, and
  // nothing after it stays open.
  std::filesystem::remove(dir_.path() / "ogg" / "bgm_12.ogg.sli");
  std::filesystem::remove(dir_.path() / "ogg" / "bgm_50.ogg.sli");
  // A third fault, of another kind: row 30 lies between the two missing loop files and would write
  // "Open Error" to stderr if its turn came.
  SetRow(game_->mapScene->soundList[30], u"ogg\\none.ogg");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio));
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_NE(host_->messageBoxes()[0].text.find(u"bgm_12.ogg.sli"), std::u16string::npos);
  EXPECT_EQ(err.find("Open Error"), std::string::npos) << err;
  // Slots 0 to 11 stay open. Slot 12 is closed although its track is good, because its loop file
  // is missing, and slot 13 keeps a loop length of 0 although both of its files are good.
  for (int n = 0; n < kMusicNumbers; ++n) EXPECT_EQ(g_oggSlots[n].open, n < 12 ? 1 : 0) << n;
  EXPECT_EQ(game_->system->loopLength[11], 1000u);
  EXPECT_EQ(game_->system->loopLength[13], 0u);
  EXPECT_FALSE(game_->audio->streamThread.joinable());

  // A failing effect comes before every music row: no music file speaks or stays open.
  host_->ClearMessageBoxes();
  // This is row 71, yet it has to fail ahead of the music faults from above, which are still in
  // place. The slots the first load left open, 0 to 11, must be closed as well.
  SetRow(game_->mapScene->soundList[kMusicNumbers + 7], u"ogg\\bgm_03.ogg.sli");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio));
  const std::string effectErr = testing::internal::GetCapturedStderr();
  EXPECT_NE(effectErr.find("Input does not appear to be an Ogg bitstream."), std::string::npos);
  EXPECT_EQ(effectErr.find("Open Error"), std::string::npos) << effectErr;
  EXPECT_TRUE(host_->messageBoxes().empty());
  for (int n = 0; n < kMusicNumbers; ++n) EXPECT_EQ(g_oggSlots[n].open, 0) << n;
}

// With the folder gone, any attempt to open a listed file would fail the load. The two rounds
// switch sound off in different ways: first by the mode alone, then by audioUnavailable with the
// mode still set to Ogg.
TEST_F(SoundDataLoadTest, SoundOffTouchesNoSoundFile) {
  std::filesystem::remove_all(dir_.path() / "ogg");
  for (int mode : {0, 1}) {
    game_->system->soundMode = mode == 0 ? SOUND_NONE : SOUND_OGG;
    game_->system->audioUnavailable = mode;
    EXPECT_TRUE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio));
    EXPECT_FALSE(game_->audio->streamThread.joinable());
  }
}

}  // namespace
}  // namespace sound_test
