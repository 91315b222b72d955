// The sixteen save slots as the title's continue list and the field menu's save page show
// them: the slot's name, its party's portraits and its play time.
#include <cstdio>

#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/save/save_paths.h"

namespace {

// Slot n takes its name from system word 76 + n, so the sixteen words must stay together and in
// slot order.
constexpr int kSlotNameWord = 76;  // system words 76..91 name slots 0..15
constexpr int kPortraitWidth = 32;
constexpr int kPortraitHeight = 80;
constexpr int kFramesPerHour = 216000;
constexpr int kFramesPerMinute = 3600;
constexpr int kFramesPerSecond = 60;

// Even slots stand in the left column and odd ones in the right, two to a line: slot 5 lands at x
// 754, y 180.
int SlotColumnX(int slot) { return slot % 2 == 0 ? 314 : 754; }
int SlotRowY(int slot) { return 90 * (slot / 2); }

}  // namespace

// Rereads every slot's file into mapScene->saveImages and decides which slots are shown. One file
// that fails to load makes the result 0 but does not stop the loop, so the remaining slots are
// still read.
int CMenuZoDX::RefreshSaveSlots() {
  SaveSlotListState& list = frame_.saveSlots;
  CLoadFile files(&records_.system, mapScene);
  int result = 1;
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    const std::u16string path = SaveFilePath(records_.system, slot);
    // Cleared before the file is looked at, so a slot whose file is gone or fails to load does not
    // keep its earlier state.
    list.shown[slot] = false;
    if (!files.FileExists(path)) continue;
    if (!files.LoadSaveFile(path, slot)) {
      result = 0;  // reported by the reader; the slot stays empty
      continue;
    }
    list.shown[slot] = mapScene->saveImages[slot].unusable == 0;
  }
  // Cleared after a failed read too; otherwise the drawing methods would read all the files again
  // every frame.
  list.stale = false;
  return result;
}

int CMenuZoDX::DrawSaveSlotHeaders() {
  // A failure is returned only by the call that does the reading; later calls find the list fresh
  // and return 1.
  const int result = frame_.saveSlots.stale ? RefreshSaveSlots() : 1;
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    DrawLabel(SlotColumnX(slot), SlotRowY(slot) + 4, mapScene->systemWords.Row(kSlotNameWord + slot));
  }
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    if (!frame_.saveSlots.shown[slot]) continue;
    const SaveImage& image = mapScene->saveImages[slot];
    for (int k = 0; k < kPartySize; ++k) {
      const int c = image.partyMembers[k];
      if (c < 0 || c >= kCharacterCount || image.absent[c] != 0) continue;
      // The portrait sheet holds eight to a row: character 10 is cut from x 64, y 80. A skipped
      // member leaves its place k empty.
      QueueSprite(TEX_PORTRAIT, 496 + 440 * (slot % 2) + 48 * k, SlotRowY(slot) + 4,
                  kPortraitWidth, kPortraitHeight, kPortraitWidth * (c % 8),
                  kPortraitHeight * (c / 8), kPortraitWidth, kPortraitHeight, kOpaqueWhite);
    }
  }
  return result;
}

void CMenuZoDX::DrawSaveSlotTimes() {
  if (frame_.saveSlots.stale) RefreshSaveSlots();
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    if (!frame_.saveSlots.shown[slot]) continue;
    const SaveImage& image = mapScene->saveImages[slot];
    const uint32_t frames = image.playFramesLow;
    // For example 230000 frames give 1 hour, 3 minutes and 53 seconds. The seconds can be taken
    // from the remainder by minute because an hour is a whole number of minutes.
    int hours = static_cast<int>(frames / kFramesPerHour);
    int minutes = static_cast<int>(frames % kFramesPerHour / kFramesPerMinute);
    int seconds = static_cast<int>(frames % kFramesPerMinute / kFramesPerSecond);
    // The text has room for four digits of hours, and a nonzero high word means the low word is
    // not the whole time; both cases show 9999:59:59.
    if (hours >= 10000 || image.playFramesHigh != 0) {
      hours = 9999;
      minutes = 59;
      seconds = 59;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%4d:%2d:%2d", hours, minutes, seconds);
    for (int i = 0; i < 10 && text[i] != '\0'; ++i) {
      const int ch = static_cast<unsigned char>(text[i]);
      QueueSprite(TEX_ASCII, SlotColumnX(slot) + 10 * i, SlotRowY(slot) + 60, 16, 32,
                  (ch & 15) * 16, (ch & 240) * 2, 16, 32, kOpaqueWhite);
    }
  }
}
