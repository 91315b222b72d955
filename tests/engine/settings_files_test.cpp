/*
 * Runs the settings reader and writer on real files in a test folder and compares both the
 * resulting System fields and the exact bytes on disk. Most Game.ini tests start from the 40
 * default bytes, change a few, read them into a System, and may write them back for a whole-file
 * comparison. The dir.txt tests do the same with UTF-16 text, which then feeds the composed data
 * folder. The System carries the state between a read and a write, so a write test that expects
 * bytes to survive must read the file first.
 */
#include "world/settings/settings_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/system.h"
#include "tests/engine/test_folder.h"
#include "world/load_file.h"

namespace {

// The "Game.ini" the game writes for a missing file (and the start of every case below).
std::vector<uint8_t> DefaultIni() {
  // The offsets used below are: 2 full screen, 3 vsync, 5 to 8 the uv bias, 16 data dir, 17 pad
  // input, 18 timer, 19 frame pattern, 20 frame skip, 21 sound, 22 glyph font, 23 font quality, 24
  // to 33 the pad map, 34 and 35 the volumes.
  std::vector<uint8_t> bytes(40, 0);
  for (int i : {1, 3, 4, 13, 16, 17, 19, 21, 22, 23}) bytes[i] = 1;
  // Bytes 5 to 8 are the little-endian float 0x358637BD, which is 1e-6, the default uv bias.
  bytes[5] = 0xBD;
  bytes[6] = 0x37;
  bytes[7] = 0x86;
  bytes[8] = 0x35;
  return bytes;
}

// A float into bytes 5..8, little-endian.
void PutFloat(std::vector<uint8_t>& bytes, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Shifting the bits gives the same file order on a host of either endianness: 0.5f is
  // 0x3F000000, so bytes 5 to 8 become 00 00 00 3F.
  for (size_t i = 0; i < 4; ++i) bytes[5 + i] = static_cast<uint8_t>(bits >> (8 * i));
}

class SettingsFilesTest : public ::testing::Test {
 protected:
  // The loader is a temporary, so whatever a later WriteIni needs from this read has to be held in
  // system_.
  bool ReadIni() { return CLoadFile(&system_, nullptr).ReadGameIni(folder_.GamePath("Game.ini")); }
  bool WriteIni() {
    return CLoadFile(&system_, nullptr).WriteGameIni(folder_.GamePath("Game.ini"));
  }

  TestFolder folder_;
  // GoogleTest builds a new fixture for every test, so no settings carry over from one test to the
  // next.
  System system_;
};

TEST_F(SettingsFilesTest, MissingGameIniGivesTheDefaultsAndWritesThemBack) {
  // A missing Game.ini counts as success, unlike a missing dir.txt, which is reported as false.
  EXPECT_TRUE(ReadIni());
  EXPECT_EQ(system_.fullScreen, 0);
  EXPECT_EQ(system_.vsync, 1);
  EXPECT_EQ(system_.timerMode, TIMER_TIMEGETTIME);
  EXPECT_EQ(system_.framePatternMode, 1);
  EXPECT_EQ(system_.frameSkip, 0);
  EXPECT_EQ(system_.soundMode, SOUND_OGG);
  EXPECT_EQ(system_.glyphFont, 1);
  EXPECT_EQ(system_.fontQuality, 1);
  EXPECT_EQ(system_.input.padInputSetting, 1);
  EXPECT_EQ(system_.dataDirRelative, 1);
  EXPECT_EQ(system_.bgmVolume, 0);
  EXPECT_EQ(system_.seVolume, 0);
  EXPECT_FLOAT_EQ(system_.uvBias, 1e-6f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(system_.input.padButtonMap[i], 0);
  const int expectedOptions[kOptionValueCount] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kOptionValueCount; ++i) EXPECT_EQ(system_.optionValues[i], expectedOptions[i]);

  EXPECT_TRUE(WriteIni());
  // Comparing the whole file also covers bytes such as 1, 4 and 13, which none of the field checks
  // above reach.
  EXPECT_EQ(folder_.Read("Game.ini"), DefaultIni());
}

// The "Game.ini" the build puts beside the game: audible, and the pad's actions on four
// buttons (confirm A, cancel B, menu X, page Y); the rest as for a missing file. A file that
// is already there is the player's and stays.
TEST_F(SettingsFilesTest, TheBuildsFirstGameIniPutsThePadActionsOnFourButtons) {
  const std::string setup = std::string(TESVI_GAME_FOLDER_SETUP) + " " + folder_.path().string();
  // The setup command runs as a separate process on the test folder; a nonzero status stops the
  // test before it compares a file that may not be there.
  ASSERT_EQ(std::system(setup.c_str()), 0);
  std::vector<uint8_t> expected = DefaultIni();
  // Button k goes to byte 24 + k, so bytes 24 to 27 hold 0, 1, 2, 3, where the default file has
  // four zeros.
  for (int k = 0; k < 4; ++k) expected[static_cast<size_t>(24 + k)] = static_cast<uint8_t>(k);
  expected[34] = 10;
  expected[35] = 12;
  EXPECT_EQ(folder_.Read("Game.ini"), expected);
  EXPECT_TRUE(ReadIni());
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(system_.input.padButtonMap[k], k);
    EXPECT_EQ(system_.optionValues[6 + k], k) << "the options page shows the button";
  }

  std::vector<uint8_t> players = DefaultIni();
  // A 3 here matches neither the default nor the setup's own 0, so an overwrite by the second run
  // would show.
  players[24] = 3;
  folder_.Write("Game.ini", players);
  ASSERT_EQ(std::system(setup.c_str()), 0);
  EXPECT_EQ(folder_.Read("Game.ini"), players);
}

// One row of the rule table: edit changes the default bytes before they are written, and check
// inspects the System that read them.
struct IniCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> edit;
  std::function<void(const System&)> check;
};

TEST_F(SettingsFilesTest, EachByteFollowsItsRule) {
  // A value called ignored does not fall back to the byte in DefaultIni: pattern 3 ends as 0 and
  // sound 5 as SOUND_NONE, although the default file stores 1 for both.
  const IniCase cases[] = {
      {"full screen 1", [](auto& b) { b[2] = 1; }, [](const System& s) { EXPECT_EQ(s.fullScreen, 1); }},
      {"full screen 2 is ignored", [](auto& b) { b[2] = 2; },
       [](const System& s) { EXPECT_EQ(s.fullScreen, 0); }},
      {"vsync 0", [](auto& b) { b[3] = 0; }, [](const System& s) { EXPECT_EQ(s.vsync, 0); }},
      {"vsync 9 is on", [](auto& b) { b[3] = 9; }, [](const System& s) { EXPECT_EQ(s.vsync, 1); }},
      {"uv bias", [](auto& b) { PutFloat(b, 0.0005f); }, [](const System& s) { EXPECT_EQ(s.uvBias, 0.0005f); }},
      {"no uv bias", [](auto& b) { PutFloat(b, 0.0f); }, [](const System& s) { EXPECT_EQ(s.uvBias, 0.0f); }},
      {"negative uv bias", [](auto& b) { PutFloat(b, -0.0009f); },
       [](const System& s) { EXPECT_EQ(s.uvBias, -0.0009f); }},
      {"data dir 0 keeps the default", [](auto& b) { b[16] = 0; },
       [](const System& s) { EXPECT_EQ(s.dataDirRelative, 0); }},
      {"data dir 7 is relative", [](auto& b) { b[16] = 7; },
       [](const System& s) { EXPECT_EQ(s.dataDirRelative, 1); }},
      {"pad input 2 is off", [](auto& b) { b[17] = 2; },
       [](const System& s) { EXPECT_EQ(s.input.padInputSetting, 0); }},
      {"timer 3", [](auto& b) { b[18] = 3; },
       [](const System& s) { EXPECT_EQ(s.timerMode, TIMER_NOWAIT); EXPECT_EQ(s.optionValues[2], 3); }},
      {"timer 7 is ignored", [](auto& b) { b[18] = 7; },
       [](const System& s) { EXPECT_EQ(s.timerMode, TIMER_TIMEGETTIME); }},
      {"pattern 2", [](auto& b) { b[19] = 2; },
       [](const System& s) { EXPECT_EQ(s.framePatternMode, 2); }},
      {"pattern 3 is ignored", [](auto& b) { b[19] = 3; },
       [](const System& s) { EXPECT_EQ(s.framePatternMode, 0); }},
      {"frame skip 5", [](auto& b) { b[20] = 5; },
       [](const System& s) { EXPECT_EQ(s.frameSkip, 1); EXPECT_EQ(s.optionValues[3], 1); }},
      {"sound 0", [](auto& b) { b[21] = 0; }, [](const System& s) { EXPECT_EQ(s.soundMode, SOUND_NONE); }},
      {"sound 2", [](auto& b) { b[21] = 2; }, [](const System& s) { EXPECT_EQ(s.soundMode, SOUND_OGG); }},
      {"sound 5 is ignored", [](auto& b) { b[21] = 5; },
       [](const System& s) { EXPECT_EQ(s.soundMode, SOUND_NONE); }},
      {"glyph font byte is not read", [](auto& b) { b[22] = 9; },
       [](const System& s) { EXPECT_EQ(s.glyphFont, 1); }},
      {"font quality 0 keeps the default", [](auto& b) { b[23] = 0; },
       [](const System& s) { EXPECT_EQ(s.fontQuality, 0); }},
      {"pad map", [](auto& b) { for (int i = 0; i < 10; ++i) b[24 + i] = static_cast<uint8_t>(i + 1); },
       [](const System& s) {
         for (int i = 0; i < 10; ++i) EXPECT_EQ(s.input.padButtonMap[i], i + 1);
         // Only the first four map entries are mirrored into the options, at indexes 6 to 9.
         for (int i = 0; i < 4; ++i) EXPECT_EQ(s.optionValues[6 + i], i + 1);
       }},
      {"volumes 20 and 7", [](auto& b) { b[34] = 20; b[35] = 7; },
       [](const System& s) {
         // A volume step is worth 500, so 20 steps give 10000 and 7 give 3500, while the options
         // keep the step count.
         EXPECT_EQ(s.bgmVolume, 10000);
         EXPECT_EQ(s.seVolume, 3500);
         EXPECT_EQ(s.optionValues[4], 20);
         EXPECT_EQ(s.optionValues[5], 7);
       }},
      {"volumes above 20 are clamped", [](auto& b) { b[34] = 21; b[35] = 255; },
       [](const System& s) {
         EXPECT_EQ(s.bgmVolume, 10000);
         EXPECT_EQ(s.seVolume, 10000);
         // The option holds the clamped step too, not the 21 from the file.
         EXPECT_EQ(s.optionValues[4], 20);
       }},
      {"infinite uv bias takes the default", [](auto& b) { b[5] = 0; b[6] = 0; b[7] = 0x80; b[8] = 0x7F; },
       [](const System& s) { EXPECT_FLOAT_EQ(s.uvBias, 1e-6f); }},
      {"NaN uv bias takes the default", [](auto& b) { b[5] = 1; b[6] = 0; b[7] = 0xC0; b[8] = 0xFF; },
       [](const System& s) { EXPECT_FLOAT_EQ(s.uvBias, 1e-6f); }},
      // Half a texel or more moves every sprite onto its neighbouring texels.
      {"uv bias 0.5 takes the default", [](auto& b) { PutFloat(b, 0.5f); },
       [](const System& s) { EXPECT_FLOAT_EQ(s.uvBias, 1e-6f); }},
      {"uv bias 1 takes the default", [](auto& b) { PutFloat(b, 1.0f); },
       [](const System& s) { EXPECT_FLOAT_EQ(s.uvBias, 1e-6f); }},
      {"uv bias of half a texel takes the default", [](auto& b) { PutFloat(b, 1.0f / 1024); },
       [](const System& s) { EXPECT_FLOAT_EQ(s.uvBias, 1e-6f); }},
      {"uv bias -0.25 takes the default", [](auto& b) { PutFloat(b, -0.25f); },
       [](const System& s) { EXPECT_FLOAT_EQ(s.uvBias, 1e-6f); }},
      {"pad buttons past the options' 0..9 take the default", [](auto& b) {
         // 9 is the last button accepted and 10 the first refused; the 200 in byte 28 belongs to
         // entry 4, which has no such limit.
         b[24] = 10; b[25] = 200; b[26] = 9; b[27] = 255; b[28] = 200;
       },
       [](const System& s) {
         const int expected[4] = {0, 0, 9, 0};
         for (int i = 0; i < 4; ++i) {
           EXPECT_EQ(s.input.padButtonMap[i], expected[i]);
           EXPECT_EQ(s.optionValues[6 + i], expected[i]);
         }
         EXPECT_EQ(s.input.padButtonMap[4], 200);  // entries 4..9 are only kept
       }},
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = DefaultIni();
    c.edit(bytes);
    folder_.Write("Game.ini", bytes);
    // A fresh System for each row keeps an ignored value from being judged against what the
    // previous row left behind.
    System system;
    EXPECT_TRUE(CLoadFile(&system, nullptr).ReadGameIni(folder_.GamePath("Game.ini")));
    c.check(system);
  }
}

TEST_F(SettingsFilesTest, WriterKeepsTheKeptBytesAndWritesTheFields) {
  std::vector<uint8_t> bytes(40);
  // A different value at every offset makes a byte that is lost, moved or normalised visible: byte
  // 16 is 0x50, which reads as relative, yet must come back as 0x50 and not as 1.
  for (size_t i = 0; i < 40; ++i) bytes[i] = static_cast<uint8_t>(0x40 + i);
  // These offsets need values the reader accepts; 0x42 for full screen, for instance, would be
  // ignored, and the switch to 0 below would prove nothing.
  bytes[2] = 1;
  bytes[18] = 2;
  bytes[20] = 0;
  bytes[34] = 20;
  bytes[35] = 3;
  PutFloat(bytes, 0.0007f);  // a bias and pad buttons the game can use are kept as they are
  // This puts buttons 3 to 6 in bytes 24 to 27; the fill pattern's 0x58 and up lie past 9 and
  // would be replaced by 0.
  for (size_t i = 24; i < 28; ++i) bytes[i] = static_cast<uint8_t>(i - 21);
  folder_.Write("Game.ini", bytes);
  ASSERT_TRUE(ReadIni());
  system_.fullScreen = 0;    // Alt+Enter during the run
  system_.vsync = 0;
  // 7999 / 500 is 15.998, and the fraction is dropped, so byte 35 is expected to be 15.
  system_.seVolume = 7'999;  // written as whole steps
  ASSERT_TRUE(WriteIni());

  std::vector<uint8_t> expected = bytes;
  expected[2] = 0;
  expected[3] = 0;
  expected[22] = 1;  // always rewritten as 1
  expected[35] = 15;
  // The last four bytes are not among the kept ones: they are written as zero whatever the file
  // held.
  for (size_t i = 36; i < 40; ++i) expected[i] = 0;
  EXPECT_EQ(folder_.Read("Game.ini"), expected);
}

// Values the game cannot use are not written back either: the next start reads sound ones.
TEST_F(SettingsFilesTest, UnusableValuesAreWrittenBackAsTheirDefaults) {
  std::vector<uint8_t> bytes = DefaultIni();
  PutFloat(bytes, 0.5f);
  bytes[24] = 200;
  bytes[34] = 90;
  folder_.Write("Game.ini", bytes);
  ASSERT_TRUE(ReadIni());
  ASSERT_TRUE(WriteIni());
  std::vector<uint8_t> expected = DefaultIni();
  // The volume is the exception to falling back to the default: 90 is clamped to 20, while the
  // bias and the button return to their DefaultIni bytes.
  expected[34] = 20;
  EXPECT_EQ(folder_.Read("Game.ini"), expected);
}

TEST_F(SettingsFilesTest, ShortGameIniReadsZerosAfterItsEnd) {
  std::vector<uint8_t> bytes = DefaultIni();
  // Bytes 0 to 19 remain, so the timer at 18 is still honoured while everything from 20 on reads
  // as zero.
  bytes.resize(20);
  bytes[18] = 2;
  folder_.Write("Game.ini", bytes);
  ASSERT_TRUE(ReadIni());
  EXPECT_EQ(system_.timerMode, TIMER_SLEEP);
  EXPECT_EQ(system_.soundMode, SOUND_NONE);  // byte 21 read as 0
  EXPECT_EQ(system_.fontQuality, 0);
  EXPECT_EQ(system_.bgmVolume, 0);
  folder_.Write("Game.ini", {});
  System empty;
  EXPECT_TRUE(CLoadFile(&empty, nullptr).ReadGameIni(folder_.GamePath("Game.ini")));
  // An empty file is not treated like a missing one: vsync reads as 0 here, where a missing file
  // gives 1.
  EXPECT_EQ(empty.vsync, 0);
}

TEST_F(SettingsFilesTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  EXPECT_FALSE(CLoadFile(&system_, nullptr).WriteGameIni(folder_.GamePath("no-such-folder/Game.ini")));
  EXPECT_FALSE(CLoadFile(&system_, nullptr).WriteDirTxt(folder_.GamePath("no-such-folder/dir.txt")));
  // A directory in the way of the rename: the old contents stay whole.
  std::filesystem::create_directory(folder_.path() / "Game.ini");
  EXPECT_FALSE(WriteIni());
  // The temporary file must be gone after the failed write as well.
  EXPECT_FALSE(folder_.Exists("Game.ini.tmp"));
}

TEST_F(SettingsFilesTest, DirTxtReadsEightyUnitsAfterTheMarkAndWritesItBack) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::u16string text;
    // The expected output is separate from the input because writing normalises it: the mark
    // becomes FF FE, text after a zero unit is dropped, and a lone last byte gains a zero high
    // byte.
    std::vector<uint8_t> written;
  };
  const std::vector<uint8_t> dataDir = {0xFF, 0xFE, 'd', 0, 'a', 0, 't', 0, 'a', 0, '\\', 0};
  std::vector<uint8_t> longFile = {0xFF, 0xFE};
  std::vector<uint8_t> longWritten = {0xFF, 0xFE};
  std::u16string longText;
  for (int i = 0; i < 100; ++i) {
    const char16_t c = static_cast<char16_t>(u'a' + i % 26);
    longFile.push_back(static_cast<uint8_t>(c));
    longFile.push_back(0);
    // Of the 100 units only the first 80 are expected back, so the 202-byte file is rewritten as
    // 162 bytes.
    if (i < 80) {
      longText += c;
      longWritten.push_back(static_cast<uint8_t>(c));
      longWritten.push_back(0);
    }
  }
  const Case cases[] = {
      {"data dir", dataDir, u"data\\", dataDir},
      // The mark is skipped whatever it holds, and a line end is part of the text.
      {"odd mark, line end", {0, 0, 'x', 0, '\r', 0, '\n', 0}, u"x\r\n",
       {0xFF, 0xFE, 'x', 0, '\r', 0, '\n', 0}},
      {"stops at a zero", {0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, u"a", {0xFF, 0xFE, 'a', 0}},
      {"Japanese", {0xFF, 0xFE, 0xFC, 0x30, 0xBF, 0x30}, u"\u30FC\u30BF", {0xFF, 0xFE, 0xFC, 0x30, 0xBF, 0x30}},
      {"odd length", {0xFF, 0xFE, 'a', 0, 'b'}, u"ab", {0xFF, 0xFE, 'a', 0, 'b', 0}},
      {"empty", {0xFF, 0xFE}, u"", {0xFF, 0xFE}},
      {"long", longFile, longText, longWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("dir.txt", c.file);
    System system;
    CLoadFile files(&system, nullptr);
    ASSERT_TRUE(files.ReadDirTxt(folder_.GamePath("dir.txt")));
    EXPECT_EQ(BufferText(system.dirTxtWork), c.text);
    // The read fills both buffers: ComposeDataDir works from dirTxtWork, while WriteDirTxt takes
    // its text from dirTxtSetting.
    EXPECT_EQ(BufferText(system.dirTxtSetting), c.text);
    ASSERT_TRUE(files.WriteDirTxt(folder_.GamePath("dir.txt")));
    EXPECT_EQ(folder_.Read("dir.txt"), c.written);
  }
}

TEST_F(SettingsFilesTest, MissingDirTxtIsReported) {
  EXPECT_FALSE(CLoadFile(&system_, nullptr).ReadDirTxt(folder_.GamePath("dir.txt")));
}

TEST_F(SettingsFilesTest, WriterCutsTheSettingAt159Units) {
  std::u16string text(159, u'q');
  SetBufferText(system_.dirTxtSetting, text + u"zz");  // the buffer holds at most 159
  ASSERT_TRUE(CLoadFile(&system_, nullptr).WriteDirTxt(folder_.GamePath("dir.txt")));
  // The writer's limit is wider than the reader's 80 units: the mark and 159 units make 320 bytes.
  EXPECT_EQ(folder_.Read("dir.txt").size(), 2u + 159u * 2u);
}

TEST_F(SettingsFilesTest, DataDirIsRelativeToTheExecutableWhenTheSettingsSaySo) {
  SetBufferText(system_.exeDir, u"/games/tesvi\\");
  SetBufferText(system_.dirTxtWork, u"data\\");
  system_.dataDirRelative = 1;
  ComposeDataDir(system_);
  // The two texts are joined as they stand, so the separator has to come from the end of exeDir.
  EXPECT_EQ(BufferText(system_.dataDir), u"/games/tesvi\\data\\");
  system_.dataDirRelative = 0;
  ComposeDataDir(system_);
  EXPECT_EQ(BufferText(system_.dataDir), u"data\\");
  // Too long for the buffer: cut, never past its end.
  SetBufferText(system_.exeDir, std::u16string(kPathLength - 1, u'e'));
  system_.dataDirRelative = 1;
  ComposeDataDir(system_);
  EXPECT_EQ(BufferText(system_.dataDir).size(), static_cast<size_t>(kPathLength - 1));
}

}  // namespace
