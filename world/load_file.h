// Readers and writers of the data, scenario, save and settings files. Built on the stack
// by each user from the records it reads and writes; owns nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class System;
class MapSceneEntity;
struct FileNameRow;

class CLoadFile {
 public:
  CLoadFile(System* system, MapSceneEntity* mapScene) : system_(system), mapScene_(mapScene) {}
  virtual ~CLoadFile() = default;

  // "Game.ini" and "dir.txt" (settings files).
  bool ReadGameIni(std::u16string_view path);
  bool WriteGameIni(std::u16string_view path);
  bool ReadDirTxt(std::u16string_view path);
  bool WriteDirTxt(std::u16string_view path);

  // Tables of the data directory, each from its full path. A file that cannot be opened
  // shows the not-found box and gives false; so does a list naming a file outside the data
  // directory (with its own message).
  bool LoadNameTable12Item(std::u16string_view path);  // itemNames rows 1..303
  bool LoadNameTable12Magi(std::u16string_view path);  // magicNames rows 1..120
  bool LoadNameTable12Mons(std::u16string_view path);  // monsterNames rows 1..351
  bool LoadNameTable18(std::u16string_view path);      // systemWords rows 1..119
  bool LoadNameTable10(std::u16string_view path);      // characterNames rows 0..47
  bool LoadTextBlocksItem(std::u16string_view path);   // itemDescriptions, 305 entries
  bool LoadTextBlocksMagi(std::u16string_view path);   // magicDescriptions, 122 entries
  bool LoadTextBlocksTalk(std::u16string_view path);   // talkTexts, 2,048 entries
  bool LoadSoundList(std::u16string_view path);        // soundList, 960 rows
  bool LoadTextureList(std::u16string_view path);      // textureNames, 160 rows
  bool LoadSceneTextureList1(std::u16string_view path);  // mapTextureNames, 24 rows
  bool LoadSceneTextureList2(std::u16string_view path);  // commonTextureNames, 360 rows
  bool LoadFixedLines960(std::u16string_view path);    // scenarioList, 960 rows
  // A file-name list into rows (cleared first, so a short file leaves the rest empty);
  // false after the not-found box, or when a name leaves the data directory.
  static bool ReadFileNameList(std::u16string_view path, std::span<FileNameRow> rows);
  // Releases the map's cells (nothing when none is loaded). Always true.
  bool FreeMap();
  // Up to buffer.size() bytes of the file into the buffer (the rest left as it is).
  bool LoadRaw(std::u16string_view path, std::span<uint8_t> buffer);
  // "sys\item0003.dat" into items 0..303 and "sys\magi0001.dat" into magic 0..120.
  bool LoadItemRecords(std::u16string_view path);
  bool LoadMagicRecords(std::u16string_view path);

  // Save files: reads one into save image `slot` (0..15); false (after the not-found box)
  // only when it cannot be opened. A file whose values are out of range, that ends before
  // its last field, or whose player stands off his map (as the map's file measures it),
  // marks the image unusable, shows that once, and still gives true: the other slots stay
  // usable.
  bool LoadSaveFile(std::u16string_view path, int slot);
  // The live world into image `slot` and its file, through a temporary file renamed over
  // the old one. False, after the cannot-write box, when any step fails.
  bool SaveGame(std::u16string_view path, int slot);
  // Image `slot` into the live world. False, changing nothing, for an unusable image or a
  // slot outside 0..15.
  bool ApplySaveSlot(int slot);
  bool FileExists(std::u16string_view path);

  // "%s %s" of the path and the not-found text, titled "Message".
  static void ShowNotFound(std::u16string_view path);
  // The same form with another text.
  static void ShowFileMessage(std::u16string_view path, std::u16string_view text);

 private:
  System* system_;
  MapSceneEntity* mapScene_;
};
