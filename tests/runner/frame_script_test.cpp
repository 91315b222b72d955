// The key script: which keys each frame holds, looked up out of order too.
#include "tools/runner/frame_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Tests the script parser and the lookups on its result. Parsed turns a text that must be accepted
// into a FrameScript, and the tests ask it for KeysAt and LastFrame. It reports a refused text as
// a failure, so the test of a refusal calls ParseFrameScript itself.
FrameScript Parsed(const std::string& text) {
  FrameScript script;
  std::string error;
  EXPECT_TRUE(ParseFrameScript(text, script, error)) << error;
  return script;
}

TEST(FrameScriptTest, EachFrameHoldsTheKeysOfTheLastLineAtOrBeforeIt) {
  const FrameScript script = Parsed("3 up\n5 z x\n6 -\n100 down\n");
  struct Case {
    int64_t frame;
    std::vector<int> keys;
  };
  // Frames 4 and 99 have no line of their own: 4 keeps the key set at 3, and 99 is still empty
  // from the "-" at 6.
  const std::vector<Case> cases = {
      {0, {}},  {2, {}},  {3, {platform::kVkUp}},  {4, {platform::kVkUp}}, {5, {platform::kVkZ, platform::kVkX}},
      {6, {}},  {99, {}}, {100, {platform::kVkDown}}, {1'000'000, {platform::kVkDown}},
  };
  // Forwards, then backwards: the answer does not depend on the frames asked before.
  for (const Case& c : cases) EXPECT_EQ(script.KeysAt(c.frame), c.keys) << c.frame;
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) EXPECT_EQ(script.KeysAt(it->frame), it->keys) << it->frame;
}

TEST(FrameScriptTest, AnEmptyScriptHoldsNothing) {
  const FrameScript script = Parsed("# only a comment\n\n");
  EXPECT_TRUE(script.KeysAt(0).empty());
  EXPECT_EQ(script.LastFrame(), -1);
}

TEST(FrameScriptTest, TheLastFrameLeavesRoomForTheRunsLength) {
  EXPECT_EQ(Parsed("9223372036854775806 up\n").LastFrame(), 9223372036854775806);
  FrameScript script;
  std::string error;
  EXPECT_FALSE(ParseFrameScript("0 -\n9223372036854775807 up\n", script, error));
  // rfind at position 0 can match only a prefix, so the message must begin with the line number.
  EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
}

}  // namespace
