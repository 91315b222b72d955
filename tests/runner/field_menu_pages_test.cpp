// The field menu's pages played through the runner: a game continued from a save the test
// writes, an item used on a member in each state, equipment changed, the row flipped, the
// formation swapped, the options written to "Game.ini" at the end and a save written from
// the menu and continued from the title.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "world/save/save_layout.h"
#include "world/world_limits.h"

namespace runner_test {
namespace {

constexpr int kTitleReady = 140;
// The continue of slot 0 from the title has reached the field and its fade by then.
constexpr int kInField = 360;

// Key taps, each held for two frames from its frame on.
std::string Taps(const std::vector<std::pair<int, std::string>>& taps) {
  std::string script = "0 -\n";
  for (const auto& [frame, keys] : taps) {
    script += std::to_string(frame) + " " + keys + "\n" + std::to_string(frame + 2) + " -\n";
  }
  return script;
}

// Slot 0 continued from the title: the continue label, its slot list, the first slot.
std::vector<std::pair<int, std::string>> ContinueFromSlot0() {
  return {{kTitleReady, "down"}, {kTitleReady + 10, "z"}, {kTitleReady + 40, "z"}};
}

// The party 40, 41, 42 at level 3 (hp 120 at most) on map 901, and the items given.
SaveImage PartyOnMap901(const std::vector<std::pair<int, int>>& items) {
  SaveImage image;
  for (int c = 0; c < kCharacterCount; ++c) image.characters[c].level = 1;
  for (int c = 40; c <= 44; ++c) {
    SaveCharacter& s = image.characters[c];
    s.level = 3;
    s.growth[0] = 4;
    s.growth[2] = 10;
    s.growth[3] = 8;
    s.hp = 50;
    s.mp = 2;
  }
  const int party[5] = {40, 41, 42, 44, 43};
  for (int k = 0; k < 5; ++k) image.partyMembers[k] = static_cast<uint8_t>(party[k]);
  image.absent[43] = image.absent[44] = 1;
  image.currentMap = 901;
  image.playerColumn = 46;
  image.playerRow = 10;
  image.gold = 100;
  for (size_t e = 0; e < items.size(); ++e) {
    image.inventoryItems[e] = items[e].first;
    image.inventoryQuantity[e] = static_cast<uint8_t>(items[e].second);
  }
  image.inventoryCount = static_cast<int>(items.size());
  return image;
}

class FieldMenuPagesRunTest : public RunnerTest {
 protected:
  void WriteSave(const SaveImage& image, int slot = 0) {
    std::vector<uint8_t> bytes(kSaveFileBytes, 0);
    PackSaveImage(image, bytes);
    WriteFile(game() / ("save000" + std::to_string(slot + 1) + ".dat"), std::string(bytes.begin(), bytes.end()));
  }
  // Continues slot 0, then taps the keys given from kInField on.
  RunResult Play(const std::vector<std::pair<int, std::string>>& taps, int frames) {
    std::vector<std::pair<int, std::string>> all = ContinueFromSlot0();
    for (const auto& [frame, keys] : taps) all.push_back({kInField + frame, keys});
    return Run(Taps(all), {"--frames " + std::to_string(kInField + frames)});
  }
};

struct ItemUse {
  std::string name;
  int itemId;
  std::function<void(SaveCharacter&)> state;
  int quantityAfter;  // 0: the entry is gone
  std::function<void(const Json& member)> check;
};

// The items page: the menu, the list, the action window, the target window (the first
// present member), the use.
const std::vector<std::pair<int, std::string>> kUseFirstItemOnLeader = {
    {0, "a"}, {15, "z"}, {30, "z"}, {45, "z"}, {60, "z"}};

TEST_F(FieldMenuPagesRunTest, EachFieldItemActsOnlyOnAMemberWhoNeedsIt) {
  const auto out = [](SaveCharacter& s) { s.hp = 0; s.status[6] = 1; };
  const auto stoned = [](SaveCharacter& s) { s.status[4] = 1; };
  const std::vector<ItemUse> cases = {
      {"a herb on the wounded, cut back to the maximum", 1, nullptr, 1,
       [](const Json& m) { EXPECT_EQ(m["hp"].Int(), 110); }},
      {"a potion past the maximum", 2, [](SaveCharacter& s) { s.hp = 100; }, 1,
       [](const Json& m) { EXPECT_EQ(m["hp"].Int(), 120); }},
      {"a herb on the full", 1, [](SaveCharacter& s) { s.hp = 120; }, 2, nullptr},
      {"a herb on the knocked out", 1, out, 2, [](const Json& m) { EXPECT_EQ(m["hp"].Int(), 0); }},
      {"a herb on the petrified", 1, stoned, 2, [](const Json& m) { EXPECT_EQ(m["hp"].Int(), 50); }},
      {"a phoenix on the knocked out", 12, out, 1,
       [](const Json& m) {
         EXPECT_GE(m["hp"].Int(), 1);
         EXPECT_LE(m["hp"].Int(), 9);
         EXPECT_EQ(m["status"]["down"].Int(), 0);
       }},
      {"a phoenix on the living", 12, nullptr, 2, nullptr},
      {"a needle on the petrified", 8, stoned, 1, [](const Json& m) { EXPECT_EQ(m["status"]["stone"].Int(), 0); }},
      {"an antidote on the petrified and poisoned", 5, [](SaveCharacter& s) { s.status[0] = 1; s.status[4] = 1; }, 2,
       [](const Json& m) { EXPECT_EQ(m["status"]["poison"].Int(), 1); }},
      {"an elixir on the knocked out", 13, out, 1,
       [](const Json& m) {
         EXPECT_EQ(m["hp"].Int(), 120);
         EXPECT_EQ(m["mp"].Int(), m["maxMp"].Int());
       }},
      {"a tent on the party", 19, out, 1, [](const Json& m) { EXPECT_EQ(m["hp"].Int(), 120); }},
  };
  for (const ItemUse& test : cases) {
    SCOPED_TRACE(test.name);
    SaveImage image = PartyOnMap901({{test.itemId, 2}});
    if (test.state) test.state(image.characters[40]);
    WriteSave(image);
    const RunResult run = Play(kUseFirstItemOnLeader, 80);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.state["gameState"].Int(), 4);
    const Json& leader = run.state["party"][0];
    ASSERT_EQ(leader["id"].Int(), 40);
    if (test.check) test.check(leader);
    const Json& inventory = run.state["inventory"];
    if (test.quantityAfter == 0) {
      EXPECT_TRUE(inventory.Items().empty());
    } else {
      ASSERT_EQ(inventory.size(), 1u);
      EXPECT_EQ(inventory[0][1].Int(), test.quantityAfter);
    }
    EXPECT_TRUE(run.state["messages"].Items().empty());
  }
}

TEST_F(FieldMenuPagesRunTest, TheLastUnitUsedLeavesTheListAndTheWindowsClose) {
  WriteSave(PartyOnMap901({{1, 1}, {18, 3}}));
  const RunResult run = Play(kUseFirstItemOnLeader, 100);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& inventory = run.state["inventory"];
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_EQ(inventory[0][0].Int(), 18);
  EXPECT_EQ(inventory[0][1].Int(), 3) << "the junk that moved up was not touched";
  EXPECT_EQ(run.state["menu"]["targetWindow"].Int(), 0);
  EXPECT_EQ(run.state["menu"]["actionWindow"].Int(), 0);
}

TEST_F(FieldMenuPagesRunTest, EquippingAndTakingOffKeepEveryUnit) {
  // Weapon 21 (a sword of the series for member 40) in the inventory, nothing held.
  WriteSave(PartyOnMap901({{21, 1}}));
  // Equipment page: the member window, the slots, the candidates, the first cell.
  const std::vector<std::pair<int, std::string>> equip = {
      {0, "a"}, {15, "down"}, {20, "down"}, {30, "z"}, {45, "z"}, {60, "z"}, {75, "z"}};
  RunResult run = Play(equip, 90);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["party"][0]["weapon"].Int(), 21);
  EXPECT_TRUE(run.state["inventory"].Items().empty());
  const int64_t armed = run.state["party"][0]["attack"].Int();
  EXPECT_GT(armed, 12) << "scaledGrowth 0 plus the sword's power";
  // The same, then the now empty first cell takes the sword off again.
  std::vector<std::pair<int, std::string>> offAgain = equip;
  offAgain.push_back({90, "z"});
  run = Play(offAgain, 105);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["party"][0]["weapon"].Int(), 0);
  ASSERT_EQ(run.state["inventory"].size(), 1u);
  EXPECT_EQ(run.state["inventory"][0][0].Int(), 21);
  EXPECT_EQ(run.state["inventory"][0][1].Int(), 1);
}

TEST_F(FieldMenuPagesRunTest, TheRowFlipsAndTheFormationSwapsTheLeader) {
  WriteSave(PartyOnMap901({}));
  // Row page (five down): the member window, a flip of the leader.
  std::vector<std::pair<int, std::string>> taps = {{0, "a"}};
  for (int k = 0; k < 5; ++k) taps.push_back({15 + 4 * k, "down"});
  taps.push_back({40, "z"});
  taps.push_back({55, "z"});
  // Back out, then the formation page (one up): position 0 swapped with position 1.
  taps.push_back({70, "x"});
  taps.push_back({85, "up"});
  taps.push_back({95, "z"});
  taps.push_back({110, "z"});
  taps.push_back({125, "down"});
  taps.push_back({135, "z"});
  const RunResult run = Play(taps, 170);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& party = run.state["party"];
  EXPECT_EQ(party[0]["id"].Int(), 41);
  EXPECT_EQ(party[1]["id"].Int(), 40);
  EXPECT_EQ(party[1]["backRow"].Int(), 1);
  EXPECT_TRUE(run.state["messages"].Items().empty());
}

TEST_F(FieldMenuPagesRunTest, OptionsChangeTheGameAndAreWrittenToGameIniAtTheEnd) {
  WriteSave(PartyOnMap901({}));
  // Options page (three up), its rows: vsync (one down) flipped right, the music volume
  // (three more down) held right to the top.
  std::vector<std::pair<int, std::string>> taps = {{0, "a"}, {15, "up"}, {19, "up"}, {23, "up"}, {30, "z"},
                                                   {45, "down"}, {50, "right"}};
  for (int k = 0; k < 3; ++k) taps.push_back({55 + 4 * k, "down"});
  std::vector<std::pair<int, std::string>> all = ContinueFromSlot0();
  for (const auto& [frame, keys] : taps) all.push_back({kInField + frame, keys});
  std::string script = Taps(all);
  script += std::to_string(kInField + 70) + " right\n" + std::to_string(kInField + 190) + " -\n";
  const std::string before = ReadFile(game() / "Game.ini");
  ASSERT_EQ(before.size(), 40u);
  const RunResult run = Run(script, {"--frames " + std::to_string(kInField + 200)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["menu"]["options"][4].Int(), 20);
  const std::string after = ReadFile(game() / "Game.ini");
  ASSERT_EQ(after.size(), 40u);
  EXPECT_EQ(after[3] != 0, before[3] == 0) << "vsync flipped";
  EXPECT_EQ(static_cast<uint8_t>(after[34]), 20) << "the music volume's step";
}

TEST_F(FieldMenuPagesRunTest, ASaveWrittenFromTheMenuIsContinuedFromTheTitle) {
  WriteSave(PartyOnMap901({{4, 7}}));
  // Flip the leader's row, then save into slot 3 (row 1, column 1) of the save page.
  std::vector<std::pair<int, std::string>> taps = {{0, "a"}};
  for (int k = 0; k < 5; ++k) taps.push_back({15 + 4 * k, "down"});
  taps.push_back({40, "z"});
  taps.push_back({55, "z"});
  taps.push_back({70, "x"});
  for (int k = 0; k < 3; ++k) taps.push_back({85 + 4 * k, "down"});
  taps.push_back({100, "z"});
  taps.push_back({115, "down"});
  taps.push_back({120, "right"});
  taps.push_back({130, "z"});
  RunResult run = Play(taps, 150);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.state["menu"]["page"].Int(), 8);
  ASSERT_TRUE(std::filesystem::exists(game() / "save0004.dat"));
  EXPECT_EQ(std::filesystem::file_size(game() / "save0004.dat"), 65'536u);
  EXPECT_TRUE(run.state["messages"].Items().empty());

  // From the title: the continue, the slot list, slot 3.
  const std::vector<std::pair<int, std::string>> fromTitle = {
      {kTitleReady, "down"}, {kTitleReady + 10, "z"}, {kTitleReady + 30, "down"}, {kTitleReady + 35, "right"},
      {kTitleReady + 45, "z"}};
  run = Run(Taps(fromTitle), {"--frames 360"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["gameState"].Int(), 4);
  EXPECT_EQ(run.state["map"].Int(), 901);
  EXPECT_EQ(run.state["gold"].Int(), 100);
  EXPECT_EQ(run.state["party"][0]["backRow"].Int(), 1);
  ASSERT_EQ(run.state["inventory"].size(), 1u);
  EXPECT_EQ(run.state["inventory"][0][1].Int(), 7);
}

TEST_F(FieldMenuPagesRunTest, YesOnTheTitlePageFadesBackToTheTitle) {
  WriteSave(PartyOnMap901({}));
  // Title page (two up): the yes/no window, yes, confirm.
  const RunResult run = Play({{0, "a"}, {15, "up"}, {19, "up"}, {30, "z"}, {45, "down"}, {55, "z"}}, 200);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["gameState"].Int(), 1);
  EXPECT_TRUE(run.state["messages"].Items().empty());
}

TEST_F(FieldMenuPagesRunTest, AHealCastOnAnotherMemberIsPaidOnceAndNotWhenNeedless) {
  // Member 40 at level 3 has learned magic 1 (a heal, power 2, 3 MP) and 11 by the continue.
  SaveImage image = PartyOnMap901({});
  image.characters[40].mp = 6;
  image.characters[42].hp = 120;
  WriteSave(image);
  // Magic page: the caster, its list (first cell), the targets, down to member 41, cast;
  // then down to member 42, who is full, cast again.
  const RunResult run = Play({{0, "a"}, {15, "down"}, {25, "z"}, {40, "z"}, {55, "z"}, {70, "down"},
                              {80, "z"}, {90, "down"}, {100, "z"}},
                             115);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& party = run.state["party"];
  EXPECT_EQ(party[1]["hp"].Int(), 50 + 3 * 8 * 2) << "scaledGrowth 3 x the power";
  EXPECT_EQ(party[2]["hp"].Int(), 120);
  EXPECT_EQ(party[0]["mp"].Int(), 3) << "paid once";
}

TEST_F(FieldMenuPagesRunTest, TheOpenMenuSortsTheInventoryCapsItAndRaisesLevelsByExperience) {
  SaveImage image = PartyOnMap901({{7, 1}, {3, 120}, {5, 2}});
  image.characters[41].exp = 2'000'000'000;
  WriteSave(image);
  const RunResult before = Play({}, 10);
  ASSERT_EQ(before.exitCode, 0) << before.errors;
  EXPECT_EQ(before.state["inventory"][0][0].Int(), 7) << "nothing is sorted before the menu opens";
  EXPECT_EQ(before.state["party"][1]["level"].Int(), 3);

  const RunResult run = Play({{0, "a"}}, 20);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& inventory = run.state["inventory"];
  ASSERT_EQ(inventory.size(), 3u);
  const int ids[] = {3, 5, 7}, quantities[] = {99, 2, 1};
  for (size_t e = 0; e < 3; ++e) {
    EXPECT_EQ(inventory[e][0].Int(), ids[e]) << e;
    EXPECT_EQ(inventory[e][1].Int(), quantities[e]) << e;
  }
  const Json& member = run.state["party"][1];
  EXPECT_EQ(member["level"].Int(), 99);
  EXPECT_EQ(member["exp"].Int(), 999'999'999);
  EXPECT_EQ(member["maxHp"].Int(), 4 * 99 * 10);
}

}  // namespace
}  // namespace runner_test
