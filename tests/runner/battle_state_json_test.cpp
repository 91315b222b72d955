// What the runner's battle key says of a battle in progress.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "tests/runner/json_value.h"
#include "tools/runner/state_json.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

using runner_test::Json;

class BattleStateJson : public ::testing::Test {
 protected:
  void SetUp() override {
    // Install hands back the host that was in place; it is kept so that TearDown can restore it.
    previous_ = platform::Install(std::make_unique<platform::HeadlessHost>());
    game_ = std::make_unique<Game>();
    game_->LinkRecords();
  }
  // Undoes SetUp in reverse: the records are deleted while the Game still exists, and the Game is
  // gone before its host is replaced.
  void TearDown() override {
    game_->DeleteRecords();
    game_.reset();
    platform::Install(std::move(previous_));
  }
  // Builds and parses the text anew at each call, so changes made to the records between calls
  // show up in the next result.
  Json State() {
    const StateContext context{*game_, 0, messages_};
    return Json::Parse(StateJson(context));
  }

  std::unique_ptr<platform::Host> previous_;
  std::unique_ptr<Game> game_;
  std::vector<std::string> messages_;
};

TEST_F(BattleStateJson, NamesTheTroopTheTurnAndEveryRow) {
  SceneState& scene = game_->mapScene->scene;
  BattleSceneEntity& battle = *game_->battleScene;
  // The battle records exist here too; the game state alone makes the key null.
  scene.gameState = GS_TITLE;
  EXPECT_EQ(State()["battle"].kind(), Json::Kind::kNull);

  scene.gameState = GS_BATTLE;
  scene.troopId = 17;
  // Columns of the troop's row match enemy places: 0 and 2 are filled and 1 stays 0, so the ids
  // read 5, 0, 9 below.
  scene.troops[17][0] = 5;
  scene.troops[17][2] = 9;
  scene.randomBattle = 1;
  game_->frame.battle.round = 3;
  battle.phase = 6;
  battle.actor = 7;
  battle.party[1].hp = 44;
  battle.party[1].backRow = 1;
  battle.party[1].sleep = 1;
  battle.party[4].absent = 1;
  battle.enemies[2].hp = 12;
  battle.enemies[2].poison = 1;
  const Json b = State()["battle"];
  EXPECT_EQ(b["troop"].Int(), 17);
  EXPECT_TRUE(b["random"].Bool());
  EXPECT_EQ(b["round"].Int(), 3);
  EXPECT_EQ(b["phase"].Int(), 6);
  EXPECT_EQ(b["actor"].Int(), 7);
  ASSERT_EQ(b["party"].size(), 5u);
  EXPECT_EQ(b["party"][1]["hp"].Int(), 44);
  EXPECT_EQ(b["party"][1]["row"].Int(), 1);
  EXPECT_EQ(b["party"][1]["status"]["sleep"].Int(), 1);
  EXPECT_EQ(b["party"][4]["status"]["absent"].Int(), 1);
  ASSERT_EQ(b["enemies"].size(), 6u);
  EXPECT_EQ(b["enemies"][0]["id"].Int(), 5);
  EXPECT_EQ(b["enemies"][1]["id"].Int(), 0);
  EXPECT_EQ(b["enemies"][2]["id"].Int(), 9);
  EXPECT_EQ(b["enemies"][2]["hp"].Int(), 12);
  EXPECT_EQ(b["enemies"][2]["status"]["poison"].Int(), 1);
  EXPECT_EQ(b["result"].kind(), Json::Kind::kNull) << "both sides still fight";
}

TEST_F(BattleStateJson, TheResultSaysWhichSideIsOut) {
  SceneState& scene = game_->mapScene->scene;
  BattleSceneEntity& battle = *game_->battleScene;
  scene.gameState = GS_BATTLE;
  for (EnemyBattler& row : battle.enemies) row.defeated = 1;
  EXPECT_EQ(State()["battle"]["result"].Str(), "won");
  // The enemies must stand again first, or the state would still have a beaten enemy side while
  // the party's defeat is tested.
  for (EnemyBattler& row : battle.enemies) row.defeated = 0;
  for (PartyBattler& row : battle.party) row.knockedOut = 1;
  EXPECT_EQ(State()["battle"]["result"].Str(), "lost");
  // Four members stay knocked out and one has escaped: a single escape is enough to turn "lost"
  // into "escaped".
  battle.party[2].knockedOut = 0;
  battle.party[2].escaped = 1;
  EXPECT_EQ(State()["battle"]["result"].Str(), "escaped");
  // The battle key must still be written for such a troop, with id 0 in place of a table entry.
  scene.troopId = 900;  // outside the troop table: no monster ids
  EXPECT_EQ(State()["battle"]["enemies"][0]["id"].Int(), 0);
}

}  // namespace
