/*
 * Turns level, growth and equipment into a character's stored values and teaches the magic its
 * level has reached. The level values must come first, because attack and defence are built on the
 * scaledGrowth they leave in the record. Learning resumes at learnPos and writes to both the
 * world's learned list and the scene's new-magic fields.
 */
#include "world/data/character_stats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "world/map_scene_entity.h"

namespace {

// The values come from files; wide sums keep a strange item power from overflowing.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

int64_t PowerOf(std::span<const ItemRecord> items, int id) {
  if (id < 0 || static_cast<size_t>(id) >= items.size()) return 0;
  return items[static_cast<size_t>(id)].power;
}

}  // namespace

void DeriveLevelValues(CharacterRecord& c) {
  int64_t scaled[4];
  for (int k = 0; k < 4; ++k) {
    scaled[k] = static_cast<int64_t>(c.level) * c.growth[k];
    c.scaledGrowth[k] = ClampToInt(scaled[k]);
  }
  // Uses the unclamped 64-bit products, so the factor 4 cannot overflow. Level 10 with defence
  // growth 25 gives 250, hence 1000 hit points and 62 EN, the remainder being dropped.
  c.maxHp = ClampToInt(4 * scaled[GROWTH_DEFENCE]);
  c.maxEn = ClampToInt(scaled[GROWTH_DEFENCE] / 4);
  c.maxMp = ClampToInt(scaled[GROWTH_MAGIC] / 4);
}

void DeriveAttackAndDefence(CharacterRecord& c, std::span<const ItemRecord> items) {
  c.attack = ClampToInt(static_cast<int64_t>(c.scaledGrowth[GROWTH_ATTACK]) + PowerOf(items, c.weapon));
  int64_t defence = c.scaledGrowth[GROWTH_DEFENCE];
  for (int a : c.armour) defence += PowerOf(items, a);
  c.defence = ClampToInt(defence);
}

void DeriveCharacterValues(CharacterRecord& c, std::span<const ItemRecord> items) {
  DeriveLevelValues(c);
  DeriveAttackAndDefence(c, items);
  c.magicAttack = c.scaledGrowth[GROWTH_MAGIC];
  c.magicDefence = c.scaledGrowth[GROWTH_MAGIC];
}

int ExpToNextLevel(const MapSceneEntity& world, const CharacterRecord& c) {
  if (c.level >= kMaxLevel) return 0;
  const int next = std::max(c.level, 0) + 1;
  // expTotal holds running totals, so the experience already earned is subtracted; exp beyond that
  // total gives a negative result.
  return ClampToInt(static_cast<int64_t>(world.expTotal[next]) - c.exp);
}

void RunLearningPass(MapSceneEntity& world, int c, LearnInto into) {
  if (c < 0 || c >= kCharacterCount) return;
  CharacterRecord& character = world.characters[c];
  int p = character.learnPos;
  const int b = character.learnBase;
  if (p < 0 || b < 0 || p + b >= kLearnListLength) return;
  SceneState& scene = world.scene;
  int& count = world.learnedMagicCount[c];
  scene.newMagicStart[c] = p;
  int j = 0;
  // The list ends at an entry with magic 0; the position never runs past the list, nor the
  // written entry past the 120 entries a save keeps.
  while (p < kLearnListLength && character.level >= character.learnLevel[p] && character.learnMagic[p] != 0) {
    // With p 3 and learnBase 10 the magic lands in entry 13; in list-end mode it lands in entry
    // count instead.
    const int entry = into == LearnInto::kListEnd ? count : p + b;
    if (entry < 0 || entry >= kSavedMagicEntries) break;
    world.learnedMagic[c][entry].magicId = character.learnMagic[p];
    scene.newMagicIds[c][j] = character.learnMagic[p];
    if (count < kSavedMagicEntries) ++count;
    scene.newMagicFlag[c] = 1;
    ++scene.newMagicCount[c];
    ++p;
    ++j;
  }
  // After a stop at a full list this still points at the unlearned magic, so a later pass tries it
  // again.
  character.learnPos = p;
}
