#include "game/shell/shell.h"

#include <cstdio>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/data_path.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "game/shell/shell_services.h"
#include "game/shell/frame_pattern.h"
#include "engine/random/random.h"
#include "engine/messages.h"
#include "game/shell/window_sizing.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/file.h"
#include "platform/path.h"
#include "game/game.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/save/save_paths.h"
#include "world/settings/settings_files.h"

namespace {

constexpr char16_t kInstanceName[] = u"Tesvi";
constexpr char16_t kWindowClass[] = u"Ruvo";
constexpr char16_t kWindowTitle[] = u"Tesvi";
constexpr char16_t kFontFile[] = u"VLGothic\\VL-Gothic-Regular.ttf";

using platform::Message;
using platform::MessageKind;

// The files the game writes beside itself.
std::vector<std::u16string> WrittenFileNames() {
  std::vector<std::u16string> names = {u"Game.ini", u"dir.txt"};
  for (int slot = 0; slot < kSaveSlots; ++slot) names.push_back(SaveFileName(slot));
  return names;
}

// Left clicks and the bare Alt and F10 system keys never reach the window procedure.
bool IsDropped(const Message& m) {
  if (m.kind == MessageKind::kLButtonDown) return true;
  return m.kind == MessageKind::kSysKeyDown &&
         (m.param == platform::kVkMenu || m.param == platform::kVkF10);
}

// The two accelerators: Esc closes the window, Alt+Enter flips the full-screen flag.
Message TranslateAccelerator(const Message& m) {
  if (m.kind == MessageKind::kKeyDown && m.param == platform::kVkEscape && !m.altHeld) {
    return {MessageKind::kCommand, CMD_CLOSE};
  }
  if ((m.kind == MessageKind::kSysKeyDown || m.kind == MessageKind::kKeyDown) &&
      m.param == platform::kVkReturn && m.altHeld) {
    return {MessageKind::kCommand, CMD_TOGGLE_FULLSCREEN};
  }
  return m;
}

uint32_t Low32(uint64_t value) { return static_cast<uint32_t>(value); }

}  // namespace

Shell::~Shell() {
  if (game_ != nullptr) Cleanup();
}

bool Shell::Start() {
  platform::Host& host = platform::Current();
  exitCode_ = 0;

  // One instance: a second start leaves whenever the lock is held, also while the first
  // copy is still starting (two copies would write the same settings and saves).
  if (!host.AcquireInstanceLock(kInstanceName)) {
    std::fprintf(stderr, "The game is already running: this start ends.\n");
    exitCode_ = kExitFailedStart;
    loopEnd_ = LoopEnd::kExitSequence;
    return false;
  }

  // The Game and its records.
  game_ = std::make_unique<Game>();
  System& sys = *game_->system;

  // Let the system start its message queue.
  host.PeekMessage();

  // The executable's folder; the shader files are opened from the current directory. A
  // folder the game cannot name, or whose path does not fit, ends the start before any
  // file is read or written (a cut path would put the settings into another folder).
  const std::u16string exeDir = host.ExecutableDir();
  if (exeDir.empty()) {
    host.ShowMessageBox(kMsgFolderNameUnusable, kTitleMessage);
    ExitSequence();
    return false;
  }
  if (exeDir.size() >= std::size(sys.exeDir)) {
    host.ShowMessageBox(exeDir + u" " + kMsgFolderPathTooLong, kTitleMessage);
    ExitSequence();
    return false;
  }
  SetBufferText(sys.exeDir, exeDir);
  host.ChangeDirectory(exeDir);
  // What an earlier run cut short while writing.
  for (const std::u16string& name : WrittenFileNames()) platform::RemoveLeftoverTemporaryFiles(exeDir + name);

  // Settings, data directory and the saves.
  CLoadFile files(&sys, game_->mapScene.get());
  files.ReadGameIni(exeDir + u"Game.ini");
  if (!files.ReadDirTxt(exeDir + u"dir.txt")) {
    std::fprintf(stderr, "dir.txt not found beside the game: %s\n",
                 platform::EscapeForTerminal(platform::NativePath(exeDir + u"dir.txt")).c_str());
    ExitSequence();
    return false;
  }
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    const std::u16string path = exeDir + SaveFileName(slot);
    if (platform::FileExists(path) && !services_.loadSaveFile(*game_, path, slot)) {
      ExitSequence();
      return false;
    }
  }

  // The display stays awake while the game runs.
  host.SetScreenSaverInhibited(true);
  screenSaverInhibited_ = true;
  const std::u16string dataDir =
      (sys.dataDirRelative == 1 ? exeDir : std::u16string()) + std::u16string(BufferText(sys.dirTxtWork));
  if (dataDir.size() >= std::size(sys.dataDir)) {
    host.ShowMessageBox(dataDir + u" " + kMsgFolderPathTooLong, kTitleMessage);
    ExitSequence();
    return false;
  }
  ComposeDataDir(sys);

  // The window; from now on the random engines take their seed from its ids.
  platform::WindowDesc desc;
  desc.className = kWindowClass;
  desc.title = kWindowTitle;
  desc.clientWidth = sys.screenWidth;
  desc.clientHeight = sys.screenHeight;
  if (!host.CreateMainWindow(desc)) {
    host.ShowMessageBox(kMsgWindowFailed, kTitleMessage);
    ExitSequence();
    return false;
  }
  SeedRandomSource(RandomSeedFromClock(host.CalendarSeconds(), host.WindowThreadId(),
                                       host.WindowProcessId()));

  // The game's font, for the run.
  if (sys.glyphFont == 1) {
    fontPath_ = DataFilePath(sys, kFontFile);
    fontAdded_ = services_.addFontFile(fontPath_);
  }
  // Without any font the game would run with no text at all.
  if (!services_.canDrawText(*game_)) {
    host.ShowMessageBox(DataFilePath(sys, kFontFile) + u" " + kMsgNoUsableFont, kTitleMessage);
    ExitSequence();
    return false;
  }

  // Link the long-lived records.
  game_->LinkRecords();

  // The graphics device.
  graphicsStarted_ = true;
  if (!services_.initGraphics(*game_)) {
    host.ShowMessageBox(kMsgGraphicsFailed, kTitleMessage);
    ExitSequence();
    return false;
  }

  // The pad is read when the settings ask for it.
  sys.input.inputMode = sys.input.padInputSetting;

  // Sound: without an audio engine or an output device the game runs silent.
  if (sys.soundMode == SOUND_OGG) {
    const AudioStart started = services_.startAudio(*game_);
    // A silent start leaves nothing that needs releasing.
    audioStarted_ = started != AudioStart::kUnavailable;
    switch (started) {
      case AudioStart::kOk:
        break;
      case AudioStart::kUnavailable:
        sys.audioUnavailable = 1;
        break;
      case AudioStart::kMasteringFailed:
        host.ShowMessageBox(kMsgAudioFailed, kTitleMessage);
        ExitSequence();
        return false;
    }
  }

  // Every data file, the sounds, the texture lists and the music thread.
  if (!services_.loadGameData(*game_)) {
    host.ShowMessageBox(kMsgGameInitFailed, kTitleMessage);
    ExitSequence();
    return false;
  }

  // The counter ticks of one frame.
  ticksPerFrame_ = Low32(host.PerfFrequency()) / kFramesPerSecond;
  loopEnd_ = LoopEnd::kRunning;
  return true;
}

bool Shell::RunFrame() {
  if (loopEnd_ != LoopEnd::kRunning || game_ == nullptr) return false;
  platform::Host& host = platform::Current();
  System& sys = *game_->system;

  // At most one message a frame.
  if (host.PeekMessage()) {
    Message message;
    if (host.TakeMessage(message)) {
      if (message.kind == MessageKind::kQuit) {
        exitCode_ = static_cast<int>(message.param);
        loopEnd_ = LoopEnd::kQuit;
        return false;
      }
      if (!IsDropped(message)) WndProc(TranslateAccelerator(message));
    }
  }

  // This frame's timer mode and state.
  frameTimerMode_ = sys.timerMode;
  const int state = game_->mapScene->scene.gameState;
  if (frameTimerMode_ != TIMER_NOWAIT) {
    frameStart_ = host.TimeMs();
    if (frameTimerMode_ == TIMER_PERFCOUNTER) perfStart_ = Low32(host.PerfCounter());
  }

  // Input, also while the window is inactive.
  game_->input->Update();

  // The state's frame and the picture, only while the window is active.
  if (sys.windowActive.load() != 0) {
    services_.runStateFrame(*game_, state);
    if (skipRender_ == 0) {
      services_.render(*game_);
    } else {
      skipRender_ = 0;
    }
  }

  // Sound effects that finished may play again.
  if (sys.SoundOn()) services_.rearmEffects(*game_);
  if (sys.fullScreenRequest != 0) {
    sys.fullScreen = 1 - sys.fullScreen;
    if (!RecreateDevice()) return false;
    sys.fullScreenRequest = 0;
  }

  // The device.
  CheckDevice();
  if (sys.deviceLost != 0) {
    if (!RecreateDevice()) return false;
    sys.deviceLost = 0;
  }

  // Late-frame test and the wait.
  if (sys.frameSkip != 0 && FrameIsLate(host)) skipRender_ = 1;
  WaitForFrameEnd(host);

  // Next pattern entry.
  if (sys.framePatternMode == 1) patternIndex_ = (patternIndex_ + 1) % 3;
  if (sys.framePatternMode == 2) patternIndex_ = (patternIndex_ + 1) % 27;

  // Play time (the display is kept awake by the screen-saver inhibition of the start-up).
  CountPlayTime(state);
  return true;
}

int Shell::Shutdown() {
  if (game_ == nullptr) return exitCode_;
  platform::Host& host = platform::Current();
  if (host.HasWindow()) {
    host.ShowCursor(true);
    host.DestroyMainWindow();
  }
  System& sys = *game_->system;
  CLoadFile files(&sys, game_->mapScene.get());
  const std::u16string exeDir(BufferText(sys.exeDir));
  const std::u16string iniPath = exeDir + u"Game.ini";
  const std::u16string dirPath = exeDir + u"dir.txt";
  const bool iniWritten = files.WriteGameIni(iniPath);
  const bool dirWritten = files.WriteDirTxt(dirPath);
  if (!iniWritten || !dirWritten) {
    std::u16string text = kMsgSettingsWriteFailed;
    if (!iniWritten) text += u" " + iniPath;
    if (!dirWritten) text += u" " + dirPath;
    host.ShowMessageBox(text, kTitleError);
  }
  Cleanup();
  return exitCode_;
}

void Shell::WndProc(const Message& message) {
  platform::Host& host = platform::Current();
  System& sys = *game_->system;
  switch (message.kind) {
    case MessageKind::kDestroy:
      host.PostMessage({MessageKind::kQuit, 0});
      break;
    case MessageKind::kActivate:
      sys.windowActive = message.param != 0 ? 1 : 0;
      break;
    case MessageKind::kCommand:
      if ((message.param & 0xFFFF) == CMD_CLOSE) host.PostMessage({MessageKind::kClose});
      if ((message.param & 0xFFFF) == CMD_TOGGLE_FULLSCREEN) sys.fullScreen = 1 - sys.fullScreen;
      break;
    case MessageKind::kClose:
      host.ShowCursor(true);
      host.DestroyMainWindow();
      break;
    case MessageKind::kSizing: {
      const platform::Rect sized =
          OnSizing(static_cast<int>(message.param), message.rect, host.GetFrameSizes());
      if (sized != message.rect) host.SetWindowRect(sized);
      break;
    }
    default:  // keys are polled; screen-saver commands and the rest need nothing
      break;
  }
}

void Shell::ExitSequence(int exitCode) {
  platform::Host& host = platform::Current();
  host.ShowCursor(true);
  if (host.HasWindow()) host.DestroyMainWindow();
  if (game_ != nullptr) Cleanup();
  exitCode_ = exitCode;
  loopEnd_ = LoopEnd::kExitSequence;
}

void Shell::Cleanup() {
  platform::Host& host = platform::Current();
  if (screenSaverInhibited_) host.SetScreenSaverInhibited(false);
  screenSaverInhibited_ = false;
  if (fontAdded_) services_.removeFontFile(fontPath_);
  fontAdded_ = false;

  Game& game = *game_;
  game.mapScene->mapCells.Release();
  // The music thread ends before any voice or music slot goes away.
  game.system->streamStop = 1;
  if (audioStarted_) services_.releaseAudio(game);
  if (graphicsStarted_) services_.releaseGraphics(game);
  services_.closeMusicSlots(game);
  audioStarted_ = false;
  graphicsStarted_ = false;

  game.DeleteRecords();
  game_.reset();
}

// Releases and re-creates the device, then reloads the textures. False when the run ended.
bool Shell::RecreateDevice() {
  Game& game = *game_;
  game.mapScene->scene.reloadPending = 1;
  services_.releaseGraphics(game);
  services_.resetGraphicsPointers(game);
  if (!services_.initGraphics(game)) {
    platform::Current().ShowMessageBox(kMsgGraphicsFailed, kTitleMessage);
    ExitSequence(0);  // the run had started: it ends as its frame loop does
    return false;
  }
  if (!services_.reloadTextures(game)) {
    // Without its textures the game cannot go on: end as after a close, settings kept.
    loopEnd_ = LoopEnd::kNormalExit;
    exitCode_ = 0;
    return false;
  }
  // A talk page in progress is shown whole: its typewriter textures are gone.
  game.mapScene->message.instantText = 1;
  return true;
}

void Shell::CheckDevice() {
  switch (services_.checkDevice(*game_)) {
    case DeviceStatus::kOk:
      deviceMessageShown_ = false;
      break;
    case DeviceStatus::kHungOrReset:
      services_.releaseGraphics(*game_);
      services_.initGraphics(*game_);
      ShowMessageOnce(deviceMessageShown_, kMsgDeviceFailed);
      break;
    case DeviceStatus::kFailed:
      ShowMessageOnce(deviceMessageShown_, kMsgDeviceFailed);
      break;
  }
}

void Shell::ShowMessageOnce(bool& shown, const char16_t* text) {
  if (shown) return;
  shown = true;
  platform::Current().ShowMessageBox(text, kTitleMessage);
}

bool Shell::FrameIsLate(platform::Host& host) const {
  uint32_t over = 0;
  switch (frameTimerMode_) {
    case TIMER_PERFCOUNTER:
      over = Low32(host.PerfCounter()) - perfStart_ - ticksPerFrame_;
      break;
    case TIMER_TIMEGETTIME:
    case TIMER_SLEEP:
      over = host.TimeMs() - frameStart_ - kBaseFrameMs -
             static_cast<uint32_t>(kFramePattern[patternIndex_]);
      break;
    default:
      return false;
  }
  // Late by 1 to 2^31: anything beyond is a budget not yet reached, seen modulo 2^32.
  return over >= 1 && over <= 0x80000000u;
}

void Shell::WaitForFrameEnd(platform::Host& host) const {
  const int timerMode = frameTimerMode_;
  if (game_->system->windowActive.load() == 0 || timerMode == TIMER_SLEEP) {
    while (host.TimeMs() - frameStart_ < kBaseFrameMs) host.SleepMs(1);
    return;
  }
  if (timerMode == TIMER_TIMEGETTIME) {
    const uint32_t budget = kBaseFrameMs + static_cast<uint32_t>(kFramePattern[patternIndex_]);
    // One sleep to just before the deadline, then the zero sleeps poll the last moments,
    // so the frame ends when its milliseconds are over and not a wake-up later.
    if (host.TimeMs() - frameStart_ < budget) host.SleepUntilMs(frameStart_ + budget);
    while (host.TimeMs() - frameStart_ < budget) host.SleepMs(0);
  } else if (timerMode == TIMER_PERFCOUNTER) {
    host.SleepMs(0);
    while (Low32(host.PerfCounter()) - perfStart_ < ticksPerFrame_) {
    }
  }
}

void Shell::CountPlayTime(int stateOfFrame) {
  if (stateOfFrame == GS_TITLE) return;
  System& sys = *game_->system;
  if (sys.playFramesLow == 0xFFFFFFFFu) {
    sys.playFramesLow = 0;
    if (sys.playFramesHigh != 0xFFFFFFFFu) ++sys.playFramesHigh;
  } else {
    ++sys.playFramesLow;
  }
}

int RunGame(ShellServices services) {
  try {
    Shell shell(std::move(services));
    if (!shell.Start()) return shell.exitCode();
    while (shell.RunFrame()) {
    }
    return shell.Shutdown();
  } catch (const std::bad_alloc&) {
    // The shell's clean-up has run; the settings were not written, so the files of the
    // last good run stay as they were.
    std::fprintf(stderr, "Out of memory: the game ends without writing its settings.\n");
    return kExitOutOfMemory;
  }
}
