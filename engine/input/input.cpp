/*
 * Condenses keyboard and pad state into two bit words, one for directions and one for buttons.
 * Update samples the keys first, then merges pad 0 in keyboard-and-pad mode, and stores both words
 * at the end. PollPads refreshes the pads without touching those words. Both read pads through
 * ReadPad, and the system pointer must be set before Update runs.
 */
#include "engine/input/input.h"

#include "engine/system.h"

namespace {

struct KeyBit {
  int virtualKey;
  uint32_t bit;
};

// Row order matters: the pad loop in Update pairs row i here with kDpadBits[i].
constexpr KeyBit kDirectionKeys[] = {
    {platform::kVkUp, DIR_UP},
    {platform::kVkDown, DIR_DOWN},
    {platform::kVkLeft, DIR_LEFT},
    {platform::kVkRight, DIR_RIGHT},
};
constexpr KeyBit kButtonKeys[] = {
    {platform::kVkZ, BTN_CONFIRM},
    {platform::kVkX, BTN_CANCEL},
    {platform::kVkA, BTN_MENU},
    {platform::kVkS, BTN_PAGE},
};
constexpr uint16_t kDpadBits[] = {
    platform::kPadDpadUp, platform::kPadDpadDown, platform::kPadDpadLeft, platform::kPadDpadRight,
};
constexpr uint32_t kButtonBits[] = {BTN_CONFIRM, BTN_CANCEL, BTN_MENU, BTN_PAGE};

constexpr uint8_t kKeyDown = 128;

}  // namespace

uint16_t PadButtonForShift(uint8_t shift) {
  // Shifts 0..3 name A, B, X and Y; anything above names no button.
  return shift < 4 ? static_cast<uint16_t>(0x1000u << shift) : uint16_t{0};
}

CXi::CXi() = default;

bool CXi::ReadPad(int index) {
  if (pads[index].connected == 0) return false;
  platform::PadState state;
  if (platform::Current().GetPadState(index, state) == platform::kPadNotConnected) {
    // The pad's last state stays in place, so callers must go by the return value.
    pads[index].connected = 0;
    return false;
  }
  pads[index].state = state;
  return true;
}

void CXi::Update() {
  platform::Host& host = platform::Current();
  uint8_t* keys = system->keyState;
  for (int vk = 0; vk < 256; ++vk) keys[vk] = host.KeyDownOrPressed(vk) ? kKeyDown : 0;

  InputState& in = system->input;
  // In any other mode the key table is fresh, but dirHeld and buttonsHeld keep their previous
  // values.
  if (in.inputMode != INPUT_KEYBOARD && in.inputMode != INPUT_KEYBOARD_PAD) return;

  uint32_t directions = 0;
  uint32_t buttons = 0;
  for (const KeyBit& key : kDirectionKeys) {
    if (keys[key.virtualKey] != 0) directions |= key.bit;
  }
  for (const KeyBit& key : kButtonKeys) {
    if (keys[key.virtualKey] != 0) buttons |= key.bit;
  }

  if (in.inputMode == INPUT_KEYBOARD_PAD && ReadPad(0)) {
    const uint16_t padButtons = pads[0].state.buttons;
    for (int i = 0; i < 4; ++i) {
      if ((padButtons & kDpadBits[i]) != 0) directions |= kDirectionKeys[i].bit;
      // An entry of 4 or more gives a zero mask and never matches; an entry of 1 tests 0x2000, the
      // B button.
      if ((padButtons & PadButtonForShift(in.padButtonMapPtr[i])) != 0) buttons |= kButtonBits[i];
    }
  }
  in.dirHeld = directions;
  in.buttonsHeld = buttons;
}

void CXi::PollPads() {
  for (int i = 0; i < 4; ++i) ReadPad(i);
}
