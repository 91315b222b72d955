// The story on the sample data: talks, chests, the inn, the question that completes the
// party, the boss battles (their outcome set here until the battle screens end them), the
// closing talk and the warps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input_state.h"
#include "engine/system.h"
#include "field/object_view.h"
#include "tests/field/story_fixture.h"
#include "world/story_numbers.h"

namespace story_test {
namespace {

using namespace story;

// Looks only at the first inventoryCount slots, so an id left in a slot past the count reads as
// not owned. The first matching slot wins, and 0 means either no such slot or a slot with quantity
// 0.
int Quantity(const MapSceneEntity& world, int item) {
  for (int slot = 0; slot < world.inventoryCount; ++slot) {
    if (world.inventory[slot].itemId == item) return world.inventoryQuantity[slot];
  }
  return 0;
}

TEST_F(StoryTest, TwoPageTalkOpensInNineFramesTypesOneCharacterAFrameAndTakesOnePressAPage) {
  EnterBelow(map::kHouse, house::kWoman);
  Frames(2);
  // Frame one of the opening. The seven below make eight, still WIN_OPENING, and the one after
  // them is the ninth, which must read WIN_OPEN.
  Frame({kZ});
  ASSERT_EQ(menu().messageWindow, WIN_OPENING);
  EXPECT_EQ(message().messageActive, 1);
  EXPECT_EQ(message().speakerObject, house::kWoman);
  Frames(7, {kZ});
  EXPECT_EQ(menu().messageWindow, WIN_OPENING);
  Frame({kZ});
  EXPECT_EQ(menu().messageWindow, WIN_OPEN);
  EXPECT_EQ(message().talkIndex, talk::kHouseWoman);
  // Released: the window takes presses; the page types one character a frame.
  Frame();
  ASSERT_EQ(menu().messageWindow, WIN_ACTIVE);
  // Measured from here because some characters may already be typed by the time the window turns
  // active.
  const int typed = message().typedCount;
  Frames(5);
  EXPECT_EQ(message().typedCount, typed + 5);
  // A press before the page is complete is not read.
  Frame({kZ});
  Frame();
  EXPECT_EQ(message().talkIndex, talk::kHouseWoman);
  ASSERT_TRUE(FramesUntil([&] { return message().textComplete == 1; }, 900));
  Frame({kZ});
  EXPECT_EQ(message().talkIndex, talk::kHouseWoman + 1);
  EXPECT_EQ(message().pagesLeft, 1);
  Frame();
  ASSERT_TRUE(FramesUntil([&] { return message().textComplete == 1; }, 900));
  Frame();
  Frame({kZ});
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
  ASSERT_TRUE(FramesUntil([&] { return menu().messageWindow == WIN_CLOSED; }, 20));
  EXPECT_EQ(message().messageActive, 0);
  Frame();
  // The sequence notices the closed window only in the next frame's events, so it still needs the
  // frame above before it counts as finished.
  EXPECT_FALSE(game().frame.events.talks[10].started);
  // Control is the player's again: he can walk off.
  const int y = object(0).worldY;
  Frames(20, {kDown});
  EXPECT_GT(object(0).worldY, y);
}

// The second half matters as much as the first: once encounterPending is cleared, the same person
// talks from the same spot. This shows that the pending battle, not a badly placed player, kept
// the window closed.
TEST_F(StoryTest, PressingConfirmWhileARandomBattleIsPendingStartsNoTalk) {
  EnterBelow(map::kHouse, house::kOldMan);
  Frames(2);
  scene().encounterPending = 1;
  Frames(5, {kZ});
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
  scene().encounterPending = 0;
  Frame();
  EXPECT_TRUE(TalkThrough());
}

TEST_F(StoryTest, AChestGivesItsGoldOnceSetsItsFlagAndStaysOpenAfterReentering) {
  EnterBelow(map::kCaveMouth, cave_mouth::kSecondChest);
  // Gold is compared with the amount held before the chest, so the test does not depend on what a
  // new game starts with.
  const int gold = scene().gold;
  ASSERT_TRUE(TalkThrough());
  EXPECT_EQ(scene().gold, gold + 3000);
  EXPECT_EQ(scene().eventFlags[95], 1);
  EXPECT_EQ(object(cave_mouth::kSecondChest).pages[0].animKind, 1);
  // Again: nothing more.
  Frames(3, {kZ});
  // Thirty idle frames are well beyond the nine a window needs to open, so a talk started by the
  // presses above would be visible by now.
  Frames(30);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
  EXPECT_EQ(scene().gold, gold + 3000);
  // Re-entered, the chest is drawn open.
  EnterBelow(map::kCaveMouth, cave_mouth::kSecondChest);
  // Entering loads the scenario afresh, which puts the page back to its closed picture. Enter
  // leaves eventFlags alone, so the next frame's events can turn the chest open again from flag
  // 95.
  EXPECT_EQ(object(cave_mouth::kSecondChest).pages[0].animKind, 0);
  Frame();
  EXPECT_EQ(object(cave_mouth::kSecondChest).pages[0].animKind, 1);
}

TEST_F(StoryTest, AChestItemIsAddedAndNeverPastNinetyNine) {
  EnterBelow(map::kCaveMouth, cave_mouth::kFirstChest);
  // The stack is appended in the first unused slot. The count goes up last because both writes use
  // it as their index, and without the raise the stack would not count as owned.
  world().inventory[world().inventoryCount].itemId = 23;
  world().inventoryQuantity[world().inventoryCount] = 99;
  ++world().inventoryCount;
  ASSERT_TRUE(TalkThrough());
  EXPECT_EQ(Quantity(world(), 23), 99);
  // The chest is spent even though the full stack could take nothing from it.
  EXPECT_EQ(scene().eventFlags[94], 1);
}

// Every test starts in front of the innkeeper with the whole party hurt, so that healing, or its
// absence, shows in each field that Healed compares.
class InnTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    EnterBelow(map::kInn, inn::kInnkeeper);
    for (int i = 0; i < scene().partyCount; ++i) {
      CharacterRecord& c = character(scene().partyMembers[i]);
      c.hp = 1, c.en = 0, c.mp = 0, c.poison = 1, c.down = 1, c.stone = 1;
    }
  }
  // One wrong field in one member is enough for false. With no members the loop never runs and the
  // result is true, so the tests rely on the new game's party having somebody in it.
  bool Healed() {
    for (int i = 0; i < scene().partyCount; ++i) {
      const CharacterRecord& c = character(scene().partyMembers[i]);
      if (c.hp != c.maxHp || c.en != c.maxEn || c.mp != c.maxMp || c.poison || c.down || c.stone) return false;
    }
    return true;
  }
  // The answer talk, then the night if there is one, until the player may walk again.
  bool UntilControl() {
    return FramesUntil(
        [&] { return scene().playerControl == 1 && menu().messageWindow == WIN_CLOSED && !game().frame.events.inn.started; },
        900, {});
  }
  // Expects the answer talk to be open already and never presses to start one, unlike TalkThrough.
  // Each press is followed by a frame with no key, so the next page gets a fresh press. The limit
  // counts rounds, and a round with a press runs two frames.
  bool PassAnswerTalk() {
    for (int i = 0; i < 900; ++i) {
      if (menu().messageWindow == WIN_CLOSED) {
        Frame();  // the inn sees it closed in the next frame's events
        return true;
      }
      if (message().textComplete == 1 && menu().messageWindow == WIN_ACTIVE) {
        Frame({kZ});
      }
      Frame();
    }
    return false;
  }
};

TEST_F(InnTest, ANightCostsFifteenGoldOnceHealsThePartyAndGivesControlBack) {
  scene().gold = 100;
  ASSERT_TRUE(AnswerQuestion(1));
  // AnswerQuestion returns with confirm just pressed. Keeping it held here and below makes no
  // fresh press, so the answer talk cannot be dismissed by accident.
  ASSERT_TRUE(FramesUntil([&] { return message().talkIndex == talk::kInnGoodNight; }, 40, {kZ}));
  Frames(30, {kZ});  // the answer talk stays open; the price is taken once
  // 100 - 15 = 85. Were the price taken again on each of the frames the talk stayed open, the gold
  // would be far lower.
  EXPECT_EQ(scene().gold, 85);
  EXPECT_TRUE(Healed());
  ASSERT_TRUE(PassAnswerTalk());
  EXPECT_EQ(scene().fadeOut, 1);
  // The night: 100 frames in the dark, then the morning fades in.
  Frames(40);
  EXPECT_EQ(scene().fadeAlpha, 255);
  EXPECT_EQ(scene().eventTimer, 40);
  // 40 + 20 = 60 frames of night. The timer starts over after 50, so it must read 10 while the
  // screen is still fully dark.
  Frames(20);
  EXPECT_EQ(scene().eventTimer, 10);  // the second 50 frames
  EXPECT_EQ(scene().fadeAlpha, 255);
  ASSERT_TRUE(UntilControl());
  EXPECT_EQ(scene().eventTimer, 0);
  EXPECT_EQ(scene().fadeAlpha, 0);
  // The yes/no question borrows the member window, so it has to be given back closed.
  EXPECT_EQ(menu().memberWindow, WIN_CLOSED);
  EXPECT_EQ(scene().gold, 85);
  const int x = object(0).worldX;
  Frames(20, {kLeft});
  EXPECT_NE(object(0).worldX, x);
}

TEST_F(InnTest, DeclinedOrTooPoorNeitherHealsNorCharges) {
  struct Case {
    int answer, gold, text;
  };
  // Each case fails for one reason only: the first can pay but says no, the second says yes but is
  // one coin short of the 15 asked.
  for (const Case c : {Case{0, 100, talk::kInnComeAgain}, Case{1, 14, talk::kInnNotEnoughGold}}) {
    SCOPED_TRACE(c.text);
    // Entering again clears the menus and the event sequences left by the previous case. The party
    // stays hurt from SetUp, since neither case may heal it.
    EnterBelow(map::kInn, inn::kInnkeeper);
    scene().gold = c.gold;
    ASSERT_TRUE(AnswerQuestion(c.answer));
    ASSERT_TRUE(FramesUntil([&] { return message().talkIndex == c.text; }, 40, {kZ}));
    ASSERT_TRUE(PassAnswerTalk());
    ASSERT_TRUE(UntilControl());
    EXPECT_EQ(scene().gold, c.gold);
    EXPECT_FALSE(Healed());
    EXPECT_EQ(scene().fadeAlpha, 0);
  }
}

TEST_F(StoryTest, ThePartyQuestionNoThenYesBringsInTheTwoAlliesAndTheNewShops) {
  EnterBelow(map::kCaveMiddle, cave_middle::kSena);
  ASSERT_EQ(scene().absent[43], 1);
  ASSERT_EQ(scene().absent[44], 1);
  ASSERT_TRUE(AnswerQuestion(0));
  ASSERT_TRUE(FramesUntil([&] { return message().talkIndex == talk::kSenaStaysBehind; }, 40, {kZ}));
  // Waits up to 900 frames with no key for the talk to go by itself. Only if it is still open does
  // TalkThrough run, and as the window is already there it goes straight to pressing the pages
  // through.
  ASSERT_TRUE(FramesUntil([&] { return menu().messageWindow == WIN_CLOSED; }, 900,
                          {}) || TalkThrough());
  Frames(3);
  EXPECT_EQ(scene().eventFlags[flag::kAlliesJoined], 0);
  EXPECT_EQ(scene().absent[43], 1);
  EXPECT_EQ(menu().memberWindow, WIN_CLOSED);
  // Asked again: yes.
  ASSERT_TRUE(AnswerQuestion(1));
  ASSERT_TRUE(FramesUntil([&] { return message().talkIndex == talk::kSenaJoins; }, 40, {kZ}));
  // Both allies count as present while the joining talk is still up. The joined flag is looked at
  // only after that talk has closed and the sequence has had three frames to finish.
  EXPECT_EQ(scene().absent[43], 0);
  EXPECT_EQ(scene().absent[44], 0);
  for (int i = 0; i < 900 && menu().messageWindow != WIN_CLOSED; ++i) {
    if (message().textComplete == 1 && menu().messageWindow == WIN_ACTIVE) Frame({kZ});
    Frame();
  }
  Frames(3);
  EXPECT_EQ(scene().eventFlags[flag::kAlliesJoined], 1);
  EXPECT_EQ(scene().playerControl, 1);
  // The yes/no window is closed, so the field menu's member window is free.
  EXPECT_EQ(menu().memberWindow, WIN_CLOSED);
  EXPECT_EQ(menu().memberCursor, 0);
  // The allies have left the cave; the new keepers sell in the shops.
  EXPECT_EQ(object(cave_middle::kSena).pages[0].trigger, 1);
  EnterBelow(map::kShops, shops::kNewWeaponKeeper);
  // The keeper becomes talkable through the events of a frame on this map, not through loading it,
  // so one frame has to run first.
  Frame();
  EXPECT_EQ(object(shops::kNewWeaponKeeper).pages[0].talkable, 1);
  ASSERT_TRUE(TalkThrough());
  EXPECT_EQ(scene().shopOpen, 1);
  EXPECT_EQ(scene().shopStock[0], 24);
  EXPECT_EQ(scene().shopCount, 15);
}

TEST_F(StoryTest, AShopGreetsOpensWithItsStockAndSaysFarewellWhenTheShopCloses) {
  EnterBelow(map::kItemShop, item_shop::kShopkeeper);
  ASSERT_TRUE(TalkThrough());
  EXPECT_EQ(scene().shopOpen, 1);
  EXPECT_EQ(scene().shopCount, 10);
  // Ten goods fill indices 0 to 9, so index 9 is the last one for sale and index 10 must be empty.
  EXPECT_EQ(scene().shopStock[9], 19);
  EXPECT_EQ(scene().shopStock[10], 0);
  // The shop screen closes itself.
  menu().shopWindow = WIN_CLOSED_HOLD;
  Frame();
  EXPECT_EQ(scene().shopOpen, 0);
  menu().shopWindow = WIN_CLOSED;
  // No key is held during this wait: the farewell has to open by itself.
  ASSERT_TRUE(FramesUntil([&] { return menu().messageWindow == WIN_ACTIVE; }, 40));
  EXPECT_EQ(message().talkIndex, talk::kShopFarewell);
  ASSERT_TRUE(FramesUntil([&] { return message().textComplete == 1; }, 900));
  Frame({kZ});
  ASSERT_TRUE(FramesUntil([&] { return menu().messageWindow == WIN_CLOSED; }, 30));
  Frame();
  EXPECT_FALSE(game().frame.events.shops[4].started);
}

// Each test below runs once for every row of kBossBattles. The row supplies the place, the troop,
// the talks, the gift and the flag, so a new boss is covered by adding a row.
class BossTest : public StoryTest, public ::testing::WithParamInterface<BossBattle> {
 protected:
  // The battle that the boss's yes starts: the field fades out and hands over.
  void UntilBattle() {
    ASSERT_TRUE(FramesUntil([&] { return scene().gameState == GS_BATTLE; }, 200));
    EXPECT_EQ(scene().troopId, GetParam().troop);
    EXPECT_EQ(scene().randomBattle, 0);
    EXPECT_EQ(static_cast<int>(game().system->bgmNumber.load()), GetParam().kind);
  }
  // What the battle's end leaves (until the battle screens end it themselves).
  void ReturnFromBattle(bool won) {
    scene().gameState = GS_FIELD;
    world().ClearMenuState();
    scene().returnedFromBattle = 1;
    scene().specialBattleLost = won ? 0 : 1;
    scene().fadeAlpha = 0;
    scene().fadeIn = scene().fadeOut = 0;
  }
  // Only closes a talk that is already open. If the window is closed on entry it runs one frame
  // and returns true, so callers check talkIndex first to be sure that the right talk came up.
  bool Through(int limit = 900) {
    for (int i = 0; i < limit && menu().messageWindow != WIN_CLOSED; ++i) {
      if (message().textComplete == 1 && menu().messageWindow == WIN_ACTIVE) Frame({kZ});
      Frame();
    }
    if (menu().messageWindow != WIN_CLOSED) return false;
    Frame();  // the sequence sees it closed in the next frame's events
    return true;
  }
};

TEST_P(BossTest, DeclinedEndsAtOnceAndCanBeAskedAgain) {
  const BossBattle& boss = GetParam();
  EnterBelow(boss.map, boss.object);
  ASSERT_TRUE(AnswerQuestion(0));
  Frames(12);
  EXPECT_EQ(scene().eventBattleKind, 0);
  EXPECT_EQ(scene().playerControl, 1);
  EXPECT_EQ(message().messageActive, 0);
  ASSERT_TRUE(FramesUntil([&] { return menu().messageWindow == WIN_CLOSED; }, 30));
  // The player has not been placed again since the first no, so reaching the answer a second time
  // proves that the sequence really ended.
  ASSERT_TRUE(AnswerQuestion(0));
}

TEST_P(BossTest, WonGivesTheGiftAndSetsTheFlag) {
  const BossBattle& boss = GetParam();
  EnterBelow(boss.map, boss.object);
  // A battle won before does not count for this one.
  scene().returnedFromBattle = 1;
  ASSERT_TRUE(AnswerQuestion(1));
  UntilBattle();
  // Starting from none makes the count of 1 after the victory prove that the gift was given, and
  // given once.
  EXPECT_EQ(Quantity(world(), boss.gift), 0);
  ReturnFromBattle(true);
  Frame();
  EXPECT_EQ(message().talkIndex, boss.wonText);
  ASSERT_TRUE(Through());
  EXPECT_EQ(scene().eventFlags[boss.flag], 1);
  EXPECT_EQ(Quantity(world(), boss.gift), 1);
  // The result is used up by this sequence, so it cannot decide a later boss battle.
  EXPECT_EQ(scene().returnedFromBattle, 0);
  EXPECT_EQ(scene().playerControl, 1);
  EXPECT_EQ(menu().memberWindow, WIN_CLOSED);
  // Beaten: no more question.
  Frames(5, {kZ});
  Frames(20);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
}

TEST_P(BossTest, LostShowsTheLostTalkThenReturnsToTheTitle) {
  const BossBattle& boss = GetParam();
  EnterBelow(boss.map, boss.object);
  ASSERT_TRUE(AnswerQuestion(1));
  UntilBattle();
  ReturnFromBattle(false);
  Frame();
  EXPECT_EQ(message().talkIndex, boss.lostText);
  ASSERT_TRUE(FramesUntil([&] { return message().textComplete == 1; }, 900));
  Frame({kZ});
  ASSERT_TRUE(FramesUntil([&] { return scene().gameState == GS_TITLE; }, 100));
  // A defeat must leave the flag clear, otherwise the boss would count as beaten.
  EXPECT_EQ(scene().eventFlags[boss.flag], 0);
}

// Tests are named by map number, and GoogleTest requires unique names within a suite, so no two
// rows may share a map.
INSTANTIATE_TEST_SUITE_P(Bosses, BossTest, ::testing::ValuesIn(kBossBattles),
                         [](const auto& row) { return std::to_string(row.param.map); });

TEST_F(StoryTest, TheElderThanksThePartyAndTheGameIsOver) {
  // Set by hand in place of playing the battle. It survives the map entry below, which does not
  // touch the flags.
  scene().eventFlags[flag::kStoneGuardianBeaten] = 1;
  EnterBelow(map::kTown, town::kElder);
  Frame();
  ASSERT_EQ(object(town::kElder).pages[0].talkable, 1);
  Frames(2);
  ASSERT_TRUE(FramesUntil([&] { return menu().messageWindow != WIN_CLOSED; }, 5, {kZ}));
  Frame();
  ASSERT_TRUE(FramesUntil([&] { return message().textComplete == 1 && menu().messageWindow == WIN_ACTIVE; }, 900));
  Frame({kZ});
  // Gone at once, without shrinking.
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
  // A window that shrank would still have counts left here, so zero shows that the closing
  // animation is skipped.
  EXPECT_EQ(menu().windowCounter[0], 0);
  EXPECT_EQ(scene().endRequest, END_GAME_OVER);
  ASSERT_TRUE(FramesUntil([&] { return scene().gameState == GS_GAME_OVER; }, 60));
}

TEST_F(StoryTest, WalkingOntoTheSouthGateFadesOutAndArrivesOnTheFields) {
  // This first entry only loads the town so that the exit's position can be read. The second one
  // puts the player one cell of 48 above it, ready to walk down.
  Enter(map::kTown, 0, 0);
  const int x = object(40).worldX, y = object(40).worldY;
  Enter(map::kTown, x, y - 48);
  ASSERT_TRUE(FramesUntil([&] { return scene().currentMap == map::kFields; }, 200, {kDown}));
  // 1056 / 48 = 22 and 96 / 48 = 2, so he arrives exactly on column 22, row 2.
  EXPECT_EQ(object(0).worldX, 1056);
  EXPECT_EQ(object(0).worldY, 96);
  EXPECT_EQ(scene().previousMap, map::kFields);
  // The touch of the town's exit must not carry over to an object of the new map.
  EXPECT_EQ(game().frame.events.touchedObject, 0);
  // The area set-up fades the fields in and gives control back.
  ASSERT_TRUE(FramesUntil([&] { return scene().fadeAlpha == 0 && scene().playerControl == 1; }, 100));
}

// A key for another way pressed on the frame the player arrives on an exit starts a step off
// it while the screen fades: the player stays on the exit and the warp still arrives.
TEST_F(StoryTest, TurningBackOnTheFrameAnExitIsReachedStillArrives) {
  Enter(map::kTown, 0, 0);
  const int x = object(40).worldX, y = object(40).worldY;
  Enter(map::kTown, x, y - 48);
  // Matching worldY alone is not enough: he must also stand squarely on the cell, so that the next
  // key falls on the very frame of arrival.
  ASSERT_TRUE(FramesUntil([&] { return object(0).worldY == y && CObjectZoDX::StandsOnCell(object(0)); }, 200, {kDown}));
  Frame({kUp});
  ASSERT_TRUE(FramesUntil([&] { return scene().currentMap == map::kFields; }, 200));
  ASSERT_TRUE(FramesUntil([&] { return scene().fadeAlpha == 0 && scene().playerControl == 1; }, 100));
}

TEST_F(StoryTest, PressingIntoADoorOpensItThenFadesAndArrivesWithTheTimerBackAtZero) {
  EnterBelow(map::kTown, town::kShopsDoor);
  Frames(2);
  std::vector<int> animKinds;
  int fadeStart = 0;
  for (int f = 1; f <= 80 && scene().currentMap == map::kTown; ++f) {
    Frame({kUp});
    animKinds.push_back(object(town::kShopsDoor).pages[0].animKind);
    // Keeps the timer's value on the first frame the fade is on. Zero stands for not seen yet,
    // which works because the door opens before the fade and the timer is past zero by then.
    if (fadeStart == 0 && scene().fadeOut == 1) fadeStart = scene().eventTimer;
  }
  ASSERT_EQ(scene().currentMap, map::kShops);
  // Guards the reads up to index 13 below. Index 0 is frame 1, so the door shows kind 2 through
  // frame 13 and kind 0 on frame 14.
  ASSERT_GE(animKinds.size(), 14u);
  EXPECT_EQ(animKinds[0], 2);
  EXPECT_EQ(animKinds[12], 2);
  EXPECT_EQ(animKinds[13], 0);
  EXPECT_EQ(fadeStart, 29);
  EXPECT_EQ(object(0).worldX, 912);
  EXPECT_EQ(object(0).worldY, 1248);
  EXPECT_EQ(scene().eventTimer, 0);
}

// A warp from the town's south exit to the fields whose load fails: with a scenario list
// missing nothing of the fields is read and the player stays on the exit of the town; with
// a missing picture the fields' cells and people are in force and he stands on them where
// the warp put him. Either way the map the state names is the one loaded, he stands inside
// it, one message says what is missing, the screen fades in and he walks on.
struct FailedWarp {
  const char* name;
  bool pictureMissing;  // else the fields' scenario list is missing
  int map;
  int walkKey, walkSign;
};

class FailedWarpTest : public StoryTest, public ::testing::WithParamInterface<FailedWarp> {};

TEST_P(FailedWarpTest, LeavesThePlayerOnTheMapInForceWithOneMessage) {
  const FailedWarp& c = GetParam();
  const std::filesystem::path scn = dir_.path() / "game" / "data" / "scn";
  if (c.pictureMissing) {
    // The fields' fourth map picture (an empty one the town shares) names a missing file.
    std::vector<uint8_t> list = dir_.Read("game/data/scn/scn900_1.txt");
    const std::u16string from(u"null0000.png\0", 13), to(u"map\\miss1.png");
    const auto* bytesFrom = reinterpret_cast<const uint8_t*>(from.data());
    const auto at = std::search(list.begin(), list.end(), bytesFrom, bytesFrom + 26);
    ASSERT_NE(at, list.end());
    std::copy_n(reinterpret_cast<const uint8_t*>(to.data()), 26, at);
    dir_.Write("game/data/scn/scn900_1.txt", list);
    // The texture pass has run; the new game's world would skip the maps' pictures until
    // the title had seen it through again.
    scene().reloadPending = 0;
  } else {
    std::filesystem::remove(scn / "scn900_0.txt");
  }
  Enter(map::kTown, 0, 0);
  const int x = object(40).worldX, y = object(40).worldY;
  Enter(map::kTown, x, y - 48);
  Frames(120, {kDown});
  ASSERT_EQ(scene().currentMap, c.map);
  const std::u16string mapFile = c.map == map::kTown ? u"map\\m901.dat" : u"map\\m900.dat";
  EXPECT_EQ(world().scenarioList[0].Name(), mapFile);
  const ObjectEntry& player = object(0);
  if (c.map == map::kTown) {
    EXPECT_EQ(player.worldX, x);
    EXPECT_EQ(player.worldY, y);
  } else {
    EXPECT_EQ(player.worldX, 1056);
    EXPECT_GE(player.worldY, 96);
  }
  EXPECT_LT(player.worldX / 48, world().mapCells.Width());
  EXPECT_LT(player.worldY / 48, world().mapCells.Height());
  EXPECT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_EQ(scene().fadeAlpha, 0);
  EXPECT_EQ(scene().playerControl, 1);
  const int before = player.worldY;
  Frames(40, {c.walkKey});
  EXPECT_GT((player.worldY - before) * c.walkSign, 0) << "he walks on";
}

const FailedWarp kFailedWarps[] = {
    {"ScenarioListMissing", false, map::kTown, kUp, -1},
    {"PictureMissing", true, map::kFields, kDown, +1},
};
INSTANTIATE_TEST_SUITE_P(Loads, FailedWarpTest, ::testing::ValuesIn(kFailedWarps),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace story_test
