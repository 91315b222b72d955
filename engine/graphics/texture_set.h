// Loading the texture sets into the renderer's slots. (First cut: the shell's calls.)
#pragma once

class CDx_Gr;
class System;
class MapSceneEntity;

class CReSur {
 public:
  CReSur(CDx_Gr* graphics, System* system, MapSceneEntity* mapScene)
      : graphics_(graphics), system_(system), mapScene_(mapScene) {}
  virtual ~CReSur() = default;

  // One step of the texture pass (type 0), or a reload of the map's (2) or scene's (3) set.
  bool Reload(int type);
  bool LoadLeaderSheet() { return true; }

 private:
  CDx_Gr* graphics_;
  System* system_;
  MapSceneEntity* mapScene_;
};
