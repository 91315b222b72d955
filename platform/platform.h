// The one door between the game and the machine it runs on: window and messages,
// keyboard and pad, clocks, the single-instance lock, message boxes, the screen saver
// and the executable's folder. Two back ends implement it: the real one over SDL2 and a
// headless one for tests (virtual clock, scripted input, recorded message boxes).
// Each back end also makes its own graphics device and sound output (gpu.h,
// audio_output.h); fonts have their own interface (font.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioOutput;
namespace gpu {
class Device;
struct DeviceDesc;
}  // namespace gpu

// Virtual-key codes as the game's input tables name them.
enum VirtualKey : int {
  kVkReturn = 0x0D,
  kVkMenu = 0x12,  // Alt
  kVkEscape = 0x1B,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkA = 0x41,
  kVkS = 0x53,
  kVkX = 0x58,
  kVkZ = 0x5A,
  kVkF10 = 0x79,
};

// Pad 0..3 as the game reads it: the button word keeps the classic pad bit layout
// (d-pad 0x0001..0x0008, A 0x1000, B 0x2000, X 0x4000, Y 0x8000).
struct PadState {
  uint32_t packetNumber = 0;
  uint16_t buttons = 0;
  uint8_t leftTrigger = 0;
  uint8_t rightTrigger = 0;
  int16_t thumbLX = 0, thumbLY = 0, thumbRX = 0, thumbRY = 0;
};
inline constexpr uint16_t kPadDpadUp = 0x0001;
inline constexpr uint16_t kPadDpadDown = 0x0002;
inline constexpr uint16_t kPadDpadLeft = 0x0004;
inline constexpr uint16_t kPadDpadRight = 0x0008;
inline constexpr uint16_t kPadA = 0x1000;
inline constexpr uint16_t kPadB = 0x2000;
inline constexpr uint16_t kPadX = 0x4000;
inline constexpr uint16_t kPadY = 0x8000;
inline constexpr uint32_t kPadOk = 0;
inline constexpr uint32_t kPadNotConnected = 1167;

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Which side of the window is being dragged, numbered as the sizing rule expects.
enum SizingEdge : int {
  kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 3, kEdgeTopLeft = 4, kEdgeTopRight = 5,
  kEdgeBottom = 6, kEdgeBottomLeft = 7, kEdgeBottomRight = 8,
};

// Window messages as the window procedure sees them.
enum class MessageKind {
  kQuit,        // the loop ends; param = exit code
  kClose,       // the user asked to close the window
  kDestroy,     // the window is gone
  kActivate,    // param = 1 active, 0 inactive
  kKeyDown,     // param = virtual key
  kKeyUp,       // param = virtual key
  kSysKeyDown,  // param = virtual key (Alt or F10 pressed, or a key with Alt held)
  kLButtonDown,
  kCommand,     // param = command id (accelerators)
  kSizing,      // param = SizingEdge, rect = the proposed outer window rectangle
  kSysCommand,  // param = system command
};

struct Message {
  MessageKind kind = MessageKind::kQuit;
  int64_t param = 0;
  Rect rect{};
  bool altHeld = false;  // kKeyDown / kSysKeyDown: Alt was down with the key
};

// Non-client sizes used to turn an outer window rectangle into its client area.
struct FrameSizes {
  int32_t width = 0;   // left + right borders
  int32_t height = 0;  // caption + top + bottom borders
};

struct WindowDesc {
  std::u16string className;
  std::u16string title;
  int32_t clientWidth = 1280;
  int32_t clientHeight = 720;
};

// The machine services the shell uses. One instance is current at a time (see Current()).
class Host {
 public:
  virtual ~Host() = default;

  // --- clocks ---------------------------------------------------------------
  // Milliseconds since an arbitrary start; wraps at 2^32.
  virtual uint32_t TimeMs() = 0;
  // High-resolution counter and its frequency in ticks per second.
  virtual uint64_t PerfCounter() = 0;
  virtual uint64_t PerfFrequency() = 0;
  // Sleep(0) yields; the headless clock advances by ms (and by 1 ms on a zero sleep, so
  // a busy wait on it always ends).
  virtual void SleepMs(uint32_t ms) = 0;
  // One sleep that ends shortly before TimeMs() reads `deadline` (an absolute sleep on the
  // monotonic clock); at once when the deadline has come or lies more than 2^31 ms ahead.
  // The caller finishes its wait by polling TimeMs().
  virtual void SleepUntilMs(uint32_t deadline) = 0;
  // Whole seconds of calendar time (seeds the random engines).
  virtual int64_t CalendarSeconds() = 0;

  // --- single instance ------------------------------------------------------
  // Takes the process-wide lock of this name, held until the process ends; false when
  // another process holds it. Where no lock can be had at all, true (and a line on
  // standard error): the game runs rather than refuse to start.
  virtual bool AcquireInstanceLock(std::u16string_view name) = 0;

  // --- window and messages --------------------------------------------------
  virtual bool CreateMainWindow(const WindowDesc& desc) = 0;
  virtual bool HasWindow() const = 0;
  // Removes the window; a kDestroy message follows.
  virtual void DestroyMainWindow() = 0;
  // Queues a message behind the ones already waiting.
  virtual void PostMessage(const Message& message) = 0;
  // Pumps the system's events into the queue and tells whether a message waits.
  virtual bool PeekMessage() = 0;
  // Takes the oldest waiting message; false when none waits.
  virtual bool TakeMessage(Message& out) = 0;
  virtual FrameSizes GetFrameSizes() = 0;
  // Gives the window a new outer rectangle (after the sizing rule adjusted it).
  virtual void SetWindowRect(const Rect& rect) = 0;
  virtual void ShowCursor(bool show) = 0;
  // Ids of the window's process and thread (seed material for the random engines).
  virtual uint32_t WindowProcessId() = 0;
  virtual uint32_t WindowThreadId() = 0;

  // --- input ----------------------------------------------------------------
  // True when the key is down, or was pressed since the previous call for this key
  // (a tap shorter than a frame is still seen once). Only keys typed into our window count.
  virtual bool KeyDownOrPressed(int virtualKey) = 0;
  // kPadOk with the state, or kPadNotConnected.
  virtual uint32_t GetPadState(int index, PadState& out) = 0;

  // --- misc -----------------------------------------------------------------
  // Shows a message box with an OK button; the text is also written to standard error.
  virtual void ShowMessageBox(std::u16string_view text, std::u16string_view title) = 0;
  // Keeps the screen saver and display sleep off for this process only.
  virtual void SetScreenSaverInhibited(bool inhibited) = 0;
  // Folder of the executable with a trailing separator, in the game's path form; empty when
  // the folder's name has no game path (bytes that are no UTF-8, or a "\").
  virtual std::u16string ExecutableDir() = 0;
  // Makes dir (a game path) the current directory; files opened by bare name come from it.
  virtual bool ChangeDirectory(std::u16string_view dir) = 0;

  // --- devices --------------------------------------------------------------
  // The graphics device for the game; null with the reason in error when it cannot be made.
  virtual std::unique_ptr<gpu::Device> CreateGpuDevice(const gpu::DeviceDesc& desc,
                                                       std::string& error) = 0;
  // The sound output for the game (not yet started).
  virtual std::unique_ptr<AudioOutput> CreateAudioOutput() = 0;
};

// The current back end. Install one before the game starts; tests install a headless one.
Host& Current();
// Replaces the current back end; returns the previous one.
std::unique_ptr<Host> Install(std::unique_ptr<Host> host);
// The real back end over SDL2 (in the SDL library of the platform).
std::unique_ptr<Host> CreateRealHost();

}  // namespace platform
