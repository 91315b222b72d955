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
  const Case cases[] = {
      {u"grp\\title.png", true}, {u"a..b.png", true},        {u"..\\save0001.dat", false},
      {u"grp\\..\\..\\x", false}, {u"\\etc\\passwd", false}, {u"/etc/passwd", false},
      {u"C:\\x.png", false},      {u"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsContainedRelativeName(c.name), c.contained)
        << platform::ToUtf8(c.name);
  }
}
