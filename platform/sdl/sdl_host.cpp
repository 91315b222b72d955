// The real back end: one SDL2 window, SDL events as window messages, the keyboard with a
// latch for short taps, game controllers as pads, SDL's clocks, file locks for the
// single-instance rule, and the signals that end the game as a close of its window.
#include <SDL.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/gpu/gpu.h"
#include "platform/headless/recording_device.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/sdl/dragged_edge.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/instance_lock.h"
#include "platform/sdl/key_latch.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

namespace {


constexpr int kPads = 4;

// Pad buttons in the classic bit layout the game reads.
struct PadButtonBit {
  SDL_GameControllerButton button;
  uint16_t bit;
};
constexpr PadButtonBit kPadButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},
    {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

int16_t FlipAxis(int16_t value) {
  // SDL's sticks point down for positive y; the game's pad points up.
  return value == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-value);
}

uint8_t TriggerByte(int16_t value) {
  return static_cast<uint8_t>(value <= 0 ? 0 : value * 255 / 32767);
}

// The whole path of the running program, however long; empty when it cannot be read.
std::string ExecutablePath() {
  std::string buffer(4096, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) return buffer.substr(0, static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);  // cut: read again with more room
  }
}

bool IsInvisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

std::string LockName(std::u16string_view text) {
  std::string name = ToUtf8(text);
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  return name;
}

class SdlHost final : public Host {
 public:
  SdlHost() : originNs_(ReadMonotonicNs()) {
    dialogs_ = std::getenv("TESVI_NO_DIALOGS") == nullptr;
    // The ending signals are ours (EndSignals), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }

  ~SdlHost() override {
    for (SDL_GameController*& pad : pads_) {
      if (pad != nullptr) SDL_GameControllerClose(pad);
      pad = nullptr;
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SetMainSdlWindow(nullptr);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    // Once nothing else uses SDL, SDL_Quit also closes the session-bus connection it opened.
    if (videoStarted_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  // --- clocks ---------------------------------------------------------------
  // Milliseconds of the monotonic clock since the host was made, so that a deadline in
  // them is an instant the absolute sleep can wait for.
  uint32_t TimeMs() override { return static_cast<uint32_t>(MonotonicNs() / kNsPerMs); }
  uint64_t PerfCounter() override { return SDL_GetPerformanceCounter(); }
  uint64_t PerfFrequency() override { return SDL_GetPerformanceFrequency(); }
  void SleepMs(uint32_t ms) override {
    if (ms == 0) {
      // A zero sleep is a yield; a few microseconds keep a clock-polling wait from
      // holding a whole core while costing nothing in pacing accuracy.
      const timespec pause{0, 50'000};
      nanosleep(&pause, nullptr);
      return;
    }
    SDL_Delay(ms);
  }
  void SleepUntilMs(uint32_t deadline) override {
    const uint64_t now = MonotonicNs();
    const uint32_t ahead = deadline - static_cast<uint32_t>(now / kNsPerMs);
    if (ahead == 0 || ahead > 0x80000000u) return;
    // The instant the millisecond clock turns to the deadline, less a little for the
    // wake-up itself; the caller's poll covers the rest.
    const uint64_t wake = (now / kNsPerMs + ahead) * kNsPerMs - kWakeEarlyNs;
    if (wake <= now) return;
    const uint64_t instant = originNs_ + wake;
    const timespec until{static_cast<time_t>(instant / 1'000'000'000),
                         static_cast<long>(instant % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
  }
  int64_t CalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }

  // --- single instance ------------------------------------------------------
  bool AcquireInstanceLock(std::u16string_view name) override {
    switch (instanceLock_.Acquire(LockName(name), NativePath(ExecutableDir()))) {
      case FileLock::Result::kAcquired:
        return true;
      case FileLock::Result::kHeld:
        return false;
      case FileLock::Result::kUnavailable:
        break;
    }
    // Refusing to start would lock the player out for a fault of the machine.
    std::cerr << "No single-instance lock can be taken (neither beside the game nor in the "
                 "runtime folder): starting without one\n";
    return true;
  }

  // --- window and messages --------------------------------------------------
  bool CreateMainWindow(const WindowDesc& desc) override {
    if (window_ != nullptr) return false;
    // The window class is the X11 window class, so the window is known by it too.
    setenv("SDL_VIDEO_X11_WMCLASS", ToUtf8(desc.className).c_str(), 0);
    if (!videoStarted_) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "SDL: " << SDL_GetError() << '\n';
        return false;
      }
      // Without a display SDL falls back to drivers that draw nowhere: the game would run
      // unseen, holding the single-instance lock. Those serve only when named.
      const char* driver = SDL_GetCurrentVideoDriver();
      if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr && IsInvisibleDriver(driver)) {
        std::cerr << "No display to open the window on (SDL found only its \"" << driver
                  << "\" video driver)\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
      }
      videoStarted_ = true;
    }
    const std::string title = ToUtf8(desc.title);
    PrepareGlAttributes();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               desc.clientWidth, desc.clientHeight, flags | SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
      window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 desc.clientWidth, desc.clientHeight, flags);
    }
    if (window_ == nullptr) {
      std::cerr << "SDL: " << SDL_GetError() << '\n';
      return false;
    }
    SetMainSdlWindow(window_);
    windowThreadId_ = static_cast<uint32_t>(syscall(SYS_gettid));
    lastRect_ = CurrentOuterRect();
    return true;
  }

  bool HasWindow() const override { return window_ != nullptr && !destroyed_; }

  void DestroyMainWindow() override {
    if (!HasWindow()) return;
    // The window only disappears here; it is freed with the host, after the renderer that
    // draws into it has let go of it.
    SDL_HideWindow(window_);
    destroyed_ = true;
    queue_.push_back({MessageKind::kDestroy});
  }

  void PostMessage(const Message& message) override { queue_.push_back(message); }

  bool PeekMessage() override {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    // An ending signal closes the window as its close button does, once.
    if (EndSignalReceived() && !endSignalPosted_) {
      endSignalPosted_ = true;
      queue_.push_back({MessageKind::kClose});
    }
    return !queue_.empty();
  }

  bool TakeMessage(Message& out) override {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
  }

  FrameSizes GetFrameSizes() override {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window_ == nullptr || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
      return {0, 0};
    }
    return {left + right, top + bottom};
  }

  void SetWindowRect(const Rect& rect) override {
    if (window_ == nullptr) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
      top = left = bottom = right = 0;
    }
    const int width = rect.right - rect.left - left - right;
    const int height = rect.bottom - rect.top - top - bottom;
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowPosition(window_, rect.left + left, rect.top + top);
    SDL_SetWindowSize(window_, width, height);
    lastRect_ = rect;
  }

  void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  uint32_t WindowProcessId() override { return static_cast<uint32_t>(::getpid()); }
  uint32_t WindowThreadId() override {
    return windowThreadId_ != 0 ? windowThreadId_ : static_cast<uint32_t>(syscall(SYS_gettid));
  }

  // --- input ----------------------------------------------------------------
  bool KeyDownOrPressed(int virtualKey) override {
    return keys_.Poll(virtualKey);
  }

  uint32_t GetPadState(int index, PadState& out) override {
    if (index < 0 || index >= kPads || pads_[index] == nullptr) return kPadNotConnected;
    SDL_GameController* pad = pads_[index];
    if (SDL_GameControllerGetAttached(pad) == SDL_FALSE) return kPadNotConnected;
    PadState state;
    for (const PadButtonBit& entry : kPadButtonBits) {
      if (SDL_GameControllerGetButton(pad, entry.button) != 0) {
        state.buttons = static_cast<uint16_t>(state.buttons | entry.bit);
      }
    }
    state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger =
        TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumbLX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.thumbLY = FlipAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    state.thumbRX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    state.thumbRY = FlipAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    state.packetNumber = ++padPackets_[index];
    out = state;
    return kPadOk;
  }

  // --- misc -----------------------------------------------------------------
  void ShowMessageBox(std::u16string_view text, std::u16string_view title) override {
    std::cerr << "[" << EscapeForTerminal(ToUtf8(title)) << "] " << EscapeForTerminal(ToUtf8(text))
              << std::endl;
    // Once the game is ending on a signal no box waits for the player (the box that was
    // open when it came has closed).
    if (dialogs_ && !EndSignalReceived()) ShowDesktopMessageBox(text, title);
  }

  void SetScreenSaverInhibited(bool inhibited) override {
    // SDL's own inhibition lasts while this process runs; no system setting is changed.
    if (inhibited) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }

  std::u16string ExecutableDir() override {
    if (exeDirKnown_) return exeDir_;
    exeDirKnown_ = true;
    std::string path = ExecutablePath();
    if (path.empty()) return exeDir_ = u"./";
    path.resize(path.rfind('/') + 1);
    // The folder keeps its "/" separators: game paths map "\\" to "/", so both work, and
    // messages that name a file show the folder as the player knows it. A folder whose
    // name has no game path (bytes that are no UTF-8, a "\\") gives none.
    if (!GamePathFromNative(path, exeDir_)) {
      std::cerr << "The game's folder has a name the game cannot use: " << EscapeForTerminal(path)
                << '\n';
      exeDir_.clear();
    }
    return exeDir_;
  }

  bool ChangeDirectory(std::u16string_view dir) override {
    return ::chdir(NativePath(dir).c_str()) == 0;
  }

  // OpenGL on the game's window; before there is one (tests of the parts), the recording
  // device.
  std::unique_ptr<gpu::Device> CreateGpuDevice(const gpu::DeviceDesc& desc,
                                               std::string& error) override {
    if (window_ != nullptr) return gpu::CreateWindowGlDevice(desc, error);
    return gpu::CreateRecordingDevice(desc, error);
  }

  std::unique_ptr<AudioOutput> CreateAudioOutput() override { return CreateSdlAudioOutput(); }

 private:
  static constexpr uint64_t kNsPerMs = 1'000'000;
  // How much earlier than the deadline the frame wait's sleep ends: about the timer slack
  // of a wake-up, so that at most a poll or two remain.
  static constexpr uint64_t kWakeEarlyNs = 100'000;

  static uint64_t ReadMonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000 + static_cast<uint64_t>(now.tv_nsec);
  }
  uint64_t MonotonicNs() const { return ReadMonotonicNs() - originNs_; }

  Rect CurrentOuterRect() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
      top = left = bottom = right = 0;
    }
    return {x - left, y - top, x + w + right, y + h + bottom};
  }

  void OnKey(const SDL_KeyboardEvent& key, bool down) {
    const int vk = VirtualKeyFromSdl(key.keysym.sym);
    if (vk == 0) return;
    if (down) {
      keys_.Press(vk);
    } else {
      keys_.Release(vk);
    }
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool system = alt || vk == kVkMenu || vk == kVkF10;
    Message message;
    message.kind = down ? (system ? MessageKind::kSysKeyDown : MessageKind::kKeyDown)
                        : MessageKind::kKeyUp;
    message.param = vk;
    message.altHeld = alt;
    queue_.push_back(message);
  }

  void OnPadAdded(int deviceIndex) {
    for (SDL_GameController*& slot : pads_) {
      if (slot != nullptr) continue;
      slot = SDL_GameControllerOpen(deviceIndex);
      return;
    }
  }

  void OnPadRemoved(SDL_JoystickID id) {
    for (SDL_GameController*& slot : pads_) {
      if (slot == nullptr) continue;
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
        SDL_GameControllerClose(slot);
        slot = nullptr;
      }
    }
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        queue_.push_back({MessageKind::kClose});
        break;
      case SDL_KEYDOWN:
        OnKey(event.key, true);
        break;
      case SDL_KEYUP:
        OnKey(event.key, false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) queue_.push_back({MessageKind::kLButtonDown});
        break;
      case SDL_CONTROLLERDEVICEADDED:
        OnPadAdded(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        OnPadRemoved(event.cdevice.which);
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      default:
        break;
    }
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        queue_.push_back({MessageKind::kClose});
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        queue_.push_back({MessageKind::kActivate, 1});
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys are ours only while the window has the focus.
        keys_.Clear();
        queue_.push_back({MessageKind::kActivate, 0});
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const Rect now = CurrentOuterRect();
        const int edge = DraggedEdge(lastRect_, now);
        lastRect_ = now;
        // A maximised or full-screen window has the size the window system gives it;
        // answering with another size would only start a tug of war.
        const Uint32 fixed = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN;
        if (edge != 0 && (SDL_GetWindowFlags(window_) & fixed) == 0) {
          queue_.push_back({MessageKind::kSizing, edge, now});
        }
        break;
      }
      case SDL_WINDOWEVENT_MOVED:
        lastRect_ = CurrentOuterRect();
        break;
      default:
        break;
    }
  }

  EndSignals endSignals_;
  bool endSignalPosted_ = false;
  uint64_t originNs_ = 0;  // the monotonic clock when the host was made
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool destroyed_ = false;
  bool dialogs_ = true;
  uint32_t windowThreadId_ = 0;
  FileLock instanceLock_;
  bool exeDirKnown_ = false;
  std::u16string exeDir_;
  Rect lastRect_{};
  std::deque<Message> queue_;
  KeyLatch keys_;
  std::array<SDL_GameController*, kPads> pads_{};
  std::array<uint32_t, kPads> padPackets_{};
};

}  // namespace

std::unique_ptr<Host> CreateRealHost() { return std::make_unique<SdlHost>(); }

}  // namespace platform
