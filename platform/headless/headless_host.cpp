/*
 * Runs a host without display, input devices or real waiting, driven by calls from a test. One
 * virtual nanosecond count feeds both the millisecond clock and the performance counter; sleeping
 * or polling the counter moves it forward, while reading TimeMs does not. Keys, pads and messages
 * are stored by the setters and handed out when the program polls. Instance locks live in a set
 * shared by the hosts of the process, so two hosts can compete for a name.
 */
#include "platform/headless/headless_host.h"

#include <iostream>
#include <set>

#include "platform/headless/headless_audio.h"
#include "platform/headless/recording_device.h"
#include "platform/path.h"

namespace platform {

namespace {

// Locks held in this process by hosts or by simulated other instances.
std::set<std::u16string>& OtherInstances() {
  static std::set<std::u16string> instances;
  return instances;
}

constexpr uint64_t kNsPerMs = 1'000'000;
constexpr uint64_t kPerfTickNs = 100;     // a 10 MHz counter
constexpr uint64_t kPerfPollNs = 10'000;  // each counter poll takes 10 us of virtual time

}  // namespace

HeadlessHost::HeadlessHost() = default;

HeadlessHost::~HeadlessHost() {
  if (!lockName_.empty()) OtherInstances().erase(lockName_);
}

// A press also sets the tapped flag, and a release leaves it set, so a key that goes down and up
// between two polls is still seen once.
void HeadlessHost::SetKey(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  keyDown_[virtualKey] = down;
  if (down) keyTapped_[virtualKey] = true;
}

// Only the held state is replaced. A key left out of the new set is still reported once if its
// earlier press was never polled.
void HeadlessHost::HoldKeys(std::span<const int> virtualKeys) {
  keyDown_.fill(false);
  for (int key : virtualKeys) SetKey(key, true);
}

void HeadlessHost::TapKey(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return;
  keyTapped_[virtualKey] = true;
}

void HeadlessHost::SetPad(int index, const PadState& state) {
  if (index < 0 || index > 3) return;
  pads_[index] = state;
  padConnected_[index] = true;
}

// The stored state stays but is not reported until SetPad connects the pad again with a new one.
void HeadlessHost::DisconnectPad(int index) {
  if (index < 0 || index > 3) return;
  padConnected_[index] = false;
}

void HeadlessHost::AdvanceMs(uint32_t ms) { nanoseconds_ += ms * kNsPerMs; }

void HeadlessHost::SetTimeMs(uint32_t ms) {
  // Keep the sub-millisecond part so the counter never runs backwards within a millisecond.
  const uint64_t wraps = (nanoseconds_ / kNsPerMs) >> 32;
  nanoseconds_ = ((wraps << 32) + ms) * kNsPerMs;
}

void HeadlessHost::SimulateOtherInstance(std::u16string name) {
  OtherInstances().insert(std::move(name));
}

// Empties the whole set, including names held by live hosts.
void HeadlessHost::ClearOtherInstances() { OtherInstances().clear(); }

uint32_t HeadlessHost::TimeMs() { return static_cast<uint32_t>(nanoseconds_ / kNsPerMs); }

uint64_t HeadlessHost::PerfCounter() {
  // One poll adds 10,000 ns, or 100 ticks, so a loop that waits on the counter ends by itself; 100
  // polls also move TimeMs on by one millisecond.
  nanoseconds_ += kPerfPollNs;
  return nanoseconds_ / kPerfTickNs;
}

uint64_t HeadlessHost::PerfFrequency() { return 1'000'000'000 / kPerfTickNs; }

void HeadlessHost::SleepMs(uint32_t ms) {
  ++sleepCalls_;
  // A zero sleep still lets a millisecond pass, so a wait loop on the clock always ends.
  nanoseconds_ += (ms == 0 ? 1 : ms) * kNsPerMs;
}

void HeadlessHost::SleepUntilMs(uint32_t deadline) {
  ++sleepCalls_;
  // Wakes in the millisecond before the deadline, so the caller's poll still ends the wait.
  const uint32_t ahead = deadline - TimeMs();
  // The unsigned difference works across the 32-bit wrap: at 0xFFFFFFFE with deadline 3, ahead is
  // 5 and the clock moves 4 ms to 2. A difference above 0x80000000 means the deadline has passed,
  // and then, as with 0 or 1, the time stays put.
  if (ahead >= 2 && ahead <= 0x80000000u) nanoseconds_ += (ahead - 1) * kNsPerMs;
}

bool HeadlessHost::AcquireInstanceLock(std::u16string_view name) {
  auto& held = OtherInstances();
  // This host taking its own lock again (a second run in one test) holds it still.
  if (name == lockName_) return true;
  // Tested before the old lock is given up, so a refused name leaves this host with the lock it
  // had. On success the new name replaces the old one, as a host holds one lock at a time.
  if (held.count(std::u16string(name)) != 0) return false;
  if (!lockName_.empty()) held.erase(lockName_);
  lockName_ = name;
  held.insert(lockName_);
  return true;
}

bool HeadlessHost::CreateMainWindow(const WindowDesc& desc) {
  if (failWindowCreation_) return false;
  hasWindow_ = true;
  const FrameSizes frame = GetFrameSizes();
  // The frame is added so that the client area gets the requested size.
  windowRect_ = {0, 0, desc.clientWidth + frame.width, desc.clientHeight + frame.height};
  return true;
}

void HeadlessHost::DestroyMainWindow() {
  if (!hasWindow_) return;
  hasWindow_ = false;
  // Queued behind earlier messages, which are therefore taken first. The check above keeps a
  // repeated call from posting a second one.
  queue_.push_back({MessageKind::kDestroy});
}

void HeadlessHost::PostMessage(const Message& message) { queue_.push_back(message); }

bool HeadlessHost::PeekMessage() { return !queue_.empty(); }

bool HeadlessHost::TakeMessage(Message& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

bool HeadlessHost::KeyDownOrPressed(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return false;
  const bool seen = keyDown_[virtualKey] || keyTapped_[virtualKey];
  // Reading uses up the tap, so a tapped key is reported to one poll, while a held key is reported
  // until it is released.
  keyTapped_[virtualKey] = false;
  return seen;
}

uint32_t HeadlessHost::GetPadState(int index, PadState& out) {
  // On this path out is left as the caller passed it.
  if (index < 0 || index > 3 || !padConnected_[index]) return kPadNotConnected;
  out = pads_[index];
  return kPadOk;
}

// Returns at once instead of waiting for an answer; the text is kept so that it can be inspected
// later.
void HeadlessHost::ShowMessageBox(std::u16string_view text, std::u16string_view title) {
  std::cerr << "[" << EscapeForTerminal(ToUtf8(title)) << "] " << EscapeForTerminal(ToUtf8(text)) << '\n';
  messageBoxes_.push_back({std::u16string(text), std::u16string(title)});
}

std::unique_ptr<gpu::Device> HeadlessHost::CreateGpuDevice(const gpu::DeviceDesc& desc,
                                                           std::string& error) {
  return (gpuFactory_ != nullptr ? gpuFactory_ : &gpu::CreateRecordingDevice)(desc, error);
}

std::unique_ptr<AudioOutput> HeadlessHost::CreateAudioOutput() {
  return std::make_unique<HeadlessAudioOutput>();
}

}  // namespace platform
