/*
 * Checks the conversions between the game's UTF-16 paths with backslashes and native UTF-8 paths,
 * and the filters around them. Names that would leave the data folder and folders that would not
 * survive the conversion are refused, while undecodable bytes and control characters are made
 * visible.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

TEST(PathTest, BackslashesBecomeSlashesAndTextBecomesUtf8) {
  EXPECT_EQ(platform::NativePath(u"data\\sys\\item0003.dat"), "data/sys/item0003.dat");
  EXPECT_EQ(platform::NativePath(u"VL ゴシック"), "VL ゴシック");
  EXPECT_EQ(platform::FromUtf8("メイリオ"), u"メイリオ");
  EXPECT_EQ(platform::ToUtf8(u"a\\b"), "a\\b");
}

TEST(PathTest, DataNamesStayInsideTheDataDirectory) {
  struct Case {
    const char16_t* name;
    bool contained;
  };
  // Two dots are refused only as a whole path component, so a..b.png passes. A leading separator
  // of either kind, a drive prefix and an empty name are refused too.
  const Case cases[] = {
      {u"grp\\title.png", true}, {u"a..b.png", true},        {u"..\\save0001.dat", false},
      {u"grp\\..\\..\\x", false}, {u"\\etc\\passwd", false}, {u"/etc/passwd", false},
      {u"C:\\x.png", false},      {u"", false},
      // Control characters would reach the terminal and the message box.
      {u"grp\\\x1b]0;x\x07.png", false}, {u"a\nb.png", false}, {u"a\x7f.png", false},
      {u"a\u009b2J.png", false},          {u"grp\\タイトル.png", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsContainedRelativeName(c.name), c.contained)
        << platform::ToUtf8(c.name);
  }
}

TEST(PathTest, Utf8DecodingChecksEverySequence) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  };
  // Each byte that cannot be decoded gives one U+FFFD, and decoding resumes at the next byte: in
  // E3 41 42 only E3 is replaced and AB survives. Literals are split where a following letter
  // would otherwise extend the hex escape.
  const Case cases[] = {
      {"\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96", u"セーブ"},
      {"\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
      {"a\xFF" "b", u"a\uFFFDb"},                // no lead byte
      {"\xE3\x41\x42", u"\uFFFDAB"},             // continuation bytes missing
      {"\xE3\x82", u"\uFFFD\uFFFD"},             // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},             // overlong "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FromUtf8(c.bytes), c.text) << c.bytes;
}

TEST(PathTest, OnlyFoldersTheGameCanNameBecomeGamePaths) {
  struct Case {
    const char* native;
    bool representable;
  };
  const Case cases[] = {
      {"/home/player/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/", true},
      {"/home/player/game\xFF/", false},
      {"/home/player/a\\b/", false},  // the game reads "\\" as a separator
      {"/home/player/\xE3\x82/", false},
  };
  for (const Case& c : cases) {
    std::u16string gamePath;
    EXPECT_EQ(platform::GamePathFromNative(c.native, gamePath), c.representable) << c.native;
    if (c.representable) {
      // An accepted folder must come back byte for byte. A bad byte decoded to U+FFFD would name a
      // different folder, hence the refusals above.
      EXPECT_EQ(platform::NativePath(gamePath), c.native);
    }
  }
}

TEST(PathTest, TerminalTextShowsControlCharactersAsEscapes) {
  EXPECT_EQ(platform::EscapeForTerminal("data/\x1b]0;owned\x07\x1b[2J.png"),
            "data/\\x1b]0;owned\\x07\\x1b[2J.png");
  // C2 9B is valid UTF-8 for a control character and is shown by its code point; FF is no UTF-8 at
  // all and is shown as a byte.
  EXPECT_EQ(platform::EscapeForTerminal("\xC2\x9B" "2J \x7f \xFF"), "\\u009b2J \\x7f \\xff");
  EXPECT_EQ(platform::EscapeForTerminal("ファイルが見つかりません"), "ファイルが見つかりません");
}
