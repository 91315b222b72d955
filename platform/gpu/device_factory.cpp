/*
 * Decides which back end CreateDevice makes. A factory given to SetDeviceFactory wins; otherwise
 * the choice is made at the call, OpenGL when a main SDL window exists and the recording device
 * when none does.
 */
#include "platform/gpu/gpu.h"
#include "platform/gpu/recording_device.h"
#include "platform/real/sdl_window.h"

namespace platform::gpu {

namespace {

std::unique_ptr<Device> CreateDefaultDevice(const DeviceDesc& desc, std::string& error) {
  if (MainSdlWindow() != nullptr) return CreateWindowGlDevice(desc, error);
  return CreateRecordingDevice(desc, error);
}

DeviceFactory g_factory = nullptr;

}  // namespace

std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc& desc, std::string&) {
  return std::make_unique<RecordingDevice>(desc);
}

std::unique_ptr<Device> CreateDevice(const DeviceDesc& desc, std::string& error) {
  return (g_factory != nullptr ? g_factory : CreateDefaultDevice)(desc, error);
}

// Null restores the default choice; devices already made are unaffected.
void SetDeviceFactory(DeviceFactory factory) { g_factory = factory; }

}  // namespace platform::gpu
