// The program's run: start-up, one frame at a time, and shutdown. RunGame() is the whole run
// on the current platform back end; tests drive Start/RunFrame/Shutdown on the headless one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/game.h"
#include "game/shell/shell_services.h"
#include "platform/platform.h"

// Exit codes: every start that fails (another copy runs, a file, the folder, the window, a
// device or the data), and a run out of memory.
inline constexpr int kExitFailedStart = 1;
inline constexpr int kExitOutOfMemory = 2;

class Shell {
 public:
  explicit Shell(ShellServices services = ShellServices::Real()) : services_(std::move(services)) {}
  virtual ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Runs the start-up. False when the run ended during it (another instance runs, a file
  // or device failed); exitCode() then holds the result and nothing is left to release.
  bool Start();
  // One pass of the frame loop. False once the loop has ended (the quit message was taken,
  // or a failure ended the run); call Shutdown() then.
  bool RunFrame();
  // After the loop: writes the settings files and releases everything. Returns the exit code.
  int Shutdown();
  int exitCode() const { return exitCode_; }

  // The window procedure: what one message does.
  void WndProc(const platform::Message& message);

  Game* game() const { return game_.get(); }

  // Loop state, visible to tests.
  uint32_t patternIndex() const { return patternIndex_; }
  int skipRender() const { return skipRender_; }
  uint32_t ticksPerFrame() const { return ticksPerFrame_; }

 private:
  enum class LoopEnd { kRunning, kQuit, kExitSequence, kNormalExit };

  // Ends a failed start or a fatal frame: cursor back, window gone, everything released.
  // A script that starts the game (with no display, say) learns from the code that it did
  // not run.
  void ExitSequence(int exitCode = kExitFailedStart);
  // Releases what the start-up created, in reverse order; deletes the Game.
  void Cleanup();
  bool RecreateDevice();
  void CheckDevice();
  bool FrameIsLate(platform::Host& host) const;
  void WaitForFrameEnd(platform::Host& host) const;
  void CountPlayTime(int stateOfFrame);
  void ShowMessageOnce(bool& shown, const char16_t* text);

  ShellServices services_;
  std::unique_ptr<Game> game_;
  LoopEnd loopEnd_ = LoopEnd::kRunning;
  int exitCode_ = 0;

  // What the start-up reached, so that Cleanup releases only that.
  bool screenSaverInhibited_ = false;
  bool fontAdded_ = false;
  std::u16string fontPath_;
  bool graphicsStarted_ = false;
  bool audioStarted_ = false;

  // Loop variables.
  int frameTimerMode_ = 0;  // the timer mode read at the start of the frame
  uint32_t frameStart_ = 0;
  uint32_t perfStart_ = 0;
  uint32_t ticksPerFrame_ = 0;
  uint32_t patternIndex_ = 0;
  int skipRender_ = 0;
  bool deviceMessageShown_ = false;
};

// Start-up, frame loop and shutdown on the current back end; the process's exit code
// (kExitOutOfMemory when memory ran out).
int RunGame(ShellServices services = ShellServices::Real());
