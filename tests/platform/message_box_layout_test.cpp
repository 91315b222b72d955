// The drawn message box's layout: the text wraps inside the box without losing a
// character, at a space when the line has one, at "\n" always; the OK button sits under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/font/font.h"
#include "platform/path.h"
#include "platform/sdl/message_box.h"

namespace {

// The widest line the wrap test accepts, measured with Width below and not taken from the layout.
constexpr int kMaxTextWidth = 560;

class MessageBoxLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int faceIndex = 0;
    font_ = platform::font::Font::OpenFile(platform::font::GameFaceFile(faceIndex), faceIndex,
                                           platform::kMessageBoxFontHeight, 0,
                                           platform::font::Quality::kAntialiased);
    // A fatal failure here keeps the test body from running, so the tests can dereference font_
    // without checking it.
    ASSERT_TRUE(font_) << "no font";
  }
  int Width(const std::u32string& text) {
    int width = 0;
    for (const char32_t c : text) width += platform::CharacterAdvance(*font_, c);
    return width;
  }
  std::unique_ptr<platform::font::Font> font_;
};

TEST_F(MessageBoxLayoutTest, LongJapaneseWrapsInsideTheBoxWithoutLosingACharacter) {
  std::u16string text;
  // The sentence has no space, so its lines can only break between characters. That is also why
  // the joined lines must equal the whole text: a space at a break would be dropped, as the next
  // test shows.
  for (int i = 0; i < 6; ++i) text += u"セーブデータが壊れています。ゲームの初期化に失敗しました。";
  const platform::MessageBoxLayout layout = platform::LayOutMessageBox(*font_, text);
  ASSERT_GT(layout.lines.size(), 3u);
  std::u32string joined;
  int previousBaseline = 0;
  for (const platform::MessageBoxLine& line : layout.lines) {
    EXPECT_LE(Width(line.text), kMaxTextWidth);
    EXPECT_LE(line.x + Width(line.text), layout.width);
    EXPECT_GT(line.baseline, previousBaseline);
    previousBaseline = line.baseline;
    joined += line.text;
  }
  EXPECT_EQ(joined, platform::ToUtf32(text));
  // The OK button comes under the text, centred, inside the box.
  EXPECT_GT(layout.okButton.top, previousBaseline);
  EXPECT_LE(layout.okButton.bottom, layout.height);
  // Equal margins on the left and right are what centre the button.
  EXPECT_EQ(layout.okButton.left, layout.width - layout.okButton.right);
  EXPECT_EQ(layout.okLabel.text, U"OK");
}

TEST_F(MessageBoxLayoutTest, LinesBreakAtTheirLastSpaceOrAtNewlines) {
  struct Case {
    std::u16string text;
    std::vector<std::u32string> lines;
  };
  const std::u16string path = u"/home/player/games/tesvi-sample-folder/data/sys/item0003.dat";
  // The space at a break belongs to neither line, a carriage return before the newline leaves no
  // mark, each control character turns into one question mark, and an empty message still gives
  // one empty line.
  const Case cases[] = {
      {path + u" ファイルが見つかりません",
       {platform::ToUtf32(path), U"ファイルが見つかりません"}},
      {u"一行目\n二行目\r\n三行目", {U"一行目", U"二行目", U"三行目"}},
      {u"端末\x1b]0;題\x07", {U"端末?]0;題?"}},  // control characters are not drawn as they are
      {u"", {U""}},
  };
  for (const Case& c : cases) {
    const platform::MessageBoxLayout layout = platform::LayOutMessageBox(*font_, c.text);
    // The counts must agree first, since the loop below indexes layout.lines by the expected
    // lines.
    ASSERT_EQ(layout.lines.size(), c.lines.size()) << platform::ToUtf8(c.text);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(layout.lines[i].text, c.lines[i]) << i;
  }
}

TEST_F(MessageBoxLayoutTest, AnEndlessMessageIsCutToAScreenfulWithAnEllipsis) {
  std::u16string text;
  // One character a row, so the cut at 24 lines comes from the number of rows alone. The ellipsis
  // is added to the 24th row and takes no row of its own.
  for (int i = 0; i < 100; ++i) text += u"行\n";
  const platform::MessageBoxLayout layout = platform::LayOutMessageBox(*font_, text);
  ASSERT_EQ(layout.lines.size(), 24u);
  EXPECT_EQ(layout.lines.back().text, U"行\u2026");
  EXPECT_LT(layout.height, 800);
}

}  // namespace
