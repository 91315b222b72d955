// A draw source for the action tests: a script of the draws the code must ask for, each with
// the range it must ask for and the value it gets.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "battle/battle_draws.h"

namespace action_test {

struct Draw {
  int lo;
  int hi;
  int value;
};

// A roll of the percent dice.
inline Draw Roll(int value) { return {0, 99, value}; }

class DrawScript final : public BattleDraws {
 public:
  DrawScript() = default;
  DrawScript(std::initializer_list<Draw> draws) : draws_(draws) {}

  void Add(std::initializer_list<Draw> draws) { draws_.insert(draws_.end(), draws); }

  int Uniform(int lo, int hi) override {
    if (next_ >= draws_.size()) {
      ADD_FAILURE() << "unscripted draw " << lo << ".." << hi << " (draw " << next_ + 1 << ")";
      ++next_;
      return lo;
    }
    const Draw& draw = draws_[next_++];
    EXPECT_EQ(draw.lo, lo) << "draw " << next_ << " asked for " << lo << ".." << hi;
    EXPECT_EQ(draw.hi, hi) << "draw " << next_ << " asked for " << lo << ".." << hi;
    EXPECT_LE(lo, draw.value) << "draw " << next_;
    EXPECT_LE(draw.value, hi) << "draw " << next_;
    return draw.value;
  }

  // Every scripted draw was asked for, and no more.
  bool AllUsed() const { return next_ == draws_.size(); }
  size_t used() const { return next_; }

 private:
  std::vector<Draw> draws_;
  size_t next_ = 0;
};

}  // namespace action_test
