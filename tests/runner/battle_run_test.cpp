// Whole battles of the sample world through the runner: a new game's party (three members
// present, two absent) fights from its first command to the field or the title, with a
// fixed seed and scripted keys.
#include <string>

#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

constexpr int kTitle = 1, kBattle = 3, kField = 4;

// A key pattern repeated from frame 100 on: each member attacks (confirm), guards (down
// twice, confirm) or escapes (up, confirm).
std::string Script(const std::string& kind, int until) {
  struct Step { const char* keys; int frames; };
  std::vector<Step> pattern;
  if (kind == "attack") pattern = {{"z", 10}, {"-", 10}};
  if (kind == "guard") pattern = {{"down", 5}, {"-", 5}, {"down", 5}, {"-", 5}, {"z", 10}, {"-", 10}};
  if (kind == "escape") pattern = {{"up", 10}, {"-", 10}, {"z", 10}, {"-", 10}};
  std::string script = "0 -\n";
  for (int f = 100; f < until;) {
    for (const Step& step : pattern) {
      if (f >= until) break;
      script += std::to_string(f) + " " + step.keys + "\n";
      f += step.frames;
    }
  }
  return script + std::to_string(until) + " -\n";
}

// The first frame at or after `from` whose game state is `state`.
size_t FirstInState(const RunResult& run, int state, size_t from = 0) {
  for (size_t f = from; f < run.trace.size(); ++f) {
    if (run.At(f)["gameState"].Int() == state) return f;
  }
  return run.trace.size();
}

size_t FirstDecided(const RunResult& run) {
  for (size_t f = 0; f < run.trace.size(); ++f) {
    if (run.At(f)["battleMenu"]["overTimer"].Int() == 1) return f;
  }
  return run.trace.size();
}

struct BattleCase {
  const char* name;
  const char* battle;  // troop or "random"
  const char* keys;
  int seed;
  int frames;
  int endState;  // after the battle
  int resultPages;  // pages shown before the leave page (1 victory, escape or defeat; 2 with drops)
  bool defeated;
  bool notWon;       // the escape page marked the battle not won
  bool specialLost;  // the story sees a lost boss battle
  bool dropped;
  bool notWonAfter;  // the field finds the battle not won
};

class BattleRunTest : public RunnerTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleRunTest, EndsOnItsPagesAndLeaves) {
  const BattleCase& c = GetParam();
  const RunResult run = Run(Script(c.keys, c.frames - 200), {"--start-battle", c.battle, "--seed",
                                                             std::to_string(c.seed), "--frames",
                                                             std::to_string(c.frames)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const size_t start = FirstInState(run, kBattle);
  ASSERT_LT(start, run.trace.size()) << "the field starts the battle";
  const size_t decided = FirstDecided(run);
  ASSERT_LT(decided, run.trace.size()) << "the battle is decided";
  const Json& end = run.At(decided)["battleMenu"];
  EXPECT_EQ(end["resultPage"].Int(), 1);
  EXPECT_EQ(end["partyDefeated"].Int() != 0 || run.At(decided + 1)["battleMenu"]["partyDefeated"].Int() != 0, c.defeated);
  bool dropped = false;
  for (const Json& d : end["itemDropped"].Items()) dropped = dropped || d.Int() == 1;
  EXPECT_EQ(dropped, c.dropped);

  // The pages up to the leave page, then the fade and the way out.
  int pages = 0, last = 0;
  bool notWon = false;
  size_t leave = decided;
  for (; leave < run.trace.size() && run.At(leave)["gameState"].Int() == kBattle; ++leave) {
    const int page = static_cast<int>(run.At(leave)["battleMenu"]["resultPage"].Int());
    notWon = notWon || run.At(leave)["battleMenu"]["notWon"].Int() == 1;
    if (page != last && page != 8) ++pages;
    last = page;
  }
  ASSERT_LT(leave, run.trace.size()) << "the battle is left";
  EXPECT_EQ(pages, c.resultPages);
  EXPECT_EQ(notWon, c.notWon);
  const Json& after = run.At(leave);
  EXPECT_EQ(after["gameState"].Int(), c.endState);
  EXPECT_EQ(after["fadeAlpha"].Int(), 250) << "the next screen fades in from black";
  EXPECT_EQ(after["battleMenu"]["specialLost"].Int(), c.specialLost ? 1 : 0);
  EXPECT_EQ(after["battleMenu"]["notWon"].Int(), c.notWonAfter ? 1 : 0) << "only a guardian's event reads the mark";
  if (c.endState == kField) {
    EXPECT_EQ(after["battleMenu"]["returned"].Int(), 1);
    EXPECT_EQ(after["map"].Int(), 901);
  } else {
    EXPECT_EQ(after["map"].Int(), 0) << "the world is reset";
  }
}

INSTANTIATE_TEST_SUITE_P(
    SampleWorld, BattleRunTest,
    ::testing::Values(
        // Two slimes and a bat: one flees, the others are beaten. The victory page shows;
        // the fled one leaves the battle marked not won until the return clears it.
        BattleCase{"WinAfterOneFled", "0", "attack", 15, 3300, kField, 1, false, true, false, false, false},
        // The same troop, and one of them leaves an item behind: victory, then the item.
        BattleCase{"WinWithADrop", "0", "attack", 10, 4500, kField, 2, false, false, false, true, false},
        // Every member present gets away from a random troop; the two absent ones do not
        // hide the escape page.
        BattleCase{"EscapeWithAbsentMembers", "random", "escape", 5, 1400, kField, 1, false, true, false, false, false},
        // The stone guardian wins: back to the field, where its event sees the lost battle.
        BattleCase{"LoseToTheGuardian", "80", "guard", 5, 1800, kField, 1, true, false, true, false, true},
        // The stone guardian flees: the escape page, and its event finds the battle not won.
        BattleCase{"TheGuardianGetsAway", "80", "attack", 2, 800, kField, 1, false, true, false, false, true},
        // Any other defeat ends on the title with the world reset.
        BattleCase{"LoseToAnotherTroop", "64", "attack", 1, 800, kTitle, 1, true, false, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RunnerTest, WithoutInputAResultPageTurnsAfter180Frames) {
  // Troop 64 wins in the first round (from frame 211); the keys stop before it ends.
  const RunResult run = Run(Script("attack", 290), {"--start-battle", "64", "--frames", "700"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const size_t decided = FirstDecided(run);
  ASSERT_LT(decided + 181, run.trace.size());
  EXPECT_EQ(run.At(decided)["battleMenu"]["resultPage"].Int(), 1);
  EXPECT_EQ(run.At(decided + 179)["battleMenu"]["resultPage"].Int(), 1);
  EXPECT_EQ(run.At(decided + 180)["battleMenu"]["resultPage"].Int(), 8);
}

TEST_F(RunnerTest, TheCommandWindowTakesEachPresentMemberInTurn) {
  const RunResult run = Run(Script("attack", 220), {"--start-battle", "0", "--frames", "230"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Members 0, 1 and 2 choose; the absent 3 and 4 are passed over and the round runs.
  int chosen = 0;
  size_t f = 1;
  for (; f < run.trace.size() && run.At(f)["battleMenu"]["roundRunning"].Int() == 0; ++f) {
    if (run.At(f)["battleMenu"]["commandMember"].Int() != run.At(f - 1)["battleMenu"]["commandMember"].Int()) ++chosen;
  }
  ASSERT_LT(f, run.trace.size());
  EXPECT_EQ(chosen, 3) << "0 -> 1 -> 2 -> 3, where the absent members are passed over";
  const Json& commands = run.At(f)["battleMenu"]["commands"];
  EXPECT_EQ(commands.Items()[0].Int(), 0);
  EXPECT_EQ(commands.Items()[1].Int(), 0);
  EXPECT_EQ(commands.Items()[2].Int(), 0);
  EXPECT_EQ(commands.Items()[3].Int(), 6) << "absent: no command";
  EXPECT_EQ(commands.Items()[4].Int(), 6);
}

}  // namespace
}  // namespace runner_test
