// Readers and writers of the data, scenario, save and settings files. Built on the stack
// by each user from g_game's pointers; owns nothing.
#pragma once

#include <string_view>

class System;
class MapSceneEntity;

class CLoadFile {
 public:
  CLoadFile();  // copies the records from g_game
  CLoadFile(System* system, MapSceneEntity* mapScene) : system_(system), mapScene_(mapScene) {}
  virtual ~CLoadFile() = default;

  // "Game.ini" and "dir.txt" (settings files).
  bool ReadGameIni(std::u16string_view path);
  bool WriteGameIni(std::u16string_view path);
  bool ReadDirTxt(std::u16string_view path);
  bool WriteDirTxt(std::u16string_view path);

  // Save files: reads one into save image `slot` (0..15); false ends the start-up.
  bool LoadSaveFile(std::u16string_view path, int slot);

 private:
  System* system_;
  MapSceneEntity* mapScene_;
};
