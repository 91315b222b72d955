/*
 * Checks the world's state at three moments: after construction, after Reset or NewGame, and after
 * ClearMenuState. The construction tests read the built-in tables and start values without loading
 * any file. The reset tests begin with a world that has both loaded data and play progress written
 * into it, then check that the progress is gone and the data is still there. Two of them compare
 * whole worlds byte by byte, so a change in a field that no expectation names is noticed too.
 */
#include "world/map_scene_entity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/game.h"

namespace {

// Nothing is loaded after construction, so the values the tests find come from the constructor
// alone.
std::unique_ptr<MapSceneEntity> MakeWorld() { return std::make_unique<MapSceneEntity>(); }

int Sum(const int* values, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += values[i];
  return sum;
}

TEST(MapSceneEntityInit, ObjectsStartStandingFacingDown) {
  auto world = MakeWorld();
  for (int o = 0; o < kObjectCount; ++o) {
    const ObjectEntry& object = world->objects[o];
    EXPECT_EQ(object.facing, FACE_DOWN);
    EXPECT_EQ(object.stepIndex, 67);
    EXPECT_EQ(object.tick, 48);
    EXPECT_EQ(object.speed, 1);
    EXPECT_EQ(object.baseSpeed, 1);
    EXPECT_EQ(object.movePeriod, 1);
    EXPECT_EQ(object.scrollsCameraX, 1);
    EXPECT_EQ(object.scrollsCameraY, 1);
    // Each object starts with its own index here, so the draw order begins as the object order. A
    // reset has to restore this and not just write zeros.
    EXPECT_EQ(object.drawIndex, o);
    EXPECT_EQ(object.worldX, 0);
    EXPECT_EQ(object.pages[0].sprite, 0);
  }
}

TEST(MapSceneEntityInit, SceneScalarsAndBuiltInTables) {
  auto world = MakeWorld();
  const SceneState& scene = world->scene;
  EXPECT_EQ(scene.gameState, GS_TITLE);
  EXPECT_EQ(scene.partyCount, 5);
  EXPECT_EQ(scene.enemyCount, 6);
  EXPECT_EQ(scene.reloadPending, 1);
  EXPECT_EQ(scene.eventTimerLimit, 30);
  EXPECT_EQ(scene.innTimerLimit, 51);
  EXPECT_EQ(scene.playerControl, 1);
  EXPECT_FALSE(world->mapCells.Loaded());
  EXPECT_EQ(scene.gold, 0);
  // The sum covers the whole pattern, so a wrong entry changes it even where no single entry is
  // checked.
  EXPECT_EQ(Sum(scene.stepPattern, kStepPatternLength), 48);
  EXPECT_EQ(scene.stepPattern[65], 0);
  EXPECT_EQ(world->message.helpIndex, 1);
  EXPECT_EQ(world->message.glyphWidth, 25);
  EXPECT_EQ(world->message.lineHeight, 25);
  EXPECT_EQ(world->walkFrames[0], 4);
  EXPECT_EQ(world->walkFrames[8], 8);
  EXPECT_EQ(world->walkFrames[20], 0);
  EXPECT_EQ(world->walkFrames[47], 2);
  // Monster tables are indexed by id - 1, which puts monster 51 at index 50.
  EXPECT_EQ(scene.monsterBase[50].level, 14);  // monster 51
}

// learnLevel and learnMagic run in parallel, one index for each spell. A 0 in learnMagic marks an
// unused place: character 40 has a spell at index 5 and none at index 6. Only characters 40 to 44
// are expected to have lists, so the ids below 40 must start with 0.
TEST(MapSceneEntityInit, BuiltInLearnListsOfTheParty) {
  auto world = MakeWorld();
  const CharacterRecord* c = world->GetCharacters();
  EXPECT_EQ(c[40].learnLevel[3], 7);
  EXPECT_EQ(c[40].learnMagic[5], 17);
  EXPECT_EQ(c[40].learnMagic[6], 0);
  EXPECT_EQ(c[41].learnLevel[23], 24);
  EXPECT_EQ(c[41].learnMagic[23], 40);
  EXPECT_EQ(c[42].learnLevel[0], 3);
  EXPECT_EQ(c[42].learnMagic[14], 18);
  EXPECT_EQ(c[43].learnMagic[2], 89);
  EXPECT_EQ(c[44].learnLevel[1], 1);
  EXPECT_EQ(c[44].learnMagic[1], 30);
  EXPECT_EQ(c[44].learnMagic[2], 0);
  for (int id = 0; id < 40; ++id) EXPECT_EQ(c[id].learnMagic[0], 0) << id;
}

TEST(MapSceneEntityInit, BattlePosesCoverEveryRow) {
  auto world = MakeWorld();
  const BattlePoses& poses = world->battlePoses;
  // Every row of the party tables has a value in its first frame except set 2 y (which
  // holds zeros for some rows): the row lists cover rows 0..47.
  for (int row = 0; row < 48; ++row) {
    EXPECT_NE(poses.party[0].x[row][0], 0) << row;
    EXPECT_NE(poses.party[0].y[row][0], 0) << row;
    EXPECT_EQ(poses.party[1].x[row][4], -14) << row;
    EXPECT_NE(poses.party[1].y[row][0], 0) << row;
    EXPECT_NE(poses.party[2].x[row][0], 0) << row;
    EXPECT_EQ(poses.enemy[0].x[row][5], 74) << row;
    // The enemy tables repeat the party's y values in sets 0 and 2, so a change to one side must
    // be made on the other as well.
    EXPECT_EQ(poses.enemy[0].y[row][0], poses.party[0].y[row][0]) << row;
    EXPECT_EQ(poses.enemy[2].y[row][0], poses.party[2].y[row][0]) << row;
  }
  EXPECT_EQ(poses.party[0].x[3][5], -35);
  EXPECT_EQ(poses.party[0].y[8][7], 48);
  EXPECT_EQ(poses.party[1].y[27][5], 9);
  EXPECT_EQ(poses.party[2].y[9][0], -5);
  // A zero that belongs to the data, in contrast to the -5 of row 9 just above. It is why the loop
  // does not demand a non-zero y in set 2.
  EXPECT_EQ(poses.party[2].y[11][0], 0);
  EXPECT_EQ(poses.partySwing[5], 208);
  EXPECT_EQ(poses.enemySwing[6], 80);
}

}  // namespace

namespace {

// A world with some loaded data and some play, to see what a reset keeps.
std::unique_ptr<MapSceneEntity> MakePlayedWorld() {
  // The first group, up to the message text, stands for data that is loaded or computed once and
  // must outlive a reset. Most of what follows is play progress. Every value differs from its
  // start value, since a field left at its default could not show whether the reset touched it.
  auto world = std::make_unique<MapSceneEntity>();
  world->items[5].power = 40;
  world->itemNames.text[12] = u'X';
  world->talkTexts[3].text[0] = u'T';
  world->expTotal[5] = 60;
  world->glyphCodes[0] = u' ';
  world->messageText[0] = u'M';
  CharacterRecord& c = world->characters[41];
  c.level = 12;
  c.exp = 345;
  c.learnPos = 9;
  c.learnBase = 2;
  // This is the record of spells already learned. It uses the same number, 47, as the first entry
  // of character 41's built-in learn list, and after a reset only the built-in entry may remain.
  world->learnedMagic[41][0].magicId = 47;
  world->learnedMagicCount[41] = 9;
  world->inventory[0].itemId = 5;
  world->inventoryQuantity[0] = 3;
  world->inventoryCount = 1;
  world->saveImages[2].gold = 5;
  world->objects[4].worldX = 96;
  world->objects[4].facing = FACE_LEFT;
  world->menu.row = 3;
  world->message.speakerObject = 7;
  world->message.helpIndex = 9;
  world->message.textComplete = 1;
  world->scene.gold = 77;
  world->scene.eventFlags[10] = 1;
  world->scene.partyMembers[0] = 41;
  world->scene.gameState = GS_FIELD;
  return world;
}

// The character records are kept only in part: level and experience stay, while the learning
// positions are checked as cleared in the next function. A reset therefore can't simply overwrite
// the whole record. The message state is split in the same way, with textComplete kept and
// helpIndex set back.
void ExpectLoadedDataKept(const MapSceneEntity& w) {
  EXPECT_EQ(w.items[5].power, 40);
  EXPECT_EQ(w.itemNames.text[12], u'X');
  EXPECT_EQ(w.talkTexts[3].text[0], u'T');
  EXPECT_EQ(w.expTotal[5], 60);
  EXPECT_EQ(w.messageText[0], u'M');
  EXPECT_EQ(w.characters[41].level, 12);
  EXPECT_EQ(w.characters[41].exp, 345);
  EXPECT_EQ(w.characters[41].learnMagic[0], 47);
  EXPECT_EQ(w.message.glyphWidth, 25);
  EXPECT_EQ(w.message.lineHeight, 25);
  EXPECT_EQ(w.message.textComplete, 1);
}

void ExpectPlayCleared(const MapSceneEntity& w) {
  EXPECT_EQ(w.characters[41].learnPos, 0);
  EXPECT_EQ(w.characters[41].learnBase, 0);
  EXPECT_EQ(w.learnedMagic[41][0].magicId, 0);
  EXPECT_EQ(w.learnedMagicCount[41], 0);
  EXPECT_EQ(w.inventory[0].itemId, 0);
  EXPECT_EQ(w.inventoryQuantity[0], 0);
  EXPECT_EQ(w.inventoryCount, 0);
  EXPECT_EQ(w.saveImages[2].gold, 0);
  EXPECT_EQ(w.objects[4].worldX, 0);
  EXPECT_EQ(w.objects[4].facing, FACE_DOWN);
  EXPECT_EQ(w.objects[4].drawIndex, 4);
  EXPECT_EQ(w.menu.row, 0);
  EXPECT_EQ(w.message.speakerObject, 0);
  // The start value is 1 and not 0, so clearing this field with zeros would be wrong. The same
  // holds for several scene values below, such as reloadPending and the timer limits.
  EXPECT_EQ(w.message.helpIndex, 1);
  EXPECT_EQ(w.scene.eventFlags[10], 0);
  EXPECT_EQ(w.scene.gameState, GS_TITLE);
  EXPECT_FALSE(w.mapCells.Loaded());
  EXPECT_EQ(w.scene.reloadPending, 1);
  EXPECT_EQ(w.scene.playerControl, 1);
  EXPECT_EQ(w.scene.eventTimerLimit, 30);
  EXPECT_EQ(w.scene.innTimerLimit, 51);
  EXPECT_EQ(w.scene.partyCount, 5);
  EXPECT_EQ(w.scene.enemyCount, 6);
  // The pattern must be rebuilt and not just cleared: entry 2 is 1 while entry 3 is 0.
  EXPECT_EQ(w.scene.stepPattern[2], 1);
  EXPECT_EQ(w.scene.stepPattern[3], 0);
  EXPECT_EQ(w.scene.monsterBase[0].maxHp, 15);
}

TEST(MapSceneEntityReset, ClearsPlayAndKeepsLoadedData) {
  auto world = MakePlayedWorld();
  world->Reset();
  ExpectPlayCleared(*world);
  ExpectLoadedDataKept(*world);
  // A plain reset leaves the party places empty although partyCount is already 5. Filling them is
  // left to NewGame.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world->scene.partyMembers[i], 0);
  EXPECT_EQ(world->scene.gold, 0);
  EXPECT_EQ(world->scene.absent[43], 0);
}

// NewGame must clear everything that Reset clears and then add the starting party, the gold and
// the absence flags. Running the same two helper checks ties both calls to one rule.
TEST(MapSceneEntityReset, NewGameStartsTheParty) {
  auto world = MakePlayedWorld();
  world->NewGame();
  ExpectPlayCleared(*world);
  ExpectLoadedDataKept(*world);
  // The order matters: 44 stands before 43, so the members are not simply 40 to 44 in sequence.
  const int party[5] = {40, 41, 42, 44, 43};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world->scene.partyMembers[i], party[i]);
  EXPECT_EQ(world->scene.gold, 1000);
  // Characters 43 and 44 have places in the party from the start but are marked absent, so being a
  // member does not mean being present.
  const int absent[5] = {0, 0, 0, 1, 1};  // characters 40..44
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world->scene.absent[40 + i], absent[i]);
}

TEST(MapSceneEntityReset, TwoResetsEqualOne) {
  auto once = MakePlayedWorld();
  auto twice = MakePlayedWorld();
  once->Reset();
  twice->Reset();
  twice->Reset();
  // Compares every byte of the two objects. This works only while their members hold the same
  // bytes in both worlds; a pointer to memory owned by one world would differ even when the
  // contents are equal.
  EXPECT_EQ(std::memcmp(static_cast<const void*>(once.get()), static_cast<const void*>(twice.get()),
                        sizeof(MapSceneEntity)),
            0);
}

TEST(MapSceneEntityReset, ClearMenuStateTouchesOnlyTheMenu) {
  auto world = MakePlayedWorld();
  auto reference = MakePlayedWorld();
  // Sets two more menu fields, so that the call has to clear more than the row already changed by
  // the played world.
  world->menu.repeatCounter[11] = 4;
  world->menu.listWindow = WIN_ACTIVE;
  world->ClearMenuState();
  // Only the menu of the reference is replaced, so any byte that ClearMenuState changes outside
  // the menu makes the comparison fail.
  reference->menu = MenuState{};
  EXPECT_EQ(world->menu.listWindow, 0);
  EXPECT_EQ(world->menu.repeatCounter[11], 0);
  EXPECT_EQ(std::memcmp(static_cast<const void*>(world.get()), static_cast<const void*>(reference.get()),
                        sizeof(MapSceneEntity)),
            0);
}

}  // namespace
