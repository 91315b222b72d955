// The talk window page by page, the yes/no window on its last page, and the player and the
// person spoken to turning towards each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "menu/talk_window.h"
#include "tests/menu/menu_view_fixture.h"
#include "world/map_scene_entity.h"

namespace menu_test {
namespace {

void SetEntry(TextEntry& entry, std::u16string_view text) {
  entry = TextEntry{};
  text.copy(entry.text, std::min(text.size(), std::size(entry.text)));
}

// A header line, then five lines of "ab": 20 characters on the page.
const std::u16string kPage = u"0000\r\nab\r\nab\r\nab\r\nab\r\nab\r\n";
constexpr int kTalk = 40;

struct Talk {
  int start = kTalk, pages = 1, hasChoice = 0, autoClose = 0;
};

class TalkWindowTest : public MenuViewTest {
 protected:
  void SetUp() override {
    MenuViewTest::SetUp();
    world().objects[0].screenY = 100;
    for (int row = kTalk; row < kTalk + 3; ++row) SetEntry(world().talkTexts[row], kPage);
  }

  // One field frame of a running talk, in the field frame's order: the event drives the
  // window, the yes/no window runs on the last page, a closed window lets go of its
  // textures once the keys are up, and the box is drawn.
  void Frame(uint32_t buttons, uint32_t dirs = 0) {
    game_->system->input.buttonsHeld = buttons;
    game_->system->input.dirHeld = dirs;
    ClearBatch();
    ShowEventMessage(records(), frame(), talk_.start, talk_.pages, talk_.hasChoice, talk_.autoClose);
    MenuState& m = menu();
    if (world().scene.choiceRequested != 0 && world().message.textComplete != 0 &&
        world().message.pagesLeft == 1) {
      View().UpdateChoiceWindow();
    }
    if ((buttons & (BTN_CONFIRM | BTN_CANCEL)) == 0 && m.messageWindow == WIN_CLOSED_HOLD) {
      View().ReleaseTextTextures();
    }
    if (m.messageWindow >= 1 && m.messageWindow <= 16) View().DrawMessageWindow();
  }
  void Frames(int n, uint32_t buttons, uint32_t dirs = 0) {
    for (int i = 0; i < n; ++i) Frame(buttons, dirs);
  }
  // Opens the talk as an event does, with confirm still held from the press.
  void Open(Talk talk) {
    talk_ = talk;
    menu().messageWindow = WIN_OPENING;
    if (talk.hasChoice == 1) {
      menu().memberWindow = WIN_OPENING;
      world().scene.choiceRequested = 1;
    }
  }
  // Frames until the page on show is typed to its end.
  int FramesUntilComplete(uint32_t buttons) {
    int n = 0;
    while (world().message.textComplete == 0 && n < 100) {
      Frame(buttons);
      ++n;
    }
    return n;
  }

  MenuState& menu() { return world().menu; }
  MessageState& message() { return world().message; }
  Talk talk_;
};

TEST_F(TalkWindowTest, OpensInNineFramesThenWaitsForTheOpeningPressToBeReleased) {
  world().menu.shopWindow = WIN_CLOSED;
  Open({});
  Frame(BTN_CONFIRM);
  EXPECT_EQ(message().messageActive, 1);
  EXPECT_EQ(menu().mainWindow, WIN_BLOCKED);
  EXPECT_EQ(menu().shopWindow, WIN_BLOCKED);
  EXPECT_EQ(message().talkIndex, kTalk);
  EXPECT_EQ(message().pagesLeft, 1);
  for (int f = 2; f <= 8; ++f) Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_OPENING);
  EXPECT_EQ(menu().windowCounter[0], 8);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_OPEN);
  Frames(5, BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_OPEN);
  Frame(0);
  EXPECT_EQ(menu().messageWindow, WIN_ACTIVE);
}

TEST_F(TalkWindowTest, TwoPagesOnePressEachOnlyOnceThePageIsComplete) {
  Open({kTalk, 2});
  Frames(9, BTN_CONFIRM);
  Frame(0);  // active
  ASSERT_EQ(menu().messageWindow, WIN_ACTIVE);
  // A press while page 1 is still typing is not read.
  Frames(3, BTN_CONFIRM);
  EXPECT_EQ(message().talkIndex, kTalk);
  EXPECT_EQ(message().textComplete, 0);
  // Held on: the page completes and the same press turns it.
  FramesUntilComplete(BTN_CONFIRM);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(message().talkIndex, kTalk + 1);
  EXPECT_EQ(message().pagesLeft, 1);
  EXPECT_EQ(message().textComplete, 0);
  EXPECT_EQ(frame().talkPageCounter, 1);
  // Page 2 types at once; keeping the button down through it closes nothing.
  FramesUntilComplete(BTN_CONFIRM);
  Frames(10, BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_ACTIVE);
  Frame(0);
  EXPECT_EQ(frame().talkPageCounter, 2);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
  EXPECT_EQ(message().messageActive, 1);
  Frames(8, BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
  EXPECT_EQ(menu().windowCounter[0], 0);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED_HOLD);
  EXPECT_EQ(message().messageActive, 0);
  EXPECT_EQ(menu().mainWindow, WIN_CLOSED);
  EXPECT_EQ(menu().shopWindow, WIN_CLOSED);
  EXPECT_EQ(message().helpIndex, 1);
  EXPECT_TRUE(game_->graphics->HasTexture(528));
  Frame(0);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
  EXPECT_FALSE(game_->graphics->HasTexture(528));
}

TEST_F(TalkWindowTest, ReleasingBeforeThePageIsCompleteDoesNotSpendThePress) {
  Open({kTalk, 2});
  Frames(9, BTN_CONFIRM);
  Frame(0);
  FramesUntilComplete(0);
  Frame(BTN_CONFIRM);  // page 2
  ASSERT_EQ(message().talkIndex, kTalk + 1);
  Frame(0);  // released while page 2 types: still odd
  EXPECT_EQ(frame().talkPageCounter, 1);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_ACTIVE);
  FramesUntilComplete(0);
  Frame(0);
  EXPECT_EQ(frame().talkPageCounter, 2);
  Frame(BTN_CANCEL);  // cancel turns pages too
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
}

TEST_F(TalkWindowTest, AutoCloseRemovesTheWindowWithoutShrinking) {
  Open({kTalk, 1, 0, 1});
  Frames(9, BTN_CONFIRM);
  Frame(0);
  FramesUntilComplete(0);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
  EXPECT_EQ(menu().windowCounter[0], 0);
  EXPECT_EQ(message().messageActive, 0);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED_HOLD);
  Frame(0);  // the field frame lets go of it
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
}

TEST_F(TalkWindowTest, TheBoxAndItsTextMoveToTheTopWhileThePlayerStandsLow) {
  struct Case {
    int playerScreenY, boxTop;
  };
  for (const Case c : {Case{100, 576}, Case{576, 576}, Case{577, 0}, Case{700, 0}}) {
    SCOPED_TRACE(c.playerScreenY);
    world().objects[0].screenY = c.playerScreenY;
    menu().windowCounter[0] = 8;
    message().textComplete = 0;
    message().typedCount = 3;
    ClearBatch();
    View().DrawMessageWindow();
    const std::vector<QueuedSprite> batch = Batch();
    ASSERT_GE(batch.size(), 12u);
    EXPECT_EQ(batch[0].y, c.boxTop + 4);  // the body inside the frame
    EXPECT_EQ(batch[0].x, 16 + 4);
    EXPECT_EQ(batch[0].w, game_->system->viewWidth - 8);
    EXPECT_EQ(batch[9].texture, 528);     // the leading typed character follows the box
    EXPECT_EQ(batch[9].y, c.boxTop + 6);
  }
}

TEST_F(TalkWindowTest, YesNoWindowOpensOnTheCompletePageAndClosesTogetherWithTheTalk) {
  Open({kTalk, 1, 1, 0});
  Frames(9, BTN_CONFIRM);
  Frame(0);
  EXPECT_EQ(menu().memberWindow, WIN_OPENING);  // waits for the page
  EXPECT_EQ(menu().windowCounter[1], 0);
  FramesUntilComplete(0);
  Frames(9, 0);
  EXPECT_EQ(menu().memberWindow, WIN_OPEN);
  // A press while the yes/no window is not yet taking input leaves the talk open.
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_ACTIVE);
  Frame(0);
  EXPECT_EQ(menu().memberWindow, WIN_ACTIVE);
  // Down: the lower row (yes); held, it does not move again before the repeat delay.
  Frame(0, DIR_DOWN);
  EXPECT_EQ(menu().memberCursor, 1);
  Frames(20, 0, DIR_DOWN);
  EXPECT_EQ(menu().memberCursor, 1);
  EXPECT_EQ(world().scene.choiceAnswer, 1);
  Frame(BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSING);
  EXPECT_EQ(menu().memberWindow, WIN_CLOSING);
  Frames(9, BTN_CONFIRM);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED_HOLD);
  EXPECT_EQ(world().scene.choiceAnswer, 1);  // kept after both windows went
  Frames(3, 0);
  EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
  EXPECT_EQ(world().scene.choiceAnswer, 1);
}

TEST_F(TalkWindowTest, YesNoCursorTogglesAndRepeatsAfterTheFieldDelay) {
  menu().messageWindow = WIN_ACTIVE;
  menu().memberWindow = WIN_ACTIVE;
  message().textComplete = 1;
  menu().repeatCounter[1] = kRepeatDelayField;
  std::vector<int> moves;
  int previous = menu().memberCursor;
  for (int f = 1; f <= 56; ++f) {
    game_->system->input.dirHeld = DIR_UP;
    View().UpdateChoiceWindow();
    if (menu().memberCursor != previous) moves.push_back(f);
    previous = menu().memberCursor;
  }
  EXPECT_EQ(moves, (std::vector<int>{1, 49, 52, 55}));
  // The field menu's options page keeps the cursor still.
  menu().category = 7;
  const int before = menu().memberCursor;
  for (int f = 0; f < 60; ++f) View().UpdateChoiceWindow();
  EXPECT_EQ(menu().memberCursor, before);
}

TEST_F(TalkWindowTest, YesNoWindowDrawsItsFrameCursorBarAndBothWords) {
  const std::u16string no = u"いいえ", yes = u"はい";
  std::copy(no.begin(), no.end(), world().systemWords.text + 15 * 18);
  world().systemWords.lengths[15] = 3;
  std::copy(yes.begin(), yes.end(), world().systemWords.text + 16 * 18);
  world().systemWords.lengths[16] = 2;
  menu().messageWindow = WIN_ACTIVE;
  menu().memberWindow = WIN_ACTIVE;
  menu().windowCounter[1] = 8;
  menu().memberCursor = 1;
  message().textComplete = 1;
  ClearBatch();
  View().UpdateChoiceWindow();
  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), 9u + 9u + 5u);
  EXPECT_EQ(batch[0], (QueuedSprite{5, 0x7FFFFFFF, 855, 720 - 224 + 4, 192, 42, 0, 0, 16, 16}));
  EXPECT_EQ(batch[9].y, 720 - 220 + 20 + 4);  // the bar on the lower row
  EXPECT_EQ(batch[18].x, 855);
  EXPECT_EQ(batch[18].y, 720 - 220);
  EXPECT_EQ(batch[21].x, 855);
  EXPECT_EQ(batch[21].y, 720 - 200);
  EXPECT_EQ(batch[22].x, 875);
}

TEST_F(TalkWindowTest, FaceSpeakerTurnsBothByTheSignsOfTheOffset) {
  struct Case {
    int dx, dy, player, speaker;
  };
  const Case cases[] = {
      {48, 48, 70, 30}, {-48, -48, 30, 70}, {48, -48, 60, 40}, {-48, 48, 40, 60},
      {96, 0, 50, 20},  {-48, 0, 20, 50},   {0, 48, 10, 0},    {0, -48, 0, 10},
  };
  message().speakerObject = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    world().objects[0] = ObjectEntry{};
    world().objects[0].worldX = 480, world().objects[0].worldY = 480;
    world().objects[5].worldX = 480 + c.dx, world().objects[5].worldY = 480 + c.dy;
    world().objects[5].facing = 99;
    world().objects[5].pages[0].facesSpeaker = 1;
    View().FaceSpeaker();
    EXPECT_EQ(world().objects[0].facing, c.player);
    EXPECT_EQ(world().objects[5].facing, c.speaker);
    world().objects[5].pages[0].facesSpeaker = 0;
    world().objects[5].facing = 99;
    View().FaceSpeaker();
    EXPECT_EQ(world().objects[5].facing, 99);
  }
  // The same place, or nobody spoken to: nobody turns.
  world().objects[0].facing = 20;
  world().objects[5].worldX = world().objects[0].worldX;
  world().objects[5].worldY = world().objects[0].worldY;
  View().FaceSpeaker();
  EXPECT_EQ(world().objects[0].facing, 20);
  message().speakerObject = 0;
  View().FaceSpeaker();
  EXPECT_EQ(world().objects[0].facing, 20);
  message().speakerObject = 300;
  View().FaceSpeaker();
  EXPECT_EQ(world().objects[0].facing, 20);
}

TEST_F(TalkWindowTest, TalkRowsOutsideTheTextsCloseAtOnceAndAnswerNo) {
  for (const Talk t : {Talk{-1, 1, 1, 0}, Talk{kTalkTextCount, 1, 1, 0}, Talk{kTalkTextCount - 1, 2, 1, 0}}) {
    SCOPED_TRACE(t.start);
    menu() = MenuState{};
    world().scene.choiceAnswer = 1;
    menu().memberCursor = 1;
    Open(t);
    Frame(BTN_CONFIRM);
    EXPECT_EQ(menu().messageWindow, WIN_CLOSED_HOLD);
    EXPECT_EQ(menu().memberWindow, WIN_CLOSED);
    EXPECT_EQ(message().messageActive, 0);
    EXPECT_EQ(world().scene.choiceAnswer, 0);
    Frame(0);
    EXPECT_EQ(menu().messageWindow, WIN_CLOSED);
  }
}

}  // namespace
}  // namespace menu_test
