// The pictures of the sample data, all drawn by code into 512 x 512 palette images (the game
// places a picture's rows at the bottom of its texture, so every picture is a full 512 rows
// tall and texel coordinates equal picture coordinates).
#pragma once

#include "tools/datamaker/image.h"
#include "tools/datamaker/palette.h"

namespace datamaker {

// --- map tiles -------------------------------------------------------------------------------
// Tile values of the shared map atlas (value = 256 x atlas row + atlas column; 0 is empty).
namespace tile {
constexpr int kGrass = 1, kFlowers = 2, kTallGrass = 3, kPath = 4, kCobble = 5, kBeach = 6,
              kWoodFloor = 7, kStoneFloor = 8, kCaveFloor = 9, kCarpet = 10, kStairsDown = 11,
              kStairsUp = 12, kBridge = 13, kRuinFloor = 14, kTileFloor = 15, kDoorMat = 16;
constexpr int kTree = 256 + 1, kBush = 256 + 2, kRock = 256 + 3, kStoneWall = 256 + 4,
              kCaveWall = 256 + 5, kHouseWall = 256 + 6, kRoofRed = 256 + 7, kRoofBlue = 256 + 8,
              kWindowWall = 256 + 9, kInnerWallTop = 256 + 10, kFence = 256 + 11, kInnerWall = 256 + 12,
              kCounter = 256 + 13, kBed = 256 + 14, kTable = 256 + 15, kShelf = 256 + 16,
              kBarrel = 256 + 17, kPot = 256 + 18, kSign = 256 + 19, kRuinWall = 256 + 20,
              kPillar = 256 + 21, kWell = 256 + 22, kCrate = 256 + 23, kTorchWall = 256 + 24,
              kVoid = 256 + 25, kCliff = 256 + 26, kRoofEdge = 256 + 27, kCaveWallTorch = 256 + 28,
              kBoulder = 256 + 29, kRubble = 256 + 30;
// Animated (layer 1): four neighbouring cells from the value on.
constexpr int kWater = 512 + 4, kLava = 512 + 8, kDeepWater = 512 + 12;
// Above the objects (layer 10).
constexpr int kTreeTop = 768 + 1, kRoofOverhang = 768 + 2;
}  // namespace tile

Image MakeTileAtlas();

// --- people and things on the field ----------------------------------------------------------
enum class Figure { kPerson, kChest, kDoor, kCat, kDog, kGolem, kDemon, kImp, kNothing };

struct Look {
  Figure figure = Figure::kPerson;
  Ramp hair = kBrown;
  int hairShade = 4;
  Ramp cloth = kBlue;
  Ramp trim = kGold;
  Ramp legs = kBrown;
  bool longHair = false;
  bool hat = false;
  bool beard = false;
  bool helmet = false;
  bool robe = false;
  bool alwaysFront = false;  // faces the viewer whatever its facing (a keeper behind a counter)
};

// A field sheet: the 40 cells of the left half from `left`, of the right half from `right`
// (Figure::kNothing leaves a half transparent).
Image MakeFieldSheet(const Look& left, const Look& right);

// The party's looks (characters 40..44).
Look PartyLook(int character);

// --- battle ----------------------------------------------------------------------------------
Image MakeBattleSheet(const Look& look);
Image MakePortraits();           // cells of characters 40..44
Image MakeAttackPoses();         // weapons held in the attack poses
Image MakeWeaponSlashes();       // slash frames
Image MakeEnemySheet(int sheet); // troop pictures: 0, 1 normal monsters, 2 the bosses
Image MakeEffectParticles();

// --- screens and interface -------------------------------------------------------------------
Image MakeTitleBackground();
Image MakeTitleArt();
Image MakeGameOver();
Image MakeBackdrop(int number);  // battle backgrounds 0..3
Image MakeWindowSkins();
Image MakeUiAtlas();
Image MakeAsciiSheet(bool outlined);
Image MakeEmpty();

}  // namespace datamaker
