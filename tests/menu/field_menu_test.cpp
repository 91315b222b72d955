// The field menu's windows as the drawing half queues them, page by page, and the item
// windows' rules, driven through the input half frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/texture_slots.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "menu/field_menu.h"
#include "menu/menu_zodx.h"
#include "tests/menu/menu_view_fixture.h"
#include "world/map_scene_entity.h"

namespace {

using menu_test::QueuedSprite;

struct Rect {
  int x, y, w, h;
};

// The body of a window drawn at full size: the rectangle inside its 4-pixel frame.
bool HasWindowBody(const std::vector<QueuedSprite>& batch, const Rect& r) {
  return std::any_of(batch.begin(), batch.end(), [&](const QueuedSprite& s) {
    return s.texture == TEX_WINDOW_SKIN && s.x == r.x + 4 && s.y == r.y + 4 && s.w == r.w - 8 &&
           s.h == r.h - 8 && s.srcW == 16;
  });
}

class FieldMenuTest : public menu_test::MenuViewTest {
 protected:
  void SetUp() override {
    MenuViewTest::SetUp();
    world().NewGame();
    for (int c = 40; c <= 44; ++c) world().characters[c].hp = 10;
  }
  // Every window of the menu fully grown, the page's windows in the given states.
  void ShowPage(int page, int member, int content) {
    MenuState& m = world().menu;
    m.mainWindow = WIN_ACTIVE;
    m.category = page;
    m.memberWindow = member;
    m.contentWindow = content;
    for (int& counter : m.windowCounter) counter = 8;
  }
  std::vector<QueuedSprite> Draw() {
    ClearBatch();
    View().DrawFieldMenu();
    return Batch();
  }
  // One frame of the input half with these buttons and directions held.
  void Input(uint32_t buttons = 0, uint32_t dirs = 0) {
    game_->system->input.buttonsHeld = buttons;
    game_->system->input.dirHeld = dirs;
    View().UpdateFieldMenu();
  }
  void Inputs(int frames, uint32_t buttons = 0) {
    for (int i = 0; i < frames; ++i) Input(buttons);
  }
  // A press held for a frame, then released for eleven: every window it opens is open.
  void Press(uint32_t button) {
    Input(button);
    Inputs(11);
  }
  // Whole frames (the input half, then the drawing half with its page actions): a press of
  // one frame, then eleven with nothing held.
  void PlayFrame(uint32_t buttons) {
    Input(buttons);
    if (world().menu.mainWindow >= WIN_OPENING && world().menu.mainWindow <= WIN_CLOSED_HOLD) Draw();
  }
  void PlayPress(uint32_t button) {
    PlayFrame(button);
    for (int i = 0; i < 11; ++i) PlayFrame(0);
  }
  void Stock(int entry, int itemId, int effectType, int quantity) {
    world().inventory[entry].itemId = itemId;
    world().inventoryQuantity[entry] = quantity;
    world().items[itemId].effectType = effectType;
    world().inventoryCount = std::max(world().inventoryCount, entry + 1);
  }
};

TEST_F(FieldMenuTest, EveryPageDrawsItsWindowsAtTheirRectangles) {
  struct Case {
    int page, member, content;
    std::vector<Rect> windows;
  };
  const int vh = 720;
  std::vector<Rect> slots;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 2; ++c) slots.push_back({304 + 440 * c, 90 * r, 440, 90});
  slots.push_back({308, 5, 430, 80});
  const Case cases[] = {
      {PAGE_ITEMS, 0, WIN_ACTIVE, {{304, 0, 879, 76}, {304, 76, 879, 604}, {312, 86, 272, 20}}},
      {PAGE_MAGIC, WIN_ACTIVE, WIN_ACTIVE, {{24, 214, 158, 88}, {304, 0, 879, 76}, {304, 76, 879, 604}}},
      {PAGE_EQUIPMENT, WIN_ACTIVE, WIN_ACTIVE,
       {{304, 0, 879, 240}, {304, 240, 879, 76}, {304, 316, 879, 404}, {888, 38, 272, 20}}},
      {PAGE_STATUS, 0, WIN_ACTIVE,
       {{304, 0, 176, 720}, {480, 0, 176, 720}, {656, 0, 176, 720}, {832, 0, 176, 720}, {1008, 0, 176, 720}}},
      {PAGE_FORMATION, WIN_ACTIVE, WIN_ACTIVE, {{24, 214, 158, 88}, {28, 218, 158, 88}}},
      {PAGE_ROW, WIN_ACTIVE, 0, {{24, 214, 158, 88}}},
      {PAGE_OPTIONS, 0, WIN_ACTIVE, {{304, 0, 879, 720}, {356, 54, 188, 20}}},
      {PAGE_TITLE, WIN_ACTIVE, 0, {{851, vh - 224, 200, 50}, {855, vh - 220, 190, 20}}},
      {PAGE_SAVE, 0, WIN_ACTIVE, slots},
  };
  for (const Case& c : cases) {
    ShowPage(c.page, c.member, c.content);
    const std::vector<QueuedSprite> batch = Draw();
    EXPECT_TRUE(HasWindowBody(batch, {16, 0, 176, 204})) << "page list, page " << c.page;
    EXPECT_TRUE(HasWindowBody(batch, {16, 204, 176, 516})) << "member panel, page " << c.page;
    EXPECT_TRUE(HasWindowBody(batch, {24, 10 + 20 * c.page, 158, 20})) << "page bar, page " << c.page;
    for (const Rect& r : c.windows) {
      EXPECT_TRUE(HasWindowBody(batch, r)) << "page " << c.page << " window at " << r.x << "," << r.y;
    }
  }
}

// The field frame's windows come from one member: the talk window while it is shown (1..16),
// then the menu while it is shown; blocked (-1) and closed windows draw nothing.
TEST_F(FieldMenuTest, TheEventWindowsAreTheTalkWindowAndTheMenuThatAreShown) {
  struct Case {
    int messageWindow, mainWindow;
    bool talkDrawn, menuDrawn;
  };
  const Case cases[] = {
      {WIN_CLOSED, WIN_CLOSED, false, false},     {WIN_ACTIVE, WIN_BLOCKED, true, false},
      {WIN_CLOSED_HOLD, WIN_CLOSED, true, false}, {WIN_BLOCKED, WIN_ACTIVE, false, true},
      {WIN_CLOSED, WIN_OPENING, false, true},     {WIN_CLOSED, WIN_CLOSED_HOLD, false, true},
  };
  const Rect pageList{16, 0, 176, 204};
  // The talk box's body at the bottom, inside its frame.
  const int viewWidth = game_->system->viewWidth, viewHeight = game_->system->viewHeight;
  auto hasTalkBox = [&](const std::vector<QueuedSprite>& batch) {
    return std::any_of(batch.begin(), batch.end(), [&](const QueuedSprite& s) {
      return s.texture == TEX_WINDOW_SKIN && s.x == 16 + 4 && s.y == viewHeight - 144 + 4 && s.w == viewWidth - 8;
    });
  };
  world().objects[0].screenY = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "talk " << c.messageWindow << ", menu " << c.mainWindow);
    ShowPage(PAGE_STATUS, 0, 0);
    world().menu.messageWindow = c.messageWindow;
    world().menu.mainWindow = c.mainWindow;
    ClearBatch();
    EXPECT_EQ(View().DrawEventWindows(), 1);
    const std::vector<QueuedSprite> batch = Batch();
    EXPECT_EQ(hasTalkBox(batch), c.talkDrawn);
    EXPECT_EQ(HasWindowBody(batch, pageList), c.menuDrawn);
    if (!c.talkDrawn && !c.menuDrawn) {
      EXPECT_TRUE(batch.empty());
    }
  }
}

TEST_F(FieldMenuTest, WhileTheMenuGrowsOnlyFramesAreDrawn) {
  ShowPage(PAGE_ITEMS, 0, WIN_ACTIVE);
  world().menu.windowCounter[0] = 5;
  for (const QueuedSprite& s : Draw()) EXPECT_EQ(s.texture, TEX_WINDOW_SKIN);
}

TEST_F(FieldMenuTest, AnItemOfCodeThreeOpensNoTargetWindow) {
  Stock(0, 7, 3, 2);
  Press(BTN_MENU);
  Press(BTN_CONFIRM);  // the item list
  Press(BTN_CONFIRM);  // the action window, on use
  ASSERT_EQ(world().menu.actionWindow, WIN_ACTIVE);
  Press(BTN_CONFIRM);
  EXPECT_EQ(world().menu.targetWindow, WIN_CLOSED);
}

// The item windows after the last unit of an entry is used or discarded with a tap (one
// frame of confirm): they wait for the next confirm press over an emptied cell, and over the
// entry that has moved up when the target window was open; a discard of all keeps the
// action window for the entry that has moved up. The press that closes them never uses the
// ether that has come under the cursor.
TEST_F(FieldMenuTest, TheItemWindowsOfAnEntryThatRanOutWaitForTheNextConfirmPress) {
  struct Case {
    const char* name;
    int action;
    bool etherBehind;  // an ether in the next entry moves up into the emptied cell
    int targetAfter, actionAfter;                // once the tap is released
    int targetClosed, actionClosed, confirmClosed;  // after the next press and its release
  };
  const Case cases[] = {
      {"last potion used, cell empty", ACTION_USE, false, WIN_ACTIVE, WIN_ACTIVE, WIN_CLOSED, WIN_CLOSED,
       WIN_CLOSED},
      {"last potion used, ether moved up", ACTION_USE, true, WIN_ACTIVE, WIN_ACTIVE, WIN_CLOSED, WIN_CLOSED,
       WIN_CLOSED},
      {"potions discarded, cell empty", ACTION_DISCARD_ALL, false, WIN_CLOSED, WIN_ACTIVE, WIN_CLOSED,
       WIN_CLOSED, WIN_CLOSED},
      // The action window now stands for the ether: the press asks whether to discard it.
      {"potions discarded, ether moved up", ACTION_DISCARD_ALL, true, WIN_CLOSED, WIN_ACTIVE, WIN_CLOSED,
       WIN_ACTIVE, WIN_ACTIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().NewGame();
    frame().fieldMenu = FieldMenuLatches{};
    CharacterRecord& member = world().characters[40];
    // Level 10 and growth 10 give 400 hit points and 25 MP at most.
    member.level = 10;
    member.growth[2] = 10;
    member.growth[3] = 10;
    member.maxHp = 400;
    member.maxMp = 25;
    member.hp = 10;
    member.mp = 0;
    Stock(0, 5, 2, 1);  // the last potion
    world().items[5].power = 30;
    world().items[5].consumable = 1;
    if (c.etherBehind) {
      Stock(1, 6, 4, 3);
      world().items[6].power = 20;
      world().items[6].consumable = 1;
    }
    PlayPress(BTN_MENU);
    PlayPress(BTN_CONFIRM);  // the item list
    PlayPress(BTN_CONFIRM);  // the action window
    MenuState& m = world().menu;
    ASSERT_EQ(m.actionWindow, WIN_ACTIVE);
    m.actionCursor = c.action;
    PlayPress(BTN_CONFIRM);  // the target window, or the discard question
    if (c.action != ACTION_USE) m.confirmCursor = 1;
    PlayPress(BTN_CONFIRM);  // the potion is used up, or discarded
    ASSERT_EQ(ItemIdAt(world(), 0), c.etherBehind ? 6 : 0);
    EXPECT_EQ(m.targetWindow, c.targetAfter);
    EXPECT_EQ(m.actionWindow, c.actionAfter);
    EXPECT_EQ(m.confirmWindow, WIN_CLOSED);
    EXPECT_TRUE(HasWindowBody(Batch(), {304, 680, 527, 40})) << "the action window stays drawn";

    PlayPress(BTN_CONFIRM);
    EXPECT_EQ(m.targetWindow, c.targetClosed);
    EXPECT_EQ(m.actionWindow, c.actionClosed);
    EXPECT_EQ(m.confirmWindow, c.confirmClosed);
    EXPECT_EQ(m.contentWindow, WIN_ACTIVE);
    if (c.etherBehind) {
      EXPECT_EQ(world().inventoryQuantity[0], 3);
    }
    EXPECT_EQ(member.mp, 0);
  }
}

TEST_F(FieldMenuTest, AnEntryPastTheInventoryCountIsEmpty) {
  Stock(0, 5, 2, 1);
  world().inventory[4].itemId = 6;  // left over past the count
  world().items[6].effectType = 4;
  world().inventoryQuantity[4] = 9;
  Press(BTN_MENU);
  Press(BTN_CONFIRM);
  world().menu.column = 1;
  world().menu.row = 1;  // entry 4
  Press(BTN_CONFIRM);
  EXPECT_EQ(world().menu.actionWindow, WIN_CLOSED);
  EXPECT_EQ(ItemIdAt(world(), 4), 0);
}

}  // namespace
