// The headless back end: no window and no devices. Time is virtual and moves only when
// the game sleeps or polls the counter; keys, pads and messages are set by the test.
#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"
#include "platform/platform.h"

namespace platform {

class HeadlessHost final : public Host {
 public:
  struct RecordedMessageBox {
    std::u16string text;
    std::u16string title;
  };

  HeadlessHost();
  ~HeadlessHost() override;

  // --- test controls --------------------------------------------------------
  void SetKey(int virtualKey, bool down);
  // The keys held for the coming frame: these down, every other key up (a frame script).
  void HoldKeys(std::initializer_list<int> virtualKeys) { HoldKeys(std::span<const int>(virtualKeys.begin(), virtualKeys.size())); }
  void HoldKeys(std::span<const int> virtualKeys);
  // A press and release between two polls: seen once by the next poll.
  void TapKey(int virtualKey);
  void SetPad(int index, const PadState& state);
  void DisconnectPad(int index);
  void AdvanceMs(uint32_t ms);
  void SetTimeMs(uint32_t ms);  // moves the millisecond clock (e.g. just before its wrap)
  void SetCalendarSeconds(int64_t seconds) { calendarSeconds_ = seconds; }
  void SetExecutableDir(std::u16string dir) { exeDir_ = std::move(dir); }
  // The maker of the game's graphics device; the recording device by default (also after
  // nullptr).
  void SetGpuDeviceFactory(gpu::DeviceFactory factory) { gpuFactory_ = factory; }
  // The next CreateMainWindow fails (as when there is no display).
  void FailWindowCreation(bool fail) { failWindowCreation_ = fail; }
  const std::vector<RecordedMessageBox>& messageBoxes() const { return messageBoxes_; }
  void ClearMessageBoxes() { messageBoxes_.clear(); }
  size_t pendingMessages() const { return queue_.size(); }
  bool screenSaverInhibited() const { return screenSaverInhibited_; }
  bool cursorShown() const { return cursorShown_; }
  const Rect& windowRect() const { return windowRect_; }
  uint64_t sleepCalls() const { return sleepCalls_; }
  // Pretends another process holds the named lock.
  static void SimulateOtherInstance(std::u16string name);
  static void ClearOtherInstances();

  // --- Host ------------------------------------------------------------------
  uint32_t TimeMs() override;
  uint64_t PerfCounter() override;
  uint64_t PerfFrequency() override;
  void SleepMs(uint32_t ms) override;
  void SleepUntilMs(uint32_t deadline) override;
  int64_t CalendarSeconds() override { return calendarSeconds_; }
  bool AcquireInstanceLock(std::u16string_view name) override;
  bool CreateMainWindow(const WindowDesc& desc) override;
  bool HasWindow() const override { return hasWindow_; }
  void DestroyMainWindow() override;
  void PostMessage(const Message& message) override;
  bool PeekMessage() override;
  bool TakeMessage(Message& out) override;
  FrameSizes GetFrameSizes() override { return {16, 39}; }
  void SetWindowRect(const Rect& rect) override { windowRect_ = rect; }
  void ShowCursor(bool show) override { cursorShown_ = show; }
  uint32_t WindowProcessId() override { return 4242; }
  uint32_t WindowThreadId() override { return 4243; }
  bool KeyDownOrPressed(int virtualKey) override;
  uint32_t GetPadState(int index, PadState& out) override;
  void ShowMessageBox(std::u16string_view text, std::u16string_view title) override;
  void SetScreenSaverInhibited(bool inhibited) override { screenSaverInhibited_ = inhibited; }
  std::u16string ExecutableDir() override { return exeDir_; }
  // Only recorded: tests never move the process's current directory.
  bool ChangeDirectory(std::u16string_view dir) override {
    currentDir_ = dir;
    return true;
  }
  const std::u16string& currentDir() const { return currentDir_; }
  std::unique_ptr<gpu::Device> CreateGpuDevice(const gpu::DeviceDesc& desc,
                                               std::string& error) override;
  std::unique_ptr<AudioOutput> CreateAudioOutput() override;

 private:
  gpu::DeviceFactory gpuFactory_ = nullptr;
  uint64_t nanoseconds_ = 0;
  int64_t calendarSeconds_ = 1'700'000'000;
  std::array<bool, 256> keyDown_{};
  std::array<bool, 256> keyTapped_{};
  std::array<PadState, 4> pads_{};
  std::array<bool, 4> padConnected_{};
  std::deque<Message> queue_;
  std::vector<RecordedMessageBox> messageBoxes_;
  std::u16string exeDir_ = u"./";
  std::u16string currentDir_;
  std::u16string lockName_;
  Rect windowRect_{};
  bool hasWindow_ = false;
  bool failWindowCreation_ = false;
  bool screenSaverInhibited_ = false;
  bool cursorShown_ = true;
  uint64_t sleepCalls_ = 0;
};

}  // namespace platform
