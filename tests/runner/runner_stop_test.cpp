// A run that draws its pictures through SDL still ends on SIGTERM (a harness stopping a long
// run), as a run without pictures does: nobody reads the quit event SDL would make of it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

TEST_F(RunnerTest, ARunDrawingItsPictureEndsOnSigterm) {
  const std::string shot = file("end.png").string();
  const std::string gameDir = game().string();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(TESVI_RUNNER, TESVI_RUNNER, gameDir.c_str(), "--start-field", "--frames", "100000000", "--shot",
          shot.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Well into the run: the data is loaded and the picture device made.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 100 && ended == 0; ++i) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the run went on after SIGTERM";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
}  // namespace runner_test
