/*
 * Builds a System with nothing else set up and checks the values it starts with, down to the bytes
 * of its ini image.
 */
#include "engine/system.h"

#include <gtest/gtest.h>

TEST(SystemTest, FreshRecordHasTheStartingValues) {
  System system;
  EXPECT_EQ(system.windowActive.load(), 1);
  EXPECT_EQ(system.bgmRestart, 1);
  EXPECT_FLOAT_EQ(system.uvBias, 1e-6f);
  EXPECT_EQ(system.screenWidth, 1280);
  EXPECT_EQ(system.screenHeight, 720);
  EXPECT_EQ(system.viewWidth, 1248);
  EXPECT_EQ(system.viewHeight, 720);
  EXPECT_EQ(system.bgmVolume, 0);
  EXPECT_EQ(system.seVolume, 0);
  // These pointers must lead into the same record, so a plain member-by-member copy of a System
  // would still point into the original.
  EXPECT_EQ(system.optionValuesPtr, system.optionValues);
  EXPECT_EQ(system.input.padButtonMapPtr, system.input.padButtonMap);
  EXPECT_EQ(std::u16string(system.dirTxtSetting), u"data\\");
  const uint8_t expected[24] = {0, 1, 0, 1, 1, 0xBD, 0x37, 0x86, 0x35, 0, 0, 0,
                                0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1};
  for (int i = 0; i < 24; ++i) EXPECT_EQ(system.iniImage[i], expected[i]) << "byte " << i;
}
