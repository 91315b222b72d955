#include <utility>

#include "game/shell/shell.h"
#include "platform/platform.h"

int main() {
  // The real host lives for the run and goes before the process ends (closing the window).
  std::unique_ptr<platform::Host> previous = platform::Install(platform::CreateRealHost());
  const int code = RunGame();
  platform::Install(std::move(previous));
  return code;
}
