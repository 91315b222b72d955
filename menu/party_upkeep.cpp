#include "menu/party_upkeep.h"

#include <algorithm>

#include "world/data/character_stats.h"
#include "world/map_scene_entity.h"

namespace {

// The first gap of the Shell sort: 1 for a short list, else the first of 4, 13, 40, 121, ...
// (h = 3h + 1) that reaches a third of the count.
int FirstGap(int count) {
  if (count / 3 < 2) return 1;
  int h = 1;
  while (h < count / 3) h = 3 * h + 1;
  return h;
}

// A Shell sort over `count` entries by key(i); move(from, to) carries an entry and hold /
// put keep the one being inserted. Entries with equal keys never pass each other.
template <class Key, class Hold, class Put, class Move>
void ShellSort(int count, Key key, Hold hold, Put put, Move move) {
  for (int h = FirstGap(count); h >= 1; h /= 3) {
    for (int i = h; i < count; ++i) {
      const int k = key(i);
      hold(i);
      int j = i;
      while (j >= h && key(j - h) > k) {
        move(j - h, j);
        j -= h;
      }
      put(j);
    }
  }
}

int ValidCount(int count) { return std::clamp(count, 0, kTableCapacity); }

// The party's character ids, absent members included.
template <class Visit>
void ForEachPartyMember(MapSceneEntity& world, Visit visit) {
  const SceneState& scene = world.scene;
  const int count = std::clamp(scene.partyCount, 0, kPartySize);
  for (int p = 0; p < count; ++p) {
    const int c = scene.partyMembers[p];
    if (c >= 0 && c < kCharacterCount) visit(c, world.characters[c]);
  }
}

void CutBackIntoRange(CharacterRecord& c) {
  if (c.hp < 1) return;  // the knocked-out keep what they have, their down mark too
  c.hp = std::min(c.hp, c.maxHp);
  c.down = c.hp == 0 ? 1 : 0;
  c.mp = std::min(c.mp, c.maxMp);
  c.en = std::min(c.en, c.maxEn);
}

void LevelFromExperience(const MapSceneEntity& world, CharacterRecord& c) {
  for (int level = 1; level <= kMaxLevel; ++level) {
    if (c.exp >= world.expTotal[level] && c.level < level) c.level = level;
  }
}

}  // namespace

void SortInventory(MapSceneEntity& world) {
  const int count = ValidCount(world.inventoryCount);
  for (int i = 0; i < count; ++i) world.inventory[i].order = i;
  InventoryEntry heldEntry;
  int heldQuantity = 0;
  ShellSort(
      count, [&](int i) { return world.inventory[i].itemId; },
      [&](int i) {
        heldEntry = world.inventory[i];
        heldQuantity = world.inventoryQuantity[i];
      },
      [&](int i) {
        world.inventory[i] = heldEntry;
        world.inventoryQuantity[i] = heldQuantity;
      },
      [&](int from, int to) {
        world.inventory[to] = world.inventory[from];
        world.inventoryQuantity[to] = world.inventoryQuantity[from];
      });
}

void SortMagicList(MapSceneEntity& world, int character) {
  LearnedMagicEntry* list = world.learnedMagic[character];
  int& storedCount = world.learnedMagicCount[character];
  const int count = ValidCount(storedCount);
  for (int i = 0; i < count; ++i) list[i].order = i;
  LearnedMagicEntry held;
  ShellSort(
      count, [&](int i) { return list[i].magicId; }, [&](int i) { held = list[i]; },
      [&](int i) { list[i] = held; }, [&](int from, int to) { list[to] = list[from]; });
  // Sorted, a spell held twice sits next to itself: the earlier one goes, the rest move up
  // and the entries left behind are cleared.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (i + 1 < count && list[i + 1].magicId == list[i].magicId) continue;
    list[kept++] = list[i];
  }
  for (int i = kept; i < count; ++i) list[i] = LearnedMagicEntry{};
  storedCount = kept;
}

void CapItemQuantities(MapSceneEntity& world) {
  for (int e = 0; e < kItemRows; ++e) {
    world.inventoryQuantity[e] = std::min(world.inventoryQuantity[e], kMaxItemQuantity);
  }
}

void RunPartyUpkeep(MapSceneEntity& world) {
  SortInventory(world);
  for (int c = 0; c < kCharacterCount; ++c) SortMagicList(world, c);
  ForEachPartyMember(world, [&](int, CharacterRecord& c) { CutBackIntoRange(c); });
  ForEachPartyMember(world, [&](int, CharacterRecord& c) { LevelFromExperience(world, c); });
  ForEachPartyMember(world, [&](int id, CharacterRecord&) { RunLearningPass(world, id, LearnInto::kListEnd); });
  ForEachPartyMember(world, [&](int, CharacterRecord& c) { DeriveLevelValues(c); });
  CapItemQuantities(world);
  for (CharacterRecord& c : world.characters) {
    c.exp = std::min(c.exp, kMaxExperience);
    c.expToNext = std::max(c.expToNext, 0);
  }
}
