// The ".sli" loop file reader, as a table of files.
#include "engine/sound/loop_info.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/load_snd.h"
#include "engine/system.h"
#include "platform/headless/headless_host.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<uint8_t> Utf16WithMark(const std::u16string& text) {
  // The mark FF FE announces UTF-16 with the low byte first, and the loop writes each character in
  // that order: 'L' becomes 4C 00.
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// The table fixes this order of reading: pass over comments, take the earliest other line as
// LoopStart, drop one line whatever it holds, pass over comments again, then take the next line as
// LoopLength. In the second case ";a" and ";b" are passed, 7 is read, "skipped" is dropped, ";c"
// is passed and 8 is read; "end" has no effect.
TEST(LoopInfoTest, ReadsTheLinesAsTheLoopFileRulesSay) {
  struct Case {
    const char* what;
    std::u16string text;
    // The values expected. A line that does not parse gives 0, so the result does not tell a bad
    // line from one that really says 0.
    uint32_t start, length;
  };
  // A line is read in pieces of at most 79 characters. With one more x, the first piece is tried
  // as LoopStart, the leftover "x" is the dropped line, and "LoopStart=1" is then tried as
  // LoopLength, so both values stay 0.
  const std::u16string long79(79, u'x');
  const Case cases[] = {
      {"plain", u"LoopStart=1000\r\n\r\nLoopLength=5000\r\n\r\n", 1000, 5000},
      {"comments first and between",
       u";a\r\n;b\r\nLoopStart=7\r\nskipped\r\n;c\r\nLoopLength=8\r\nend\r\n", 7, 8},
      {"the line after LoopStart is skipped even when it holds LoopLength",
       u"LoopStart=3\r\nLoopLength=4\r\nLoopLength=9\r\n", 3, 9},
      {"file ends after the skipped line: the last line read is parsed",
       u"LoopStart=3\r\nLoopLength=4\r\n", 3, 4},
      {"file ends at LoopStart: LoopLength parses that line and fails", u"LoopStart=11", 11, 0},
      {"empty file", u"", 0, 0},
      {"only comments", u";LoopStart=5\r\n;x\r\n", 0, 0},
      {"comment at the end while skipping: that comment is parsed",
       u"LoopStart=2\r\n\r\n;LoopLength=6\r\n", 2, 0},
      {"bad values stay 0", u"LoopStart=abc\r\n\r\nLoopLength=\r\n", 0, 0},
      {"key is case-sensitive", u"loopstart=5\r\n\r\nLoopLength=6\r\n", 0, 6},
      {"blanks and a sign as the C library reads them", u"LoopStart= +12\r\n\r\nLoopLength=-1\r\n",
       12, 4294967295u},
      {"digits stop at the first other character", u"LoopStart=12abc\r\n\r\nLoopLength=3.9\r\n",
       12, 3},
      {"LF-only lines", u"LoopStart=5\n\nLoopLength=6\n", 5, 6},
      {"a line of 80 characters reads as two lines",
       long79 + u"x\r\nLoopStart=1\r\n\r\nLoopLength=2\r\n", 0, 0},
      {"a comment of 80 characters: its tail is the earliest non-comment line",
       u";" + long79 + u"\r\nskipped\r\nLoopLength=2\r\n", 0, 2},
      {"blank line before LoopStart is the earliest non-comment line",
       u"\r\nLoopStart=5\r\n\r\nLoopLength=6\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    // Each text gets the mark, so the "empty file" case is really a file of two bytes.
    const LoopInfo info = ParseLoopInfo(Utf16WithMark(c.text));
    EXPECT_EQ(info.loopStart, c.start) << c.what;
    EXPECT_EQ(info.loopLength, c.length) << c.what;
  }
}

TEST(LoopInfoTest, AcceptsUtf8MarkAndTextWithoutMark) {
  // The escape \xBF ends before "LoopStart" because L is not a hexadecimal digit; text starting
  // with A to F would be swallowed into it.
  const std::string utf8 = "\xEF\xBB\xBFLoopStart=10\r\n\r\nLoopLength=20\r\n";
  LoopInfo info = ParseLoopInfo(std::vector<uint8_t>(utf8.begin(), utf8.end()));
  EXPECT_EQ(info.loopStart, 10u);
  EXPECT_EQ(info.loopLength, 20u);
  std::vector<uint8_t> noMark = Utf16WithMark(u"LoopStart=10\r\n\r\nLoopLength=20\r\n");
  // Dropping the two mark bytes leaves bare UTF-16, low byte first, which must be read the same
  // way as with the mark.
  noMark.erase(noMark.begin(), noMark.begin() + 2);
  info = ParseLoopInfo(noMark);
  EXPECT_EQ(info.loopStart, 10u);
  EXPECT_EQ(info.loopLength, 20u);
}

}  // namespace

// A loop file that exists but cannot be opened (the process is out of file descriptors)
// keeps the not-found box, and standard error says what really went wrong.
TEST(LoopInfoTest, AFileThatCannotBeOpenedTellsTheSystemsReason) {
  tesvi_test::TempDir dir;
  dir.Write("track.ogg.sli", Utf16WithMark(u"LoopStart=1\r\n\r\nLoopLength=2\r\n"));
  const std::u16string path = dir.GamePath("track.ogg.sli");
  // Install takes ownership of the host, so this plain pointer is kept to read its message boxes.
  // It must not be used once the previous host is put back at the end.
  platform::HeadlessHost* host = nullptr;
  auto previous = platform::Install([&] {
    auto made = std::make_unique<platform::HeadlessHost>();
    host = made.get();
    return made;
  }());
  System system;
  struct Case {
    const char* name;
    std::u16string path;
    const char* reason;
  };
  // (The missing file comes first: the sanitizers' checks of the calls, which need a
  // descriptor of their own, are then already made.)
  const Case cases[] = {
      {"missing", dir.GamePath("other.ogg.sli"), "No such file or directory"},
      {"no descriptor left", path, "Too many open files"},
  };
  CLoadSnd loader(nullptr, &system);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the count of exactly one box below belongs to this read
    // alone.
    host->ClearMessageBoxes();
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    // Capturing needs a descriptor of its own, so it has to begin before the limit is lowered.
    testing::internal::CaptureStderr();
    bool read = true;
    {
      // Every descriptor in use: the lowest free one is the limit itself.
      rlimit few = saved;
      const int probe = ::dup(0);
      // dup returns the lowest free number, so every number below it is taken. If 0 to 5 are open,
      // probe is 6, and a limit of 6 allows only 0 to 5: the next open fails although the file is
      // there.
      few.rlim_cur = static_cast<rlim_t>(probe);
      ::close(probe);
      if (std::string_view(c.name) == "no descriptor left") setrlimit(RLIMIT_NOFILE, &few);
      read = loader.ReadLoopInfo(3, c.path);
      // Restored before anything else, because reading back the captured text opens a file too.
      setrlimit(RLIMIT_NOFILE, &saved);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(read);
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    ASSERT_EQ(host->messageBoxes().size(), 1u);
    EXPECT_EQ(host->messageBoxes()[0].text, c.path + u" ファイルが見つかりません");
  }
  platform::Install(std::move(previous));
}
