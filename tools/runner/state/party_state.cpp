// party (in party order), inventory ([itemId, quantity] in slot order), flags (set ones).
#include "game/game.h"
#include "tools/runner/state_json.h"
#include "world/map_scene_entity.h"

namespace {

json::Object Status(const CharacterRecord& c) {
  return json::Object()
      .Add("poison", c.poison)
      .Add("paralysis", c.paralysis)
      .Add("sleep", c.sleep)
      .Add("confusion", c.confusion)
      .Add("stone", c.stone)
      .Add("silence", c.silence)
      .Add("down", c.down);
}

void WritePartyState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const SceneState& scene = world.scene;
  json::Array party;
  for (int i = 0; i < kPartySize; ++i) {
    // The slot holds a character id, and both absent and characters are indexed by that id, not by
    // the slot.
    const int id = scene.partyMembers[i];
    json::Object member;
    member.Add("id", id);
    // A slot with an id out of range still adds an object holding just the id, so the list has
    // kPartySize entries and its index is the party slot.
    if (id >= 0 && id < kCharacterCount) {
      const CharacterRecord& c = world.characters[id];
      member.Add("present", scene.absent[id] == 0)
          .Add("level", c.level)
          .Add("hp", c.hp)
          .Add("maxHp", c.maxHp)
          .Add("en", c.en)
          .Add("maxEn", c.maxEn)
          .Add("mp", c.mp)
          .Add("maxMp", c.maxMp)
          .Add("exp", c.exp)
          .Add("status", Status(c))
          .Add("backRow", c.backRow)
          .Add("weapon", c.weapon)
          .Add("attack", c.attack);
    }
    party.Add(member);
  }
  state.Add("party", party);

  json::Array inventory;
  // Clamped to 0 through kTableCapacity so the loop stays within the table: a count of -1 lists
  // nothing.
  const int count = world.inventoryCount < 0 ? 0 : (world.inventoryCount > kTableCapacity ? kTableCapacity : world.inventoryCount);
  for (int slot = 0; slot < count; ++slot) {
    // Empty slots are left out, so a position in the list is not a slot number: items 5, 0, 7 give
    // two entries, with 7 at index 1.
    if (world.inventory[slot].itemId == 0) continue;
    inventory.Add(json::Array().Add(world.inventory[slot].itemId).Add(world.inventoryQuantity[slot]));
  }
  state.Add("inventory", inventory);

  json::Array flags;
  for (int f = 0; f < kEventFlagCount; ++f) {
    // The flag's number is written, not its value: with flags 3 and 10 set the list is [3, 10].
    if (scene.eventFlags[f] != 0) flags.Add(f);
  }
  state.Add("flags", flags);
}

const bool kRegistered = RegisterStateGroup(20, "party", &WritePartyState);

}  // namespace
