/*
 * Runs the mixer without sound hardware: start and open succeed or fail as preset, and callers
 * pull the mixed samples themselves.
 */
#include "platform/headless/headless_audio.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<HeadlessAudioOutput::StartFailure> g_nextFailure{
    HeadlessAudioOutput::StartFailure::kNone};
}  // namespace

// Stays in force until set again; outputs already constructed keep the failure they copied.
void HeadlessAudioOutput::SetStartFailure(StartFailure failure) { g_nextFailure = failure; }

HeadlessAudioOutput::HeadlessAudioOutput() : failure_(g_nextFailure.load()) {}

HeadlessAudioOutput::~HeadlessAudioOutput() { Close(); }

bool HeadlessAudioOutput::StartEngine() {
  engineStarted_ = failure_ != StartFailure::kEngine;
  return engineStarted_;
}

bool HeadlessAudioOutput::OpenDevice() {
  // After Close this fails until StartEngine succeeds again.
  deviceOpen_ = engineStarted_ && failure_ != StartFailure::kDevice &&
                failure_ != StartFailure::kNoDevice;
  return deviceOpen_;
}

// Still true for kDevice: that device exists but fails to open.
bool HeadlessAudioOutput::HasOutputDevice() { return failure_ != StartFailure::kNoDevice; }

void HeadlessAudioOutput::Close() {
  deviceOpen_ = false;
  engineStarted_ = false;
}

std::vector<int16_t> HeadlessAudioOutput::Pull(size_t frames) {
  // 100 frames give 200 interleaved samples.
  std::vector<int16_t> out(frames * kMixerChannels);
  mixer_.Mix(out.data(), frames);
  return out;
}

}  // namespace platform
