/*
 * Turns party positions, list cursors and effect codes into answers the menu pages can act on,
 * without changing the world. A position goes through MemberAt, which gives -1 when it holds no
 * valid character; Present adds the absence flag, and the cursor, casting and equipment tests
 * build on Present. The entry lookups answer 0 instead of -1, so their result can index a table
 * directly, and callers treat 0 as nothing there.
 */
#include "menu/field_menu.h"

#include "world/map_scene_entity.h"

int FieldMenuParty::MemberAt(int position) const {
  const SceneState& scene = world_.scene;
  if (position < 0 || position >= kPartySize || position >= scene.partyCount) return -1;
  const int id = scene.partyMembers[position];
  return id >= 0 && id < kCharacterCount ? id : -1;
}

bool FieldMenuParty::Present(int position) const {
  const int id = MemberAt(position);
  return id >= 0 && world_.scene.absent[id] == 0;
}

int FieldMenuParty::DefaultPosition() const {
  for (int p = 0; p < kPartySize; ++p) {
    if (Present(p)) return p;
  }
  return -1;
}

// Adding kPartySize before the second remainder keeps a backward step from going negative: in a
// party of 4, position 0 with direction -1 gives 3. The last step lands on the start again, and
// with nobody present the position comes back unchanged.
int FieldMenuParty::NextPresent(int position, int direction) const {
  for (int step = 1; step <= kPartySize; ++step) {
    const int p = ((position + direction * step) % kPartySize + kPartySize) % kPartySize;
    if (Present(p)) return p;
  }
  return position;
}

bool FieldMenuParty::CanCast(int position) const {
  if (!Present(position)) return false;
  const CharacterRecord& c = world_.characters[MemberAt(position)];
  return c.hp >= 1 && c.stone == 0 && c.silence == 0;
}

// HP is not asked for, so a member at 0 HP who could not cast can still change equipment.
bool FieldMenuParty::CanChangeEquipment(int position) const {
  return Present(position) && world_.characters[MemberAt(position)].stone == 0;
}

// Scroll counts entries, not rows: with two columns, row 3, column 1 and scroll 4 give entry 11.
// The result is unchecked; ItemIdAt and SpellIdAt do the bounds.
int ItemEntryIndex(int row, int column, int scroll) { return row * kListColumns + scroll + column; }

int ItemIdAt(const MapSceneEntity& world, int entry) {
  if (entry < 0 || entry >= world.inventoryCount || entry >= kTableCapacity) return 0;
  const int id = world.inventory[entry].itemId;
  return id >= 0 && id < kTableCapacity ? id : 0;
}

// The character is checked first because it selects both the count and the list that bound the
// entry.
int SpellIdAt(const MapSceneEntity& world, int character, int entry) {
  if (character < 0 || character >= kCharacterCount) return 0;
  if (entry < 0 || entry >= world.learnedMagicCount[character] || entry >= kTableCapacity) return 0;
  const int id = world.learnedMagic[character][entry].magicId;
  return id >= 0 && id < kTableCapacity ? id : 0;
}

bool UsableInField(const ItemRecord& item) {
  // Code 3 has no field effect, so its target window never opens.
  return item.effectType == 2 || (item.effectType >= 4 && item.effectType <= 13) ||
         (item.effectType >= 19 && item.effectType <= 20);
}

// Other codes make CastFieldMenuSpell stop before it reads a target or spends the press.
bool CastInField(const MagicRecord& spell) {
  return (spell.effectType >= 1 && spell.effectType <= 12) ||
         (spell.effectType >= 26 && spell.effectType <= 27);
}
