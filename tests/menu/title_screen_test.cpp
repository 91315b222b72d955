// The title's windows, its continue list and the return to the title, driven frame by frame
// on a Game whose program folder is a temp folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/texture_slots.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "menu/title_screen.h"
#include "tests/menu/menu_view_fixture.h"
#include "tests/support/temp_dir.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/save/save_paths.h"
#include "world/settings/settings_files.h"

namespace {

class TitleScreenTest : public menu_test::MenuViewTest {
 protected:
  void SetUp() override {
    MenuViewTest::SetUp();
    SetBufferText(game_->system->exeDir, folder_.GamePath());
    world().scene.reloadPending = 0;
  }

  // One title frame with these buttons and directions held.
  void Frame(uint32_t buttons = 0, uint32_t dirs = 0) {
    InputState& input = game_->system->input;
    input.buttonsHeld = buttons;
    input.dirHeld = dirs;
    ClearBatch();
    CTitleZoDX title(records(), frame(), game_->frame.title);
    title.Draw();
    title.Update();
  }
  void Frames(int n, uint32_t buttons = 0, uint32_t dirs = 0) {
    for (int i = 0; i < n; ++i) Frame(buttons, dirs);
  }
  // The start window open and taking input, the cursor on continue, the slot list open.
  void OpenSlotList() {
    Frames(10);
    ASSERT_EQ(world().menu.memberWindow, WIN_ACTIVE);
    Frame(0, DIR_DOWN);
    Frame();
    ASSERT_EQ(world().menu.memberCursor, 1);
    Frames(10, BTN_CONFIRM);
    Frame();
    ASSERT_EQ(world().menu.contentWindow, WIN_ACTIVE);
  }
  // A save of the live world (a valid new game's party) into the slot's file.
  void WriteSave(int slot, uint32_t playFrames) {
    MapSceneEntity& w = world();
    w.NewGame();
    w.scene.reloadPending = 0;
    for (int c = 40; c <= 44; ++c) w.characters[c].level = 1;
    w.scene.currentMap = 905;
    game_->system->playFramesLow = playFrames;
    game_->system->playFramesHigh = 0;
    CLoadFile files(game_->system.get(), game_->mapScene.get());
    ASSERT_TRUE(files.SaveGame(SaveFilePath(*game_->system, slot), slot));
    w.Reset();
    w.scene.reloadPending = 0;
  }
  void MoveSlotCursor(int row, int column) {
    world().menu.row = row;
    world().menu.column = column;
  }

  tesvi_test::TempDir folder_;
};

TEST_F(TitleScreenTest, TheStartWindowOpensInNineFramesAndWaitsForConfirmToBeReleased) {
  Frames(8, BTN_CONFIRM);
  EXPECT_EQ(world().menu.memberWindow, WIN_OPENING);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(world().menu.memberWindow, WIN_OPEN);
  Frames(5, BTN_CONFIRM);
  EXPECT_EQ(world().menu.memberWindow, WIN_OPEN);
  Frame();
  EXPECT_EQ(world().menu.memberWindow, WIN_ACTIVE);
}

TEST_F(TitleScreenTest, TheChoiceWrapsBothWaysAndMovesOnlyWhileTheStartWindowIsActive) {
  Frames(3, 0, DIR_DOWN);  // still opening
  EXPECT_EQ(world().menu.memberCursor, 0);
  Frames(7);
  Frame(0, DIR_UP);
  EXPECT_EQ(world().menu.memberCursor, 1);
  Frame();
  Frame(0, DIR_DOWN);
  EXPECT_EQ(world().menu.memberCursor, 0);
  EXPECT_EQ(world().scene.titleCursor, 0);
}

TEST_F(TitleScreenTest, AConfirmedSlotWithoutAFileKeepsTheListOpen) {
  OpenSlotList();
  MoveSlotCursor(2, 1);
  Frame(BTN_CONFIRM);
  Frames(5);
  EXPECT_EQ(world().scene.loadSlotExists, 0);
  EXPECT_EQ(world().menu.contentWindow, WIN_ACTIVE);
  EXPECT_EQ(world().menu.memberWindow, WIN_ACTIVE);
  EXPECT_EQ(world().scene.fadeOut, 0);
}

// A slot confirmed for a single frame used to arm the continue for a later confirmation of an
// empty slot, which then closed both windows without starting the fade: a title that waits
// for ever. The continue now goes by the slot confirmed in the same frame.
TEST_F(TitleScreenTest, AConfirmedSlotWithAGameClosesBothWindowsAndFadesOutAtOnce) {
  WriteSave(5, 125);
  OpenSlotList();
  MoveSlotCursor(2, 1);  // slot 5
  Frame(BTN_CONFIRM);
  EXPECT_EQ(world().scene.loadSlotExists, 1);
  EXPECT_EQ(world().scene.currentMap, 905);  // the slot's image is in the world
  EXPECT_EQ(world().menu.memberWindow, WIN_CLOSING);
  EXPECT_EQ(world().menu.contentWindow, WIN_CLOSING);
  Frames(12);
  EXPECT_EQ(world().menu.memberWindow, WIN_CLOSED_HOLD);
  EXPECT_EQ(world().scene.fadeOut, 1);
  EXPECT_TRUE(game_->frame.title.continueChosen);
}

TEST_F(TitleScreenTest, ADamagedSaveIsShownEmptyReportedOnceAndNeverContinued) {
  WriteSave(0, 60);
  // Character 0's level (the file's first int) far above 99.
  const std::string path = platform::NativePath(SaveFilePath(*game_->system, 0));
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const char level[4] = {static_cast<char>(200), 0, 0, 0};
    file.write(level, 4);
  }
  OpenSlotList();
  Frames(3);
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_NE(host_->messageBoxes()[0].text.find(u"セーブデータが壊れています"), std::u16string::npos);
  EXPECT_FALSE(frame().saveSlots.shown[0]);
  MoveSlotCursor(0, 0);
  Frame(BTN_CONFIRM);
  Frames(3);
  EXPECT_EQ(world().scene.loadSlotExists, 0);
  EXPECT_EQ(world().menu.contentWindow, WIN_ACTIVE);
  EXPECT_EQ(host_->messageBoxes().size(), 1u);
}

TEST_F(TitleScreenTest, TheListReadsTheFilesWhenItOpensNotInEveryFrame) {
  WriteSave(3, 60);
  OpenSlotList();
  EXPECT_TRUE(frame().saveSlots.shown[3]);
  std::filesystem::remove(platform::NativePath(SaveFilePath(*game_->system, 3)));
  Frames(5);
  EXPECT_TRUE(frame().saveSlots.shown[3]);  // as read when the list opened
  Frames(12, BTN_CANCEL);
  Frames(2);
  ASSERT_EQ(world().menu.contentWindow, WIN_CLOSED);
  Frames(10, BTN_CONFIRM);
  Frame();
  EXPECT_FALSE(frame().saveSlots.shown[3]);
}

TEST_F(TitleScreenTest, PlayTimesAreDrawnInTheFourTwoTwoLayout) {
  struct Case {
    uint32_t frames;
    const char* text;
  };
  const Case cases[] = {{125, "   0: 0: 2"}, {216000u * 12 + 3600 * 34 + 60 * 5, "  12:34: 5"},
                        {216000u * 10000, "9999:59:59"}};
  for (const Case& c : cases) {
    WriteSave(0, c.frames);
    frame().saveSlots.stale = true;
    ClearBatch();
    View().DrawSaveSlotTimes();
    std::string drawn;
    for (const menu_test::QueuedSprite& s : Batch()) {
      if (s.texture != TEX_ASCII) continue;
      EXPECT_EQ(s.y, 60);
      drawn += static_cast<char>(s.srcY / 2 + s.srcX / 16);
    }
    EXPECT_EQ(drawn, c.text) << c.frames;
  }
}

TEST_F(TitleScreenTest, AnAbsentMemberLeavesAGapInTheSlotsPortraits) {
  WriteSave(1, 60);  // a new game's party: 40, 41, 42 present, 44 and 43 absent
  frame().saveSlots.stale = true;
  ClearBatch();
  View().DrawSaveSlotHeaders();
  std::vector<int> xs;
  for (const menu_test::QueuedSprite& s : Batch()) {
    if (s.texture == TEX_PORTRAIT) xs.push_back(s.x);
  }
  EXPECT_EQ(xs, (std::vector<int>{936, 984, 1032}));
}

TEST_F(TitleScreenTest, TheReturnToTheTitleWaitsForTheFullFadeThenResetsTheWorld) {
  SceneState& scene = world().scene;
  scene.gameState = GS_FIELD;
  scene.currentMap = 906;
  world().menu.mainWindow = WIN_ACTIVE;
  game_->battleScene->phase = 7;
  scene.fadeAlpha = 250;
  View().ReturnToTitle(0);
  EXPECT_EQ(scene.gameState, GS_FIELD);
  EXPECT_EQ(scene.currentMap, 906);
  scene.fadeAlpha = 255;
  View().ReturnToTitle(0);
  EXPECT_EQ(scene.gameState, GS_TITLE);
  EXPECT_EQ(scene.currentMap, 0);
  EXPECT_EQ(world().menu.mainWindow, 0);
  EXPECT_EQ(game_->battleScene->phase, 0);
  EXPECT_EQ(scene.fadeAlpha, 255);
  EXPECT_EQ(scene.fadeIn, 1);
  scene.fadeAlpha = 255;
  View().ReturnToTitle(1);
  EXPECT_EQ(scene.gameState, GS_GAME_OVER);
}

}  // namespace
