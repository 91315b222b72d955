// The sprite renderer: numbered texture slots and one batch of sprites per frame.
// (First cut: the calls the shell makes; the renderer follows.)
#pragma once

class System;
class MapSceneEntity;

// What the device check at the end of a frame found.
enum class DeviceStatus { kOk, kHungOrReset, kFailed };

class CDx_Gr {
 public:
  CDx_Gr() = default;
  virtual ~CDx_Gr() = default;
  CDx_Gr(const CDx_Gr&) = delete;
  CDx_Gr& operator=(const CDx_Gr&) = delete;

  bool Init() { return true; }
  void ClearBatch() {}
  bool Render() { return true; }
  void ReleaseAll() {}
  void ResetPointers() {}
  DeviceStatus CheckDevice() { return DeviceStatus::kOk; }

  System* system = nullptr;
  MapSceneEntity* mapScene = nullptr;
};
