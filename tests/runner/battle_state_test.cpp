// The runner's battle key.
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

TEST_F(RunnerTest, TheBattleKeyIsNullOutsideABattle) {
  const RunResult run = Run("", {"--start-field", "--frames 2"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.state.Has("battle"));
  EXPECT_EQ(run.state["battle"].kind(), Json::Kind::kNull);
  EXPECT_EQ(run.At(0)["battle"].kind(), Json::Kind::kNull);
}

}  // namespace
}  // namespace runner_test
