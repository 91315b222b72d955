/*
 * Drives the input reader with keys and pads that each test sets on a headless host, then compares
 * the direction and button words it leaves in a System. The fixture installs the host and points
 * the reader at a System; after that a test changes the host, calls Update and reads the System.
 * Because the reader keeps pad state and the host keeps key state between updates, the order of
 * these calls matters within a test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/system.h"
#include "platform/headless/headless_host.h"

namespace {

using platform::HeadlessHost;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The raw pointer is taken before ownership moves into Install, since the tests still steer
    // the host through it. Install returns the host it replaced, which TearDown puts back; host_
    // must not be used after that.
    auto host = std::make_unique<HeadlessHost>();
    host_ = host.get();
    previous_ = platform::Install(std::move(host));
    input_.system = &system_;
  }
  void TearDown() override { platform::Install(std::move(previous_)); }

  // Passes a whole new state for pad 0, so buttons missing from the mask count as released. It
  // also plugs the pad in again after DisconnectPad.
  void SetPadButtons(uint16_t buttons) {
    platform::PadState pad;
    pad.buttons = buttons;
    host_->SetPad(0, pad);
  }

  HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previous_;
  System system_;
  CXi input_;
};

struct InputCase {
  const char* name;
  int mode;
  std::vector<int> keys;
  uint16_t padButtons;
  uint32_t dirHeld;
  uint32_t buttonsHeld;
};

TEST_F(InputTest, InputWordsFromKeysAndPad) {
  using namespace platform;
  // 15 means all four bits of a word. 0xF00F sets the d-pad and the four face buttons, 0x0FF0 only
  // the bits between them.
  const InputCase cases[] = {
      {"nothing", INPUT_KEYBOARD, {}, 0, 0, 0},
      {"arrows", INPUT_KEYBOARD, {kVkUp, kVkDown, kVkLeft, kVkRight}, 0, 15, 0},
      {"left alone", INPUT_KEYBOARD, {kVkLeft}, 0, DIR_LEFT, 0},
      {"Z X A S", INPUT_KEYBOARD, {kVkZ, kVkX, kVkA, kVkS}, 0, 0, 15},
      {"X alone", INPUT_KEYBOARD, {kVkX}, 0, 0, BTN_CANCEL},
      {"other keys", INPUT_KEYBOARD, {kVkReturn, kVkEscape, 0x51}, 0, 0, 0},
      {"pad ignored by keyboard mode", INPUT_KEYBOARD, {}, 0xF00F, 0, 0},
      {"d-pad", INPUT_KEYBOARD_PAD, {}, kPadDpadUp | kPadDpadRight, DIR_UP | DIR_RIGHT, 0},
      // With the map all 0, the A button is confirm, cancel, menu and page at once.
      {"A with a zero map", INPUT_KEYBOARD_PAD, {}, kPadA, 0, 15},
      {"B with a zero map", INPUT_KEYBOARD_PAD, {}, kPadB, 0, 0},
      {"keys and pad together", INPUT_KEYBOARD_PAD, {kVkDown, kVkX}, kPadDpadUp, DIR_UP | DIR_DOWN,
       BTN_CANCEL},
      {"start, back, shoulders give nothing", INPUT_KEYBOARD_PAD, {}, 0x0FF0, 0, 0},
  };
  for (const InputCase& c : cases) {
    // A new System per case starts with an all-zero button map and empty words. It ends with the
    // iteration, so input_.system has to be set again before each Update.
    System system;
    system.input.inputMode = c.mode;
    input_.system = &system;
    for (int key : c.keys) host_->SetKey(key, true);
    SetPadButtons(c.padButtons);
    input_.Update();
    EXPECT_EQ(system.input.dirHeld, c.dirHeld) << c.name;
    EXPECT_EQ(system.input.buttonsHeld, c.buttonsHeld) << c.name;
    for (int key : c.keys) {
      EXPECT_EQ(system.keyState[key], 128) << c.name;
      host_->SetKey(key, false);
    }
    input_.Update();  // clears the taps the keys left behind
  }
}

// The index of a map entry is the action and its value the shift of the pad button: entry 1 holds
// 0, 0x1000 << 0 is A, so A gives cancel.
TEST_F(InputTest, PadButtonMapChoosesTheButtons) {
  system_.input.inputMode = INPUT_KEYBOARD_PAD;
  const uint8_t map[4] = {1, 0, 3, 2};  // confirm B, cancel A, menu Y, page X
  for (int i = 0; i < 4; ++i) system_.input.padButtonMap[i] = map[i];
  struct Case {
    uint16_t button;
    uint32_t expected;
  };
  const Case cases[] = {{platform::kPadA, BTN_CANCEL},
                        {platform::kPadB, BTN_CONFIRM},
                        {platform::kPadX, BTN_PAGE},
                        {platform::kPadY, BTN_MENU}};
  for (const Case& c : cases) {
    SetPadButtons(c.button);
    input_.Update();
    EXPECT_EQ(system_.input.buttonsHeld, c.expected) << std::hex << c.button;
  }
}

TEST_F(InputTest, MapEntriesOfFourAndAboveGiveNoButton) {
  for (uint8_t shift = 0; shift < 4; ++shift) {
    EXPECT_EQ(PadButtonForShift(shift), 0x1000 << shift);
  }
  // 0x1000 << 4 no longer fits the 16 button bits, and a shift of 32 or more is undefined for an
  // int, so the range must be checked before shifting.
  for (int shift : {4, 5, 16, 31, 32, 255}) {
    EXPECT_EQ(PadButtonForShift(static_cast<uint8_t>(shift)), 0) << shift;
  }
  system_.input.inputMode = INPUT_KEYBOARD_PAD;
  for (int i = 0; i < 4; ++i) system_.input.padButtonMap[i] = 200;
  // With every pad bit down, confirm can only come from Z. The directions still read 15 because
  // the d-pad does not go through the map.
  SetPadButtons(0xFFFF);
  host_->SetKey(platform::kVkZ, true);
  input_.Update();
  EXPECT_EQ(system_.input.buttonsHeld, BTN_CONFIRM);  // keyboard only
  EXPECT_EQ(system_.input.dirHeld, 15u);
}

TEST_F(InputTest, UnpluggedPadReleasesItsButtonsAndIsNotPolledAgain) {
  system_.input.inputMode = INPUT_KEYBOARD_PAD;
  SetPadButtons(platform::kPadA | platform::kPadDpadLeft);
  host_->SetKey(platform::kVkX, true);
  input_.Update();
  EXPECT_EQ(system_.input.buttonsHeld, 15u);
  EXPECT_EQ(system_.input.dirHeld, DIR_LEFT);

  host_->DisconnectPad(0);
  input_.Update();
  EXPECT_EQ(system_.input.buttonsHeld, BTN_CANCEL);  // the keyboard keeps working
  EXPECT_EQ(system_.input.dirHeld, 0u);
  EXPECT_EQ(input_.pads[0].connected, 0);

  SetPadButtons(platform::kPadA);  // plugged in again: not read for the rest of the run
  input_.Update();
  input_.PollPads();
  EXPECT_EQ(system_.input.buttonsHeld, BTN_CANCEL);
  EXPECT_EQ(input_.pads[0].connected, 0);
}

// Slot 2 is filled while 0 and 1 are empty, so polling may not stop at the first missing pad.
TEST_F(InputTest, PollPadsReadsEveryConnectedPad) {
  platform::PadState pad;
  pad.buttons = platform::kPadY;
  host_->SetPad(2, pad);
  input_.PollPads();
  EXPECT_EQ(input_.pads[0].connected, 0);
  EXPECT_EQ(input_.pads[1].connected, 0);
  EXPECT_EQ(input_.pads[2].connected, 1);
  EXPECT_EQ(input_.pads[2].state.buttons, platform::kPadY);
  EXPECT_EQ(input_.pads[3].connected, 0);
}

// The key is already up again when Update runs, so the press must be remembered until one Update
// consumes it.
TEST_F(InputTest, ATapShorterThanAFrameIsSeenOnce) {
  host_->TapKey(platform::kVkZ);
  input_.Update();
  EXPECT_EQ(system_.input.buttonsHeld, BTN_CONFIRM);
  EXPECT_EQ(system_.keyState[platform::kVkZ], 128);
  input_.Update();
  EXPECT_EQ(system_.input.buttonsHeld, 0u);
  EXPECT_EQ(system_.keyState[platform::kVkZ], 0);
}

TEST_F(InputTest, FrameScriptHoldsOnlyTheListedKeys) {
  const std::vector<std::pair<std::vector<int>, uint32_t>> script = {
      {{platform::kVkZ}, BTN_CONFIRM},
      {{platform::kVkZ, platform::kVkX}, BTN_CONFIRM | BTN_CANCEL},
      {{platform::kVkS}, BTN_PAGE},
      {{}, 0},
  };
  for (const auto& [keys, expected] : script) {
    // HoldKeys replaces the held set: S alone also releases Z and X, and the empty list releases
    // everything.
    host_->HoldKeys(keys);
    input_.Update();
    EXPECT_EQ(system_.input.buttonsHeld, expected);
  }
}

TEST_F(InputTest, OtherModesKeepTheWords) {
  system_.input.inputMode = 7;
  // The words start with values that Z could not produce, so a recomputed or cleared word would
  // show up.
  system_.input.dirHeld = DIR_DOWN;
  system_.input.buttonsHeld = BTN_MENU;
  host_->SetKey(platform::kVkZ, true);
  input_.Update();
  EXPECT_EQ(system_.input.dirHeld, DIR_DOWN);
  EXPECT_EQ(system_.input.buttonsHeld, BTN_MENU);
  EXPECT_EQ(system_.keyState[platform::kVkZ], 128);  // the key states are read in any mode
}

}  // namespace
