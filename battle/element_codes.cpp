#include "battle/element_codes.h"

namespace {

// Code -> bits, as the battle rules list them.
constexpr uint32_t kElementBits[kElementCodeCount] = {
    /*  0 */ 0x0,
    /*  1 */ 0x0,
    /*  2 */ 0x1,
    /*  3 */ 0x2,
    /*  4 */ 0x8,
    /*  5 */ 0x10,
    /*  6 */ 0x20,
    /*  7 */ 0x40,
    /*  8 */ 0x80,
    /*  9 */ 0x21,
    /* 10 */ 0x4,
    /* 11 */ 0x1A,
    /* 12 */ 0x3B,
    /* 13 */ 0xFB,
    /* 14 */ 0x10000,   // poison
    /* 15 */ 0x20000,   // paralysis
    /* 16 */ 0x40000,   // sleep
    /* 17 */ 0x80000,   // confusion
    /* 18 */ 0x100000,  // stone
    /* 19 */ 0x200000,  // silence
    /* 20 */ 0x800000,  // instant death
    /* 21 */ 0x30000,   // defence codes only
    /* 22 */ 0x50000,   // defence codes only
    /* 23 */ 0x60000,   // defence codes only
    /* 24 */ 0x70000,   // defence codes only
    /* 25 */ 0xBF0000,  // defence codes only
};

}  // namespace

uint32_t DefenceElementBits(int code) {
  if (code < 0 || code >= kElementCodeCount) return 0;
  return kElementBits[code];
}

uint32_t AttackElementBits(int code) {
  if (code >= kFirstDefenceOnlyCode) return 0;
  return DefenceElementBits(code);
}
