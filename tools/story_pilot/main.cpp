// tesvi_story_pilot: plays the sample world's whole story on the headless back end and writes
// the keys it held as a runner script, for the runner to play again frame by frame.
//   tesvi_story_pilot GAME_DIR SCRIPT [--seed N]
// The game runs on a copy of GAME_DIR (its saves and settings are the copy's).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/random/random.h"
#include "game/shell/shell.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "tools/story_pilot/pilot.h"
#include "tools/story_pilot/story_route.h"

namespace {

platform::HeadlessHost* gHost = nullptr;

void HoldKeys(const pilot::Keys& keys) { gHost->HoldKeys(keys); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--seed")) {
    std::fprintf(stderr, "usage: tesvi_story_pilot GAME_DIR SCRIPT [--seed N]\n");
    return 2;
  }
  const uint32_t seed = argc == 5 ? static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 1;
  namespace fs = std::filesystem;
  const fs::path scriptPath = fs::absolute(argv[2]);
  const fs::path copy = fs::temp_directory_path() / ("tesvi_story_pilot_" + std::to_string(::getpid()));
  std::error_code error;
  fs::remove_all(copy, error);
  fs::copy(argv[1], copy, fs::copy_options::recursive, error);
  if (error) {
    std::fprintf(stderr, "tesvi_story_pilot: cannot copy the game folder %s\n", argv[1]);
    return 2;
  }
  for (const auto& entry : fs::directory_iterator(copy)) {
    if (entry.path().filename().string().rfind("save", 0) == 0) fs::remove(entry.path());
  }
  fs::current_path(copy);

  auto ownedHost = std::make_unique<platform::HeadlessHost>();
  gHost = ownedHost.get();
  gHost->SetExecutableDir(platform::FromUtf8(copy.string() + "/"));
  std::unique_ptr<platform::Host> previous = platform::Install(std::move(ownedHost));

  int code = 0;
  {
    Shell shell;
    if (!shell.Start()) return 1;
    SeedRandomSource(seed);
    pilot::Pilot pilot(shell, &HoldKeys);
    try {
      pilot::PlayTheStory(pilot);
    } catch (const pilot::Stuck& stuck) {
      std::fprintf(stderr, "tesvi_story_pilot: stuck at frame %lld: %s\n", static_cast<long long>(pilot.frame()),
                   stuck.what());
      code = 1;
    }
    std::ofstream(scriptPath, std::ios::binary | std::ios::trunc) << pilot.Script();
    shell.Shutdown();
  }
  platform::Install(std::move(previous));
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(copy, error);
  return code;
}
