// The six long-lived records as every screen view sees them: built from the Game each frame,
// owning nothing. The battle record's type belongs to the battle rules; here it is only named.
#pragma once

class System;
class MapSceneEntity;
class BattleSceneEntity;
class CDx_Gr;
class CXi;
class CXa2;

struct Records {
  System& system;
  MapSceneEntity& mapScene;
  BattleSceneEntity& battleScene;
  CDx_Gr& graphics;
  CXi& input;
  CXa2& audio;
};
