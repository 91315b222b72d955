#include "tools/story_pilot/story_route.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/story_pilot/field_actions.h"
#include "tools/story_pilot/menu_actions.h"
#include "world/game_state.h"
#include "world/menu_state.h"
#include "world/story_numbers.h"

namespace pilot {

namespace {

using namespace story;

// Talks to the keeper of shop `row`, buys one of each item and leaves. The items must all be
// in its stock and the purse must hold their prices.
void Buy(Pilot& pilot, int row, const std::vector<int>& items, bool tens = false) {
  const Shop& shop = kShops[row];
  Travel(pilot, shop.map);
  TalkTo(pilot, shop.object);
  MenuState& menu = pilot.menu();
  pilot.Until([&] { return menu.shopWindow == WIN_ACTIVE; }, 600, "the shop's window");
  pilot.Idle(8);
  pilot.Tap(platform::kVkZ, 18);  // buy
  if (tens) pilot.Tap(platform::kVkRight, 10);
  pilot.Tap(platform::kVkZ, 18);  // one, or ten for the price of nine
  for (int item : items) {
    int entry = -1;
    for (int e = 0; e < kShopStockSize; ++e) {
      if (shop.stock[e] == item) entry = e;
    }
    if (entry < 0) throw Stuck("shop " + std::to_string(row) + " does not sell item " + std::to_string(item));
    for (int i = 0; i < 40 && menu.targetRow + pilot.scene().listScroll != entry; ++i) {
      pilot.Tap(menu.targetRow + pilot.scene().listScroll > entry ? platform::kVkUp : platform::kVkDown, 4);
    }
    pilot.Idle(8);
    const int gold = pilot.scene().gold;
    pilot.Tap(platform::kVkZ, 14);      // the item
    pilot.Tap(platform::kVkRight, 10);  // yes
    pilot.Tap(platform::kVkZ, 24);
    if (pilot.scene().gold >= gold) throw Stuck("item " + std::to_string(item) + " was not bought");
    pilot.Mark("bought item " + std::to_string(item) + " for " + std::to_string(gold - pilot.scene().gold) + " gold");
  }
  // Out of the list, the quantity and the shop; the farewell.
  for (int i = 0; i < 8 && pilot.scene().shopOpen != 0; ++i) pilot.Tap(platform::kVkX, 16);
  WaitToWalk(pilot, "the shop's farewell");
}

// Each member present puts on the strongest unit of the inventory he may wear in each slot,
// where it is stronger than what he has on.
void EquipTheBest(Pilot& pilot) {
  MapSceneEntity& world = pilot.world();
  std::vector<std::pair<int, int>> refused;  // member, item
  for (int position = 0; position < kPartySize; ++position) {
    const int id = pilot.scene().partyMembers[position];
    if (id < 0 || id >= kCharacterCount || pilot.scene().absent[id] != 0) continue;
    for (int slot = 0; slot < 5; ++slot) {
      const CharacterRecord& member = world.characters[id];
      const int worn = slot == 0 ? member.weapon : member.armour[slot - 1];
      int best = 0, bestPower = worn > 0 ? world.items[worn].power : 0;
      for (int e = 0; e < world.inventoryCount; ++e) {
        const int item = world.inventory[e].itemId;
        if (item <= 0 || item >= kTableCapacity || world.inventoryQuantity[e] < 1) continue;
        const ItemRecord& record = world.items[item];
        if (record.effectType != 14 + slot || record.cannotEquip[id] != 0 || record.power <= bestPower) continue;
        if (std::find(refused.begin(), refused.end(), std::pair{id, item}) != refused.end()) continue;
        best = item;
        bestPower = record.power;
      }
      if (best != 0 && !Equip(pilot, position, slot, best)) {
        refused.push_back({id, best});
        --slot;  // the next best
      }
    }
  }
}

// Whether a member of the party is down or below 70% of his hit points: time to rest.
bool Hurt(Pilot& pilot) {
  for (const CharacterRecord* c : PresentMembers(pilot)) {
    if (c->hp * 10 < c->maxHp * 7) return true;
  }
  return false;
}

constexpr int kTent = 19;  // rests the whole party on the field
constexpr int kTenTentsPrice = 9 * 250;
constexpr int kItemShopRow = 4;
// The saves written before the two guardians.
constexpr int kGuardianSlot = 2;
constexpr int kDemonKingSlot = 3;

int Count(Pilot& pilot, int item) {
  int count = 0;
  for (int e = 0; e < pilot.world().inventoryCount; ++e) {
    if (pilot.world().inventory[e].itemId == item) count += pilot.world().inventoryQuantity[e];
  }
  return count;
}

// Tents for the way when few are left and the purse holds ten.
void Restock(Pilot& pilot) {
  if (Count(pilot, kTent) < 5 && pilot.scene().gold >= kTenTentsPrice + 500) Buy(pilot, kItemShopRow, {kTent}, true);
}

// A night at the inn, and tents for the way when the purse holds them; back on the map the
// party was on.
void StayAtTheInn(Pilot& pilot) {
  const int back = pilot.scene().currentMap;
  Travel(pilot, kInnMap);
  const int gold = pilot.scene().gold;
  TalkTo(pilot, kInnObject, 1);
  WaitToWalk(pilot, "the morning at the inn");
  if (pilot.scene().gold != gold - kInnPrice) throw Stuck("the inn took no money");
  pilot.Mark("a night at the inn");
  Restock(pilot);
  Travel(pilot, back);
}

// A tent where the party has one, else a night at the inn.
void Heal(Pilot& pilot) {
  if (!Hurt(pilot)) return;
  if (Count(pilot, kTent) > 0) {
    UseItem(pilot, kTent);
  } else {
    StayAtTheInn(pilot);
  }
}

// Stocked and rested before the way to a map of stronger monsters, and rested after it.
void Venture(Pilot& pilot, int map) {
  Restock(pilot);
  Heal(pilot);
  Travel(pilot, map);
  Heal(pilot);
}

int LowestLevel(Pilot& pilot) {
  int lowest = 1000;
  for (const CharacterRecord* c : PresentMembers(pilot)) lowest = std::min(lowest, c->level);
  return lowest;
}

// Fights the random battles of `map` until every member present has reached `level`,
// resting (a tent, or a night at the inn) whenever somebody is hurt.
void Grind(Pilot& pilot, int map, int level) {
  while (LowestLevel(pilot) < level) {
    Travel(pilot, map);
    Heal(pilot);
    Roam(pilot, [&] { return Hurt(pilot) || LowestLevel(pilot) >= level; },
         "levels on map " + std::to_string(map));
  }
  pilot.Mark("the party has reached level " + std::to_string(level) + " on map " + std::to_string(map));
}

// Challenges a guardian until it is beaten. A guardian that gets away is not beaten, and the
// talk after its battle sends the game back to the title: the party goes on from `slot`,
// saved before the challenge, and challenges it again.
void Beat(Pilot& pilot, int guardian, int beatenFlag, int slot, const std::string& who) {
  constexpr int kTries = 5;
  for (int tries = 1;; ++tries) {
    TalkTo(pilot, guardian, 1);
    WaitToWalk(pilot, who + "'s end", 3000, [&] { return pilot.scene().gameState == GS_TITLE; });
    if (pilot.scene().eventFlags[beatenFlag] == 1) break;
    if (pilot.scene().gameState != GS_TITLE || tries == kTries) throw Stuck(who + " was not beaten");
    pilot.Mark(who + " got away");
    ContinueFrom(pilot, slot);
  }
  pilot.Mark(who + " is beaten");
}

}  // namespace

void PlayTheStory(Pilot& pilot) {
  pilot.afterBattle = [](Pilot& p) {
    if (Hurt(p) && Count(p, kTent) > 0) UseItem(p, kTent);
  };
  StartNewGame(pilot);
  TalkTo(pilot, town::kMan);
  pilot.Mark("talked to the man in the town");
  Buy(pilot, 0, {22, 32});  // a steel sword and a steel axe
  Buy(pilot, kItemShopRow, {1});
  EquipTheBest(pilot);
  Grind(pilot, map::kFields, 6);

  Venture(pilot, map::kCaveMouth);
  TalkTo(pilot, cave_mouth::kFirstChest);
  TalkTo(pilot, cave_mouth::kSecondChest);
  EquipTheBest(pilot);
  Buy(pilot, kItemShopRow, {kTent}, true);
  Grind(pilot, map::kCaveMouth, 9);

  Venture(pilot, map::kCaveMiddle);
  TalkTo(pilot, cave_middle::kSena, 0);  // not yet: she asks again
  WaitToWalk(pilot, "Sena's question");
  TalkTo(pilot, cave_middle::kSena, 1);
  WaitToWalk(pilot, "Sena and Riku joining");
  if (pilot.scene().eventFlags[flag::kAlliesJoined] != 1) throw Stuck("the allies did not join");
  pilot.Mark("the party is five");
  TalkTo(pilot, cave_middle::kFirstChest);
  TalkTo(pilot, cave_middle::kSecondChest);
  EquipTheBest(pilot);
  Grind(pilot, map::kCaveMouth, 9);
  Grind(pilot, map::kCaveMiddle, 16);

  Venture(pilot, map::kCaveDepths);
  TalkTo(pilot, cave_depths::kFirstChest);
  TalkTo(pilot, cave_depths::kSecondChest);
  Buy(pilot, kItemShopRow, {kTent, kTent}, true);
  Grind(pilot, map::kCaveDepths, 17);
  Buy(pilot, 1, {26, 36, 46, 56, 66});
  Buy(pilot, kItemShopRow, {kTent, kTent}, true);
  EquipTheBest(pilot);
  Venture(pilot, map::kGuardianHall);
  TalkTo(pilot, guardian_hall::kFirstChest);
  TalkTo(pilot, guardian_hall::kSecondChest);
  SaveInto(pilot, kGuardianSlot);
  Beat(pilot, guardian_hall::kStoneGuardian, flag::kStoneGuardianBeaten, kGuardianSlot, "the stone guardian");
  EquipTheBest(pilot);

  Venture(pilot, map::kRuinsGate);
  TalkTo(pilot, ruins_gate::kFirstChest);
  TalkTo(pilot, ruins_gate::kSecondChest);
  Grind(pilot, map::kRuinsGate, 18);
  Venture(pilot, map::kRuinsHalls);
  TalkTo(pilot, ruins_halls::kFirstChest);
  TalkTo(pilot, ruins_halls::kSecondChest);
  Venture(pilot, map::kThroneHall);
  TalkTo(pilot, throne_hall::kFirstChest);
  TalkTo(pilot, throne_hall::kSecondChest);
  TalkTo(pilot, throne_hall::kThirdChest);
  EquipTheBest(pilot);
  Heal(pilot);

  // Saved before the last battle, back to the title, and on again from the save.
  SaveInto(pilot, kDemonKingSlot);
  ReturnToTitle(pilot);
  ContinueFrom(pilot, kDemonKingSlot);
  Beat(pilot, throne_hall::kDemonKing, flag::kDemonKingBeaten, kDemonKingSlot, "the demon king");

  Travel(pilot, map::kTown);
  TalkTo(pilot, town::kElder);
  pilot.Until([&] { return pilot.scene().gameState == GS_GAME_OVER; }, 1200, "the game over");
  pilot.Mark("the elder's thanks end the game");
  pilot.Idle(120);
}

}  // namespace pilot
