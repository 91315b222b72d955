// tesvi_run: the real game code on the headless back end, frame by frame in virtual time,
// with scripted keys, for tests. See run_options.h for the command line and the README.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/random/random.h"
#include "game/game.h"
#include "game/shell/shell.h"
#include "platform/gpu/gpu.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "tools/runner/frame_script.h"
#include "tools/runner/last_frame_device.h"
#include "tools/runner/run_options.h"
#include "tools/runner/screenshot.h"
#include "tools/runner/start_field.h"
#include "tools/runner/start_shop.h"
#include "tools/runner/state_json.h"
#include "world/map_scene_entity.h"

namespace {

// The exit code for a run refused before the game starts.
constexpr int kBadArgument = 2;

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "tesvi_run: %s\n", reason.c_str());
  return kBadArgument;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::vector<std::string> MessagesOf(const platform::HeadlessHost& host) {
  std::vector<std::string> texts;
  for (const auto& box : host.messageBoxes()) texts.push_back(platform::ToUtf8(box.text));
  return texts;
}

bool HoldsEscape(const std::vector<int>& keys) {
  for (int key : keys) {
    if (key == platform::kVkEscape) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  std::string error;
  if (!ParseRunOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) return Refuse(error);

  FrameScript script;
  if (!options.scriptPath.empty()) {
    std::string text;
    if (!ReadFrameScriptFile(options.scriptPath, text, error)) return Refuse(error);
    if (!ParseFrameScript(text, script, error)) return Refuse(options.scriptPath + ": " + error);
  }
  const int64_t frames = options.frames.value_or(script.LastFrame() + 1 > 0 ? script.LastFrame() + 1 : 1);

  std::error_code fsError;
  const std::filesystem::path gameDir = std::filesystem::absolute(options.gameDir, fsError);
  if (fsError || !std::filesystem::is_directory(gameDir)) return Refuse("no game folder at " + options.gameDir);

  // The files named on the command line are the caller's; the game opens its shaders from
  // its own folder, as the real one does.
  for (std::string* path : {&options.statePath, &options.tracePath, &options.shotPath}) {
    if (!path->empty()) *path = std::filesystem::absolute(*path, fsError).string();
  }
  std::filesystem::current_path(gameDir, fsError);
  if (fsError) return Refuse("cannot enter the game folder " + gameDir.string());

  auto ownedHost = std::make_unique<platform::HeadlessHost>();
  platform::HeadlessHost& host = *ownedHost;
  host.SetExecutableDir(platform::FromUtf8(gameDir.string() + "/"));
  // Only a run that writes a picture draws (its last frame); the others keep no frames.
  host.SetGpuDeviceFactory(options.shotPath.empty() ? &platform::gpu::CreateTexturesOnlyRecordingDevice
                                                    : &CreateLastFrameGlDevice);
  // The host goes before the process's static objects do (it unregisters itself in one).
  struct HostScope {
    std::unique_ptr<platform::Host> previous;
    ~HostScope() { platform::Install(std::move(previous)); }
  } hostScope{platform::Install(std::move(ownedHost))};

  Shell shell;
  if (!shell.Start()) return shell.exitCode();
  SeedRandomSource(options.seed);
  Game& game = *shell.game();

  bool endedByItself = false;
  if (options.startField) {
    // The start-up texture pass runs on the title, as in the game; then the new game.
    while (game.mapScene->scene.reloadPending != 0) {
      if (!shell.RunFrame()) {
        endedByItself = true;
        break;
      }
    }
    const bool started = !endedByItself &&
                         StartFieldAsNewGame(game, options.startMap, options.startX, options.startY);
    if (started && options.startBattleTroop >= 0) RequestEventBattle(game, options.startBattleTroop);
    if (started && options.startShopRow >= 0 && !EnterShop(game, options.startShopRow)) {
      std::fprintf(stderr, "tesvi_run: the map of shop %d cannot be loaded\n", options.startShopRow);
    }
    if (started) SetPurse(game, options.gold, options.gifts);
  }

  std::ofstream trace;
  if (!options.tracePath.empty()) {
    trace.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!trace) std::fprintf(stderr, "tesvi_run: cannot write the trace %s\n", options.tracePath.c_str());
  }

  int64_t frame = 0;
  bool escapeHeld = false;
  bool randomBattleAsked = false;
  for (; frame < frames && !endedByItself; ++frame) {
    // A random battle is asked for as an encounter asks, once the area is set up.
    SceneState& scene = game.mapScene->scene;
    if (options.startRandomBattle && !randomBattleAsked && scene.gameState == GS_FIELD &&
        scene.areaSetupPending == 0) {
      scene.battleRequest = 1;
      randomBattleAsked = true;
    }
    const std::vector<int>& keys = script.KeysAt(frame);
    host.HoldKeys(keys);
    // Esc closes the window through its accelerator, which reads the key's message.
    const bool escape = HoldsEscape(keys);
    if (escape && !escapeHeld) host.PostMessage({platform::MessageKind::kKeyDown, platform::kVkEscape});
    escapeHeld = escape;
    if (!shell.RunFrame()) {
      endedByItself = true;
      break;
    }
    if (trace.is_open() && shell.game() != nullptr && frame % options.traceEvery == 0) {
      trace << StateJson({*shell.game(), frame, MessagesOf(host)}) << '\n';
    }
  }
  const int64_t lastFrame = frame > 0 ? (endedByItself ? frame : frame - 1) : 0;

  if (shell.game() != nullptr) {
    if (!options.statePath.empty() &&
        !WriteText(options.statePath, StateJson({*shell.game(), lastFrame, MessagesOf(host)}) + "\n")) {
      std::fprintf(stderr, "tesvi_run: cannot write the state %s\n", options.statePath.c_str());
    }
    if (!options.shotPath.empty()) {
      std::vector<uint32_t> pixels;
      platform::gpu::Device* device = shell.game()->graphics->gpu();
      if (device == nullptr || !device->ReadTarget(pixels) ||
          !WritePng(options.shotPath, pixels, platform::gpu::kTargetWidth, platform::gpu::kTargetHeight)) {
        std::fprintf(stderr, "tesvi_run: cannot write the picture %s\n", options.shotPath.c_str());
      }
    }
  }
  const int code = shell.Shutdown();
  return endedByItself ? code : 0;
}
