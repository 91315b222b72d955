// The whole story of the sample world through the runner: the kept script of a whole game
// (tests/runner/whole_story.txt, written by tesvi_story_pilot) is played again from the
// title, and the game passes each milestone in order: the new game, a talk, the shops, the
// inn, the party question, the stone guardian, a save, the title and the continue, the demon
// king and the elder's thanks that end the game.
#include <functional>
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "world/story_numbers.h"

namespace runner_test {
namespace {

constexpr int kTitle = 1, kField = 4, kGameOver = 5;
constexpr int kEvery = 10;  // the frames between two lines of the trace

bool HasFlag(const Json& state, int flag) {
  for (const Json& f : state["flags"].Items()) {
    if (f.Int() == flag) return true;
  }
  return false;
}

int64_t Count(const Json& state, int item) {
  int64_t count = 0;
  for (const Json& entry : state["inventory"].Items()) {
    if (entry[0].Int() == item) count += entry[1].Int();
  }
  return count;
}

int PresentMembers(const Json& state) {
  int present = 0;
  for (const Json& member : state["party"].Items()) present += member.Has("present") && member["present"].Bool() ? 1 : 0;
  return present;
}

struct Milestone {
  const char* name;
  std::function<bool(const Json& state, const Json& before)> reached;
};

TEST_F(RunnerTest, TheWholeStoryIsPlayedFromTheNewGameToTheElderThanksInOrder) {
  for (const auto& entry : std::filesystem::directory_iterator(game())) {
    if (entry.path().filename().string().rfind("save", 0) == 0) std::filesystem::remove(entry.path());
  }
  const std::string script = ReadFile(TESVI_STORY_SCRIPT);
  ASSERT_FALSE(script.empty()) << TESVI_STORY_SCRIPT;
  const RunResult run = Run(script, {"--trace-every " + std::to_string(kEvery)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_GT(run.trace.size(), 1000u);

  using namespace story;
  // The purse just before the return to the title, and on the continue from the save.
  int64_t goldBeforeTheTitle = -1, goldOnTheContinue = -2;
  const std::vector<Milestone> milestones = {
      {"a new game in the town",
       [](const Json& s, const Json&) {
         return s["gameState"].Int() == kField && s["map"].Int() == map::kTown && PresentMembers(s) == 3 &&
                s["gold"].Int() == 1000;
       }},
      {"a talk in the town",
       [](const Json& s, const Json&) { return s["map"].Int() == map::kTown && s["talk"]["open"].Bool(); }},
      {"the weapon shop open", [](const Json& s, const Json&) { return s["map"].Int() == map::kShops && s["shop"]["open"].Bool(); }},
      {"a sword and an axe bought",
       [](const Json& s, const Json&) { return Count(s, 22) + Count(s, 32) == 2 && s["gold"].Int() == 1000 - 775; }},
      {"a night at the inn",
       [](const Json& s, const Json& before) {
         return s["map"].Int() == map::kInn && s["gold"].Int() == before["gold"].Int() - kInnPrice;
       }},
      {"the allies joined",
       [](const Json& s, const Json&) { return HasFlag(s, flag::kAlliesJoined) && PresentMembers(s) == 5; }},
      {"the stone guardian beaten",
       [](const Json& s, const Json&) {
         return HasFlag(s, flag::kStoneGuardianBeaten) && Count(s, item::kRoyalCrest) == 1;
       }},
      {"back on the title",
       [&](const Json& s, const Json& before) {
         if (s["gameState"].Int() != kTitle) return false;
         goldBeforeTheTitle = before["gold"].Int();
         return true;
       }},
      {"the save continued in the throne hall",
       [&](const Json& s, const Json&) {
         if (s["gameState"].Int() != kField || s["map"].Int() != map::kThroneHall ||
             !HasFlag(s, flag::kStoneGuardianBeaten) || HasFlag(s, flag::kDemonKingBeaten)) {
           return false;
         }
         goldOnTheContinue = s["gold"].Int();
         return true;
       }},
      {"the demon king beaten", [](const Json& s, const Json&) { return HasFlag(s, flag::kDemonKingBeaten); }},
      {"the elder's hall", [](const Json& s, const Json&) { return s["map"].Int() == map::kTown && s["talk"]["open"].Bool(); }},
      {"the game over", [](const Json& s, const Json&) { return s["gameState"].Int() == kGameOver; }},
  };

  size_t next = 0;
  for (size_t line = 1; line < run.trace.size() && next < milestones.size(); ++line) {
    const Json& state = run.At(line);
    if (milestones[next].reached(state, run.At(line - 1))) ++next;
  }
  ASSERT_EQ(next, milestones.size()) << "not reached: " << milestones[next].name
                                     << " (after a change to the rules or the data, tesvi_story_pilot writes the script anew)";

  EXPECT_EQ(goldOnTheContinue, goldBeforeTheTitle) << "the continue restores the purse saved before the title";

  // The save the game was continued from, and the end: the game over with nothing pending.
  EXPECT_EQ(std::filesystem::file_size(game() / "save0004.dat"), 65'536u);
  EXPECT_EQ(run.state["gameState"].Int(), kGameOver);
  EXPECT_TRUE(run.state["messages"].Items().empty());
}

}  // namespace
}  // namespace runner_test
