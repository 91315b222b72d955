#include "world/map_scene_entity.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/game.h"

namespace {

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
  EXPECT_EQ(scene.mapCells, nullptr);
  EXPECT_EQ(scene.gold, 0);
  EXPECT_EQ(Sum(scene.stepPattern, kStepPatternLength), 48);
  EXPECT_EQ(scene.stepPattern[65], 0);
  EXPECT_EQ(world->message.helpIndex, 1);
  EXPECT_EQ(world->message.glyphWidth, 25);
  EXPECT_EQ(world->message.lineHeight, 25);
  EXPECT_EQ(world->walkFrames[0], 4);
  EXPECT_EQ(world->walkFrames[8], 8);
  EXPECT_EQ(world->walkFrames[20], 0);
  EXPECT_EQ(world->walkFrames[47], 2);
  EXPECT_EQ(scene.monsterBase[50].level, 14);  // monster 51
}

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
    EXPECT_EQ(poses.enemy[0].y[row][0], poses.party[0].y[row][0]) << row;
    EXPECT_EQ(poses.enemy[2].y[row][0], poses.party[2].y[row][0]) << row;
  }
  EXPECT_EQ(poses.party[0].x[3][5], -35);
  EXPECT_EQ(poses.party[0].y[8][7], 48);
  EXPECT_EQ(poses.party[1].y[27][5], 9);
  EXPECT_EQ(poses.party[2].y[9][0], -5);
  EXPECT_EQ(poses.party[2].y[11][0], 0);
  EXPECT_EQ(poses.partySwing[5], 208);
  EXPECT_EQ(poses.enemySwing[6], 80);
}

}  // namespace
