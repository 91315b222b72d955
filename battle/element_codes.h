// Element codes of items, magic and monsters, and the mask bits each one stands for.
// Bits 0..7 are elements, bits 16..21 the statuses poison .. silence, bit 23 instant death.
#pragma once

#include <cstdint>

inline constexpr int kElementCodeCount = 26;  // codes 0..25
inline constexpr int kFirstDefenceOnlyCode = 21;  // 21..25 name status sets for armour only

// The bits of a code in a weak, resist or immune mask; codes outside 0..25 give none.
uint32_t DefenceElementBits(int code);
// The bits of a code in an attack mask: codes 21..25 give none there.
uint32_t AttackElementBits(int code);
