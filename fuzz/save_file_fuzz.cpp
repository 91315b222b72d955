// A save file of any content: unpacked, checked, and when accepted applied to the world and
// followed by the rebuild the title runs after a continue. As in the game, a file that ends
// before its last field is not accepted.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_world.h"
#include "world/data/character_stats.h"
#include "world/save/save_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapSceneEntity& world = FuzzWorld();
  static SaveImage image;
  image = SaveImage{};
  UnpackSaveImage(std::span<const uint8_t>(data, size), image);
  if (size < kSaveDataEnd || !SaveImageInRange(image)) return 0;
  world.Reset();
  ApplySaveImage(image, world, FuzzSystem());
  for (CharacterRecord& c : world.characters) DeriveCharacterValues(c, world.items);
  for (int i = 0; i < kPartySize; ++i) RunLearningPass(world, world.scene.partyMembers[i]);
  // Saving it again must give back an accepted image.
  static SaveImage again;
  CaptureSaveImage(world, FuzzSystem(), again);
  if (!SaveImageInRange(again)) __builtin_trap();
  return 0;
}
