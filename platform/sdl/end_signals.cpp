/*
 * Turns ending signals into a flag to ask for and a pipe to wait on. The handler sets the flag,
 * then writes a byte that wakes a poll. Handlers, flag and pipe are shared by the whole process,
 * so a second live object would overwrite what the first saved.
 */
#include "platform/sdl/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

volatile sig_atomic_t g_received = 0;
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[kSignalCount];
bool g_caught[kSignalCount] = {};
struct sigaction g_previousPipe;

void OnEndingSignal(int) {
  // The write may change errno under the code that was interrupted.
  const int saved = errno;
  g_received = 1;
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

EndSignals::EndSignals() {
  g_received = 0;
  // Non-blocking, so a full pipe cannot hang the handler; the bytes already waiting keep it
  // readable.
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = &OnEndingSignal;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kSignalCount; ++i) {
    g_caught[i] = false;
    if (::sigaction(kEndingSignals[i], nullptr, &g_previous[i]) != 0) continue;
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    g_caught[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
  // A closed pipe or socket is an error of the write, not the end of the game.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &g_previousPipe);
}

EndSignals::~EndSignals() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (g_caught[i]) ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    g_caught[i] = false;
  }
  ::sigaction(SIGPIPE, &g_previousPipe, nullptr);
  // Closed after the old handlers are back, so ours does not write to a closed descriptor.
  for (int& fd : g_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool EndSignalReceived() { return g_received != 0; }

int EndSignalFd() { return g_pipe[0]; }

}  // namespace platform
