// Reading, writing and applying the sixteen save files.
#include <cerrno>
#include <vector>

#include "engine/messages.h"
#include "engine/system.h"
#include "platform/file.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/save/save_layout.h"
#include "world/scenario/map_size.h"

namespace {


// Guards the index into saveImages, which the methods below use unchecked.
bool IsSlot(int slot) { return slot >= 0 && slot < kSaveSlotCount; }

// A saved cell off its map would put the player outside it, where no key moves him. A map
// whose files cannot be read is left for the continue's load to report.
bool SavedCellOnItsMap(const System& system, const SaveImage& image) {
  int width = 0, height = 0;
  if (!ReadMapSize(system, image.currentMap, width, height)) return true;
  return image.playerColumn < width && image.playerRow < height;
}

}  // namespace

bool CLoadFile::LoadSaveFile(std::u16string_view path, int slot) {
  if (!IsSlot(slot)) return false;
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileBytes(path, kSaveFileBytes, bytes)) {
    platform::PrintOpenFailureReason(path, errno);
    ShowNotFound(path);
    return false;
  }
  SaveImage& image = mapScene_->saveImages[slot];
  const bool alreadyReported = image.unusable != 0;
  UnpackSaveImage(bytes, image);
  image.unusable = 0;
  const bool cutShort = bytes.size() < kSaveDataEnd;
  if (cutShort || !SaveImageInRange(image) || !SavedCellOnItsMap(*system_, image)) {
    // The save-slot list reads the files again each time it opens and after each save:
    // say it once, keep the slot empty.
    image = SaveImage{};
    image.unusable = 1;
    if (!alreadyReported) ShowFileMessage(path, kMsgSaveDamaged);
  }
  return true;
}

bool CLoadFile::SaveGame(std::u16string_view path, int slot) {
  if (!IsSlot(slot)) return false;
  SaveImage image;
  CaptureSaveImage(*mapScene_, *system_, image);
  std::vector<uint8_t> bytes(kSaveFileBytes, 0);
  PackSaveImage(image, bytes);
  if (!platform::WriteFileAtomic(path, bytes)) {
    ShowFileMessage(path, kMsgCannotWrite);
    return false;
  }
  // Stored only once the file is written, so a failed save leaves the slot's image as it was.
  mapScene_->saveImages[slot] = image;
  return true;
}

bool CLoadFile::ApplySaveSlot(int slot) {
  if (!IsSlot(slot)) return false;
  const SaveImage& image = mapScene_->saveImages[slot];
  // SaveGame stores its image without a range test, so the mark alone is not enough: the values
  // are tested again before ApplySaveImage uses them.
  if (image.unusable != 0 || !SaveImageInRange(image)) return false;
  ApplySaveImage(image, *mapScene_, *system_);
  return true;
}
