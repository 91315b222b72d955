// The story's numbers, named once: the maps, the objects the story events act on, the story
// flags, the talks they show, the boss troops, and the tables of warps, page switches, talks,
// chests, shops and boss battles. The data maker places its objects and writes its talks by
// these names, its validator checks the data against them, and the story events act on them.
// Header only and without includes, so the data maker can use it too.
#pragma once

namespace story {

// A run of object numbers, both ends included (an exit several cells wide, a pair of guards).
struct ObjectRange {
  int first, last;
  constexpr int Count() const { return last - first + 1; }
  constexpr bool Holds(int object) const { return object >= first && object <= last; }
};
constexpr ObjectRange One(int object) { return {object, object}; }

// --- maps ------------------------------------------------------------------------------------

namespace map {
inline constexpr int kFields = 900;        // the grassland between the town, the forest and the pass
inline constexpr int kTown = 901;          // Tesvi, where a new game starts
inline constexpr int kInn = 902;
inline constexpr int kInnUpstairs = 903;
inline constexpr int kShops = 904;         // the weapon and the armour shop
inline constexpr int kHouse = 905;
inline constexpr int kForest = 906;
inline constexpr int kItemShop = 907;
inline constexpr int kCaveMouth = 910;     // the caves up to the stone guardian
inline constexpr int kCaveMiddle = 911;    // where the two allies wait
inline constexpr int kCaveDepths = 912;
inline constexpr int kGuardianHall = 913;  // the stone guardian's hall
inline constexpr int kRuinsGate = 914;     // the ruins up to the demon king
inline constexpr int kRuinsHalls = 915;
inline constexpr int kThroneHall = 916;    // the demon king's throne hall
inline constexpr int kPass = 917;          // the mountain pass to the ruins

inline constexpr int kAll[] = {kFields,    kTown,        kInn,        kInnUpstairs,   kShops,     kHouse,
                               kForest,    kItemShop,    kCaveMouth,  kCaveMiddle,    kCaveDepths, kGuardianHall,
                               kRuinsGate, kRuinsHalls,  kThroneHall, kPass};
}  // namespace map

// A new game begins in the town, south of the main street.
inline constexpr int kNewGameMap = map::kTown;
inline constexpr int kNewGameX = 2208, kNewGameY = 2736;  // pixels (cell 46, 57)

// --- the objects of each map -----------------------------------------------------------------
// Exits are walked onto, doors pressed into; both take the player to the map they are named after.

namespace fields {
inline constexpr ObjectRange kToForest{32, 34};
inline constexpr ObjectRange kToTown{38, 42};
inline constexpr ObjectRange kToPass{43, 44};
}  // namespace fields

namespace town {
inline constexpr int kMan = 1, kWoman = 2, kOldMan = 3, kChild = 4;
inline constexpr ObjectRange kGateGuards{5, 6};  // keep the elder's hall closed until the guardian falls
inline constexpr int kLeftGateGuard = 5, kRightGateGuard = 6;
inline constexpr ObjectRange kHallGuards{7, 8};  // stand in the hall once the guardian has fallen
inline constexpr int kElder = 9;                 // in his hall once the guardian has fallen
inline constexpr int kInnDoor = 37, kHouseDoor = 38, kShopsDoor = 39, kItemShopDoor = 50;
inline constexpr ObjectRange kSouthGate{40, 44};  // out to the fields
}  // namespace town

namespace inn {
inline constexpr int kInnkeeper = 32;
inline constexpr int kToTown = 37;  // the door mat
inline constexpr int kStairsUp = 38;
}  // namespace inn

namespace inn_upstairs {
inline constexpr int kStairsDown = 46;
}  // namespace inn_upstairs

namespace shops {
// The cat, the dog and the bard arrive with the new stock, and so do the two keepers who sell it.
inline constexpr int kCat = 3, kDog = 4, kBard = 5;
inline constexpr int kWeaponKeeper = 32, kArmourKeeper = 33;
inline constexpr int kToTown = 34;
inline constexpr int kNewWeaponKeeper = 35, kNewArmourKeeper = 36;
inline constexpr ObjectRange kNewKeepers{35, 36};
}  // namespace shops

namespace house {
inline constexpr int kOldMan = 2, kWoman = 3, kChild = 4, kMan = 32;
inline constexpr int kToTown = 43;
}  // namespace house

namespace forest {
inline constexpr ObjectRange kToFields{32, 34};
inline constexpr ObjectRange kToCave{35, 37};  // the cave's dark mouth
}  // namespace forest

namespace item_shop {
inline constexpr int kShopkeeper = 32;
inline constexpr int kToTown = 33;
}  // namespace item_shop

namespace cave_mouth {
inline constexpr ObjectRange kToForest{32, 34};
inline constexpr int kToCaveMiddle = 35;
inline constexpr int kFirstChest = 36, kSecondChest = 37;
}  // namespace cave_mouth

namespace cave_middle {
// Sena asks to join; Riku, beside her, joins with her.
inline constexpr int kSena = 1, kRiku = 2;
inline constexpr ObjectRange kAllies{1, 2};
inline constexpr int kToCaveMouth = 32, kToCaveDepths = 33;
inline constexpr int kFirstChest = 34, kSecondChest = 35;
}  // namespace cave_middle

namespace cave_depths {
inline constexpr int kToCaveMiddle = 32, kToGuardianHall = 33;
inline constexpr int kFirstChest = 34, kSecondChest = 35;
}  // namespace cave_depths

namespace guardian_hall {
inline constexpr int kStoneGuardian = 1;
inline constexpr int kToCaveDepths = 32;
inline constexpr int kFirstChest = 33, kSecondChest = 34;
}  // namespace guardian_hall

namespace ruins_gate {
inline constexpr int kToPass = 32, kToRuinsHalls = 33;
inline constexpr int kFirstChest = 34, kSecondChest = 35;
}  // namespace ruins_gate

namespace ruins_halls {
inline constexpr int kToRuinsGate = 32, kToThroneHall = 33;
inline constexpr int kFirstChest = 34, kSecondChest = 35;
}  // namespace ruins_halls

namespace throne_hall {
inline constexpr int kDemonKing = 1;
inline constexpr int kLeftImp = 2, kRightImp = 3;  // vanish with the demon king
inline constexpr ObjectRange kDemonKingAndImps{1, 3};
inline constexpr int kToRuinsHalls = 32;
inline constexpr int kFirstChest = 34, kSecondChest = 35, kThirdChest = 36;
}  // namespace throne_hall

namespace pass {
inline constexpr ObjectRange kToFields{32, 33};
inline constexpr int kToRuinsGate = 34;
}  // namespace pass

// --- story flags (eventFlags; saved) ----------------------------------------------------------

namespace flag {
inline constexpr int kStoneGuardianBeaten = 19;
inline constexpr int kDemonKingBeaten = 20;
inline constexpr int kAlliesJoined = 22;
inline constexpr int kFirstChestOpened = 94, kLastChestOpened = 108;  // one per chest, see kChests
}  // namespace flag

// --- talks (rows of the talk texts) -----------------------------------------------------------
// A talk of two pages also takes the next number.

namespace talk {
inline constexpr int kInnWelcome = 1;  // asks whether the party stays the night
inline constexpr int kWeaponShopGreeting = 2, kArmourShopGreeting = 3, kShopFarewell = 4, kItemShopGreeting = 5;
inline constexpr int kInnGoodNight = 7, kInnComeAgain = 8, kInnNotEnoughGold = 9;
inline constexpr int kTownOldMan = 18, kTownMan = 19, kTownChild = 22, kTownWoman = 29;
inline constexpr int kHouseChild = 23, kHouseWoman = 24 /* two pages */, kHouseOldMan = 26, kHouseMan = 27;
inline constexpr int kLeftGateGuard = 57, kRightGateGuard = 58;
inline constexpr int kHallGuards = 80;
inline constexpr int kElderThanks = 81;  // the closing talk
inline constexpr int kRiku = 91;
inline constexpr int kSenaAsksToJoin = 92 /* two pages */, kSenaJoins = 94, kSenaStaysBehind = 95;
inline constexpr int kBard = 97;
inline constexpr int kStoneGuardianChallenge = 76, kStoneGuardianBeaten = 77, kStoneGuardianWins = 82;
inline constexpr int kDemonKingChallenge = 98, kDemonKingBeaten = 99, kDemonKingWins = 100;
// The chests' talks are in kChests.
}  // namespace talk

// --- boss troops and the items the story hands out --------------------------------------------

namespace troop {
inline constexpr int kStoneGuardian = 80;
inline constexpr int kDemonKing = 81;
}  // namespace troop

namespace item {
inline constexpr int kRoyalCrest = 147;  // the stone guardian's gift, shown to the elder
}  // namespace item

// Field sprites the page switches give (the data maker's sheets draw them).
namespace sprite {
inline constexpr int kInvisible = 1;
inline constexpr int kElder = 15, kCat = 64, kDog = 67, kBard = 74, kGuard = 86, kShopkeeper = 128;
}  // namespace sprite

// --- the tables of the story events -----------------------------------------------------------

// A story flag that must hold a value; kAlways for none.
struct FlagIs {
  int flag, value;
  constexpr bool Always() const { return flag < 0; }
};
inline constexpr FlagIs kAlways{-1, 0};

// Page switches: applied every frame on their map, they rewrite the in-force page of the objects;
// a field given as kUnchanged keeps its value. (Every opened chest is also shown open, animKind 1.)
inline constexpr int kUnchanged = -1;
struct PageSwitch {
  int map;
  FlagIs when;
  ObjectRange objects;
  int sprite, noShadow, talkable, trigger, npcMode, npcFacing;
};
inline constexpr PageSwitch kPageSwitches[] = {
    {map::kTown, {flag::kStoneGuardianBeaten, 1}, town::kGateGuards, sprite::kInvisible, 0, 0, 1, kUnchanged, kUnchanged},
    {map::kTown, {flag::kStoneGuardianBeaten, 1}, town::kHallGuards, sprite::kGuard, 0, 1, 0, 0, kUnchanged},
    {map::kTown, {flag::kStoneGuardianBeaten, 1}, One(town::kElder), sprite::kElder, 0, 1, 0, 0, kUnchanged},
    {map::kTown, {flag::kStoneGuardianBeaten, 0}, town::kGateGuards, sprite::kGuard, 0, 1, 0, 0, kUnchanged},
    {map::kTown, {flag::kStoneGuardianBeaten, 0}, {town::kHallGuards.first, town::kElder}, sprite::kInvisible, 1, 0, 1, 0, kUnchanged},
    {map::kThroneHall, {flag::kDemonKingBeaten, 1}, throne_hall::kDemonKingAndImps, sprite::kInvisible, 1, 0, 1, 0, kUnchanged},
    {map::kCaveMiddle, {flag::kAlliesJoined, 1}, cave_middle::kAllies, sprite::kInvisible, 1, 0, 1, kUnchanged, kUnchanged},
    {map::kShops, {flag::kAlliesJoined, 1}, One(shops::kCat), sprite::kCat, 0, 0, 1, 0, kUnchanged},
    {map::kShops, {flag::kAlliesJoined, 1}, One(shops::kDog), sprite::kDog, 0, 0, 1, 0, kUnchanged},
    {map::kShops, {flag::kAlliesJoined, 1}, One(shops::kBard), sprite::kBard, 0, 1, 0, 1, kUnchanged},
    {map::kShops, {flag::kAlliesJoined, 1}, shops::kNewKeepers, sprite::kShopkeeper, 1, 1, 0, 0, 0},
    {map::kShops, {flag::kAlliesJoined, 0}, {shops::kCat, shops::kDog}, sprite::kInvisible, 1, 0, 0, 0, kUnchanged},
    {map::kShops, {flag::kAlliesJoined, 0}, One(shops::kBard), sprite::kInvisible, 1, 0, 1, 0, kUnchanged},
    {map::kShops, {flag::kAlliesJoined, 0}, shops::kNewKeepers, sprite::kInvisible, 1, 0, 0, 0, kUnchanged},
};

// Warps: touching an object of the range on the map takes the player to the target map, at
// (x, y) in pixels.
enum class WarpKind { kTouch, kDoor };
struct Warp {
  int map;
  ObjectRange touched;
  WarpKind kind;
  int target, x, y;
  bool setsPreviousMap = false;  // previousMap becomes the target too
  bool facesDown = false;        // the player arrives facing down
};
inline constexpr Warp kWarps[] = {
    {map::kFields, fields::kToTown, WarpKind::kTouch, map::kTown, 2208, 2928},
    {map::kFields, fields::kToForest, WarpKind::kTouch, map::kForest, 1056, 2160},
    {map::kFields, fields::kToPass, WarpKind::kTouch, map::kPass, 2112, 960},
    {map::kTown, town::kSouthGate, WarpKind::kTouch, map::kFields, 1056, 96, true},
    {map::kTown, One(town::kShopsDoor), WarpKind::kDoor, map::kShops, 912, 1248},
    {map::kTown, One(town::kInnDoor), WarpKind::kDoor, map::kInn, 1296, 1536},
    {map::kTown, One(town::kItemShopDoor), WarpKind::kDoor, map::kItemShop, 528, 1248},
    {map::kTown, One(town::kHouseDoor), WarpKind::kDoor, map::kHouse, 1632, 1248},
    {map::kInn, One(inn::kToTown), WarpKind::kTouch, map::kTown, 1440, 1536},
    {map::kInn, One(inn::kStairsUp), WarpKind::kTouch, map::kInnUpstairs, 1728, 720},
    {map::kInnUpstairs, One(inn_upstairs::kStairsDown), WarpKind::kTouch, map::kInn, 1728, 864},
    {map::kShops, One(shops::kToTown), WarpKind::kTouch, map::kTown, 2976, 1872},
    {map::kHouse, One(house::kToTown), WarpKind::kTouch, map::kTown, 3408, 1104},
    {map::kForest, forest::kToFields, WarpKind::kTouch, map::kFields, 3744, 96},
    {map::kForest, forest::kToCave, WarpKind::kTouch, map::kCaveMouth, 1488, 3120},
    {map::kItemShop, One(item_shop::kToTown), WarpKind::kTouch, map::kTown, 960, 2352},
    {map::kCaveMouth, cave_mouth::kToForest, WarpKind::kTouch, map::kForest, 1056, 240},
    {map::kCaveMouth, One(cave_mouth::kToCaveMiddle), WarpKind::kTouch, map::kCaveMiddle, 384, 576},
    {map::kCaveMiddle, One(cave_middle::kToCaveMouth), WarpKind::kTouch, map::kCaveMouth, 384, 864},
    {map::kCaveMiddle, One(cave_middle::kToCaveDepths), WarpKind::kTouch, map::kCaveDepths, 2880, 2544},
    {map::kCaveDepths, One(cave_depths::kToCaveMiddle), WarpKind::kTouch, map::kCaveMiddle, 2640, 2160},
    {map::kCaveDepths, One(cave_depths::kToGuardianHall), WarpKind::kTouch, map::kGuardianHall, 2880, 2544},
    {map::kGuardianHall, One(guardian_hall::kToCaveDepths), WarpKind::kTouch, map::kCaveDepths, 912, 1344},
    {map::kRuinsGate, One(ruins_gate::kToPass), WarpKind::kTouch, map::kPass, 1104, 624, false, true},
    {map::kRuinsGate, One(ruins_gate::kToRuinsHalls), WarpKind::kTouch, map::kRuinsHalls, 2880, 2448},
    {map::kRuinsHalls, One(ruins_halls::kToRuinsGate), WarpKind::kTouch, map::kRuinsGate, 2880, 2592},
    {map::kRuinsHalls, One(ruins_halls::kToThroneHall), WarpKind::kTouch, map::kThroneHall, 816, 2448},
    {map::kThroneHall, One(throne_hall::kToRuinsHalls), WarpKind::kTouch, map::kRuinsHalls, 816, 1104},
    {map::kPass, pass::kToFields, WarpKind::kTouch, map::kFields, 96, 960},
    {map::kPass, One(pass::kToRuinsGate), WarpKind::kTouch, map::kRuinsGate, 96, 384, false, true},
};

// Talks: the object on the map says the text while the flag condition holds. The closing talk
// closes by itself and ends the game; the question that completes the party asks with yes and
// no: yes (talk::kSenaJoins) makes every party member present and sets flag::kAlliesJoined, no
// (talk::kSenaStaysBehind) lets it be asked again.
enum class TalkKind { kPlain, kClosing, kJoinQuestion };
struct Talk {
  int map;
  ObjectRange objects;
  FlagIs when;
  int text;
  int pages = 1;
  TalkKind kind = TalkKind::kPlain;
};
inline constexpr Talk kTalks[] = {
    {map::kTown, One(town::kMan), kAlways, talk::kTownMan},
    {map::kTown, One(town::kWoman), kAlways, talk::kTownWoman},
    {map::kTown, One(town::kOldMan), kAlways, talk::kTownOldMan},
    {map::kTown, One(town::kChild), kAlways, talk::kTownChild},
    {map::kTown, One(town::kLeftGateGuard), kAlways, talk::kLeftGateGuard},
    {map::kTown, One(town::kRightGateGuard), kAlways, talk::kRightGateGuard},
    {map::kTown, town::kHallGuards, {flag::kStoneGuardianBeaten, 1}, talk::kHallGuards},
    {map::kTown, One(town::kElder), {flag::kStoneGuardianBeaten, 1}, talk::kElderThanks, 1, TalkKind::kClosing},
    {map::kShops, One(shops::kBard), {flag::kAlliesJoined, 1}, talk::kBard},
    {map::kHouse, One(house::kOldMan), kAlways, talk::kHouseOldMan},
    {map::kHouse, One(house::kWoman), kAlways, talk::kHouseWoman, 2},
    {map::kHouse, One(house::kChild), kAlways, talk::kHouseChild},
    {map::kHouse, One(house::kMan), kAlways, talk::kHouseMan},
    {map::kCaveMiddle, One(cave_middle::kRiku), {flag::kAlliesJoined, 0}, talk::kRiku},
    {map::kCaveMiddle, One(cave_middle::kSena), {flag::kAlliesJoined, 0}, talk::kSenaAsksToJoin, 2,
     TalkKind::kJoinQuestion},
};

// The inn: one night for 15 gold.
inline constexpr int kInnMap = map::kInn, kInnObject = inn::kInnkeeper;
inline constexpr int kInnPrice = 15;

// Treasure chests: opened once (their flag), they hold an item or gold.
struct Chest {
  int map, object, flag, text, item, gold;
};
inline constexpr Chest kChests[] = {
    {map::kCaveMouth, cave_mouth::kFirstChest, 94, 70, 23, 0},
    {map::kCaveMouth, cave_mouth::kSecondChest, 95, 71, 0, 3000},
    {map::kCaveMiddle, cave_middle::kFirstChest, 96, 72, 33, 0},
    {map::kCaveMiddle, cave_middle::kSecondChest, 97, 73, 75, 0},
    {map::kCaveDepths, cave_depths::kSecondChest, 98, 75, 87, 0},
    {map::kCaveDepths, cave_depths::kFirstChest, 99, 74, 0, 20000},
    {map::kGuardianHall, guardian_hall::kFirstChest, 100, 78, 29, 0},
    {map::kGuardianHall, guardian_hall::kSecondChest, 101, 79, 69, 0},
    {map::kRuinsGate, ruins_gate::kFirstChest, 102, 83, 118, 0},
    {map::kRuinsGate, ruins_gate::kSecondChest, 103, 84, 108, 0},
    {map::kRuinsHalls, ruins_halls::kFirstChest, 104, 85, 98, 0},
    {map::kRuinsHalls, ruins_halls::kSecondChest, 105, 86, 78, 0},
    {map::kThroneHall, throne_hall::kFirstChest, 106, 87, 39, 0},
    {map::kThroneHall, throne_hall::kSecondChest, 107, 88, 49, 0},
    {map::kThroneHall, throne_hall::kThirdChest, 108, 89, 59, 0},
};

// Shops: the greeting, the shop with this stock (unused entries 0), then talk::kShopFarewell.
inline constexpr int kShopStockSize = 15;
struct Shop {
  int map, object;
  FlagIs when;
  int greeting;
  int stock[kShopStockSize];
};
inline constexpr Shop kShops[] = {
    {map::kShops, shops::kWeaponKeeper, kAlways, talk::kWeaponShopGreeting,
     {21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52, 53, 61, 62, 63}},
    {map::kShops, shops::kNewWeaponKeeper, {flag::kAlliesJoined, 1}, talk::kWeaponShopGreeting,
     {24, 25, 26, 34, 35, 36, 44, 45, 46, 54, 55, 56, 64, 65, 66}},
    {map::kShops, shops::kArmourKeeper, kAlways, talk::kArmourShopGreeting,
     {71, 72, 73, 81, 82, 83, 91, 92, 93, 101, 102, 103}},
    {map::kShops, shops::kNewArmourKeeper, {flag::kAlliesJoined, 1}, talk::kArmourShopGreeting,
     {74, 75, 76, 84, 85, 86, 94, 95, 96, 104, 105, 106}},
    {map::kItemShop, item_shop::kShopkeeper, kAlways, talk::kItemShopGreeting, {1, 2, 3, 6, 7, 8, 9, 15, 17, 19}},
};

// Boss battles: the challenge, the battle of the troop, then the won or the lost talk; a win sets
// the flag and gives the item. Battle kind 2 plays music 2, kind 3 music 3.
struct BossBattle {
  int map, object, flag, question, kind, troop, wonText, lostText, gift;
};
inline constexpr BossBattle kBossBattles[] = {
    {map::kThroneHall, throne_hall::kDemonKing, flag::kDemonKingBeaten, talk::kDemonKingChallenge, 2,
     troop::kDemonKing, talk::kDemonKingBeaten, talk::kDemonKingWins, 30},
    {map::kGuardianHall, guardian_hall::kStoneGuardian, flag::kStoneGuardianBeaten, talk::kStoneGuardianChallenge, 3,
     troop::kStoneGuardian, talk::kStoneGuardianBeaten, talk::kStoneGuardianWins, item::kRoyalCrest},
};

}  // namespace story
