/*
 * Collects the writers that other files register and runs them in ascending order over one shared
 * JSON object.
 */
#include "tools/runner/state_json.h"

#include <algorithm>

namespace {

struct StateGroup {
  int order;
  const char* name;
  StateWriter write;
};

// A function-local static is built on first use, so registering works whichever file's
// initialisers run first.
std::vector<StateGroup>& Groups() {
  static std::vector<StateGroup> groups;
  return groups;
}

}  // namespace

bool RegisterStateGroup(int order, const char* name, StateWriter write) {
  Groups().push_back({order, name, write});
  return true;
}

std::string StateJson(const StateContext& context) {
  std::vector<StateGroup> groups = Groups();
  std::stable_sort(groups.begin(), groups.end(),
                   [](const StateGroup& a, const StateGroup& b) { return a.order < b.order; });
  json::Object state;
  for (const StateGroup& group : groups) group.write(context, state);
  return state.Text();
}
