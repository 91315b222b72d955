// The run's state as one JSON object. Each group of keys is written by its own function in
// a file of state/ that registers itself (RegisterStateGroup); a later screen adds its keys
// by adding one file there, without touching the others. Groups write in `order`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/runner/json_writer.h"

class Game;

struct StateContext {
  Game& game;
  int64_t frame;
  // The text of every message box shown so far, in order.
  const std::vector<std::string>& messages;
};

using StateWriter = void (*)(const StateContext& context, json::Object& state);

// Always true, so a file can register its group in a namespace-scope initialiser.
bool RegisterStateGroup(int order, const char* name, StateWriter write);

std::string StateJson(const StateContext& context);
