// The typewriter: one character a frame into its own texture, the page's end, the instant
// reveal, the description box and the next-page marker.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "platform/path.h"
#include "tests/menu/menu_view_fixture.h"
#include "tests/world/sample_data.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"

namespace menu_test {
namespace {

constexpr uint32_t kCyan = 0xFF00FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Blanking the entry first leaves zeros after a short text, and the typewriter takes those zeros
// as the end of the page. The copy is clipped to the array, so a text that fills it leaves no
// closing zero.
void SetEntry(TextEntry& entry, std::u16string_view text) {
  entry = TextEntry{};
  text.copy(entry.text, std::min(text.size(), std::size(entry.text)));
}

// A header line, then five lines of "ab": 20 characters on the page.
const std::u16string kFiveLines = u"0007\r\nab\r\nab\r\nab\r\nab\r\nab\r\n";

// Starts each test with talk row 7 selected and holding the five-line page. Tests call TalkFrame
// or the View methods directly, so nothing is typed or drawn between those calls.
class MessageTextTest : public MenuViewTest {
 protected:
  void SetUp() override {
    MenuViewTest::SetUp();
    world().objects[0].screenY = 100;  // the talk box at the bottom
    world().message.talkIndex = 7;
    SetEntry(world().talkTexts[7], kFiveLines);
  }
  // One frame of the talk page's typewriter; the batch holds what it drew.
  int TalkFrame() {
    // Without this the sprites of earlier frames would still be in the batch and the per-frame
    // counts would not hold.
    ClearBatch();
    return View().DrawMessageText(MESSAGE_TALK, 0, 0, 0);
  }
  const MessageState& message() { return world().message; }
};

// Pins the frame order: draw what was typed before, then type one more. Frame 1 types into slot
// 528 and draws nothing, frame 20 types the last character and draws 19, and frame 21 draws all 20
// and sets textComplete.
TEST_F(MessageTextTest, TalkPageIsRevealedOneCharacterAFrameEachInItsOwnTexture) {
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(TalkFrame(), frame);
    EXPECT_EQ(message().textComplete, 0);
    // The character typed this frame has its texture; it is drawn from the next frame on.
    const auto* texture = device().texture(528 + frame - 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 128);
    // The next slot is still empty, so no frame runs ahead by a second character.
    EXPECT_FALSE(game_->graphics->HasTexture(528 + frame));
    const std::vector<QueuedSprite> batch = Batch();
    ASSERT_EQ(batch.size(), static_cast<size_t>(frame - 1));
    for (int j = 0; j < frame - 1; ++j) EXPECT_EQ(batch[j].texture, 528 + j);
  }
  // The frame after the fifth line break was typed, it is drawn and the page is complete.
  EXPECT_EQ(TalkFrame(), 20);
  EXPECT_EQ(message().textComplete, 1);
  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), 20u);
  for (int j = 0; j < 20; ++j) {
    SCOPED_TRACE(j);
    // Line breaks take up cells like letters do. Character 6 is the CR of the second line: row 1,
    // column 2, so x is 36 + 50 = 86 and y is 576 + 6 + 25 = 607.
    const int row = j / 4, column = j % 4;  // "ab", CR, LF on each row
    const QueuedSprite expected{528 + j, row == 0 ? kCyan : kWhite, 36 + 25 * column,
                                576 + 6 + 25 * row, 25, 25, 0, 0, 25, 25};
    EXPECT_EQ(batch[j], expected);
  }
  // The six characters skipped are the header "0007" and its line break, which never reach the
  // page buffer.
  EXPECT_EQ(std::u16string_view(world().messageText, 20), std::u16string_view(kFiveLines).substr(6));

  // The return value alone would not show a texture being rebuilt on a finished page, so the count
  // of created textures is compared as well.
  const int created = device().texturesCreated();
  EXPECT_EQ(TalkFrame(), 20);  // nothing more is typed
  EXPECT_EQ(device().texturesCreated(), created);
  EXPECT_EQ(Batch().size(), 20u);
}

TEST_F(MessageTextTest, CharacterTextureHoldsItsGlyphInTheTopLeftCell) {
  TalkFrame();  // 'a' into slot 528
  const auto* texture = device().texture(528);
  ASSERT_NE(texture, nullptr);
  int inside = 0, outside = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      // Only pixels with the top bit set are counted as part of the glyph. Drawing copies just the
      // 25 x 25 corner of the 128 x 128 texture, so any such pixel outside it would be lost on
      // screen.
      if ((texture->At(x, y) & 0x8000) == 0) continue;
      (x < 25 && y < 25 ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

TEST_F(MessageTextTest, TexturesAreReleasedOnceTheClosedWindowsButtonsAreUp) {
  // Twenty frames type the page and the twenty-first completes it, so slots 528 to 547 are filled
  // before the window closes.
  for (int frame = 0; frame < 21; ++frame) TalkFrame();
  MenuState& menu = world().menu;
  menu.messageWindow = WIN_CLOSED_HOLD;
  // A button still down keeps both the hold state and the textures; the release happens on the
  // first call that finds the buttons up.
  game_->system->input.buttonsHeld = BTN_CANCEL;
  View().ReleaseTextTextures();
  EXPECT_EQ(menu.messageWindow, WIN_CLOSED_HOLD);
  EXPECT_TRUE(game_->graphics->HasTexture(528));

  game_->system->input.buttonsHeld = 0;
  View().ReleaseTextTextures();
  EXPECT_EQ(menu.messageWindow, WIN_CLOSED);
  // Checks all 800 slots a page can use, not just the twenty typed here.
  for (int slot = 528; slot <= 1327; ++slot) ASSERT_FALSE(game_->graphics->HasTexture(slot)) << slot;
}

TEST_F(MessageTextTest, TexturesStayWhileTheTalkWindowIsOpen) {
  TalkFrame();
  world().menu.messageWindow = WIN_ACTIVE;
  View().ReleaseTextTextures();
  EXPECT_EQ(world().menu.messageWindow, WIN_ACTIVE);
  EXPECT_TRUE(game_->graphics->HasTexture(528));
}

// A page may end before its fifth line break. Frames 1 to 8 type the eight characters after the
// header, and frame 9 meets the zero, types nothing and completes the page.
TEST_F(MessageTextTest, RowWithFewerLineBreaksCompletesAtItsEnd) {
  SetEntry(world().talkTexts[7], u"0007\r\nab\r\ncd\r\n");  // the file ended: the rest is zeros
  for (int frame = 1; frame <= 8; ++frame) EXPECT_EQ(TalkFrame(), frame);
  EXPECT_EQ(message().textComplete, 0);
  EXPECT_EQ(TalkFrame(), 8);
  EXPECT_EQ(message().textComplete, 1);
  EXPECT_EQ(Batch().size(), 8u);
  // The closing zero must not be given a texture of its own.
  EXPECT_FALSE(game_->graphics->HasTexture(528 + 8));
}

TEST_F(MessageTextTest, FullRowWithoutLineBreaksStopsAtItsLastCharacter) {
  // Six header characters and 794 letters make 800, with neither a line break nor a zero to stop
  // at. Only the length limit ends this page, so reading on would run past the row.
  SetEntry(world().talkTexts[7], u"0007\r\n" + std::u16string(794, u'x'));
  world().message.instantText = 1;
  EXPECT_EQ(View().DrawWholeMessageText(MESSAGE_TALK, 0, 0, 0), 794);
  EXPECT_EQ(message().textComplete, 1);
  // The request for instant text is used up by the reveal, so the next page types at normal speed
  // unless it is asked for again.
  EXPECT_EQ(message().instantText, 0);
  EXPECT_TRUE(game_->graphics->HasTexture(528 + 793));
  EXPECT_FALSE(game_->graphics->HasTexture(528 + 794));
  EXPECT_EQ(Batch().size(), 794u);
}

TEST_F(MessageTextTest, InstantRevealShowsTheWholePageInOneFrameDrawnOnce) {
  world().message.instantText = 1;
  // Were typing resumed at 3, the characters before it would keep whatever the buffer held.
  world().message.typedCount = 3;  // a page part typed: started again
  EXPECT_EQ(View().DrawWholeMessageText(MESSAGE_TALK, 0, 0, 0), 20);
  EXPECT_EQ(message().textComplete, 1);
  EXPECT_EQ(message().instantText, 0);
  const std::vector<QueuedSprite> batch = Batch();
  // Running the 21 typing frames without dropping their drawing would queue 0 + 1 + ... + 19 + 20
  // = 210 sprites; only the final 20 may remain.
  ASSERT_EQ(batch.size(), 20u);
  EXPECT_EQ(batch[19].texture, 528 + 19);
  // The colour changes right after the first line's LF: character 3 is that LF and still cyan,
  // character 4 opens the second line in white.
  EXPECT_EQ(batch[4].color, kWhite);
  EXPECT_EQ(batch[3].color, kCyan);
}

TEST_F(MessageTextTest, TalkIndexOutsideTheTableIsAnEmptyPage) {
  for (int index : {-1, 2048, 1 << 30}) {
    world().message.talkIndex = index;
    // Each index starts from a reset message, not from the state the previous index left behind.
    View().ResetMessage();
    EXPECT_EQ(TalkFrame(), 0);
    EXPECT_EQ(message().textComplete, 1);
    EXPECT_TRUE(Batch().empty());
  }
}

TEST_F(MessageTextTest, TalkTextMovesToTheTopWhenThePlayerStandsLow) {
  // The limit is 720 - 144 = 576, so 577 is the first position that counts as low. The text then
  // starts at y 6 instead of 582.
  world().objects[0].screenY = 577;  // inside the bottom 144 pixels of the 720-high view
  TalkFrame();
  TalkFrame();
  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].y, 6);
}

// The field menu's item list with two items whose descriptions differ.
class DescriptionTest : public MessageTextTest {
 protected:
  void SetUp() override {
    MessageTextTest::SetUp();
    MapSceneEntity& w = world();
    w.inventory[0].itemId = 1;
    w.inventory[1].itemId = 2;
    w.inventoryCount = 2;
    // Descriptions sit one row above their id: item 1 reads row 2, item 2 row 3 and spell 5 row 6.
    // Each page is four letters and five line breaks, 14 characters.
    SetEntry(w.itemDescriptions[2], u"0001\r\nAAAA\r\n\r\n\r\n\r\n\r\n");
    SetEntry(w.itemDescriptions[3], u"0002\r\nBBBB\r\n\r\n\r\n\r\n\r\n");
    SetEntry(w.magicDescriptions[6], u"0005\r\nMMMM\r\n\r\n\r\n\r\n\r\n");
    // At 8 the window is fully open, and descriptions type only from then on.
    w.menu.windowCounter[0] = 8;
    // Words lie 18 characters apart in one flat array, so word 12, the marker, starts at 12 * 18.
    w.systemWords.text[12 * 18] = u'\u25BC';  // ▼
    w.systemWords.lengths[12] = 1;
  }
  // The defaults stand for the field item list. A listKind of 1 selects the equipment candidates,
  // isMagic the spell list, and shopMode 1 or 2 the buy or sell list.
  void DescriptionFrame(int listKind = 0, int isMagic = 0, int shopMode = 0) {
    ClearBatch();
    View().DrawDescription(listKind, isMagic, shopMode);
  }
};

TEST_F(DescriptionTest, MovingTheCursorRestartsTheDescriptionOnTheNextFrame) {
  for (int frame = 0; frame < 6; ++frame) DescriptionFrame();
  EXPECT_EQ(message().helpIndex, 2);
  const int typedBefore = message().typedCount;
  EXPECT_GT(typedBefore, 2);
  EXPECT_EQ(world().messageText[0], u'A');

  world().menu.column = 1;  // onto the second item
  DescriptionFrame();
  EXPECT_EQ(message().helpIndex, 3);
  // The new row is noted at once, but the old text still types one more character; the change is
  // seen on the next call, which clears the count and types the first character of the new text.
  EXPECT_EQ(message().typedCount, typedBefore + 1);
  DescriptionFrame();
  EXPECT_EQ(message().typedCount, 1);
  EXPECT_EQ(world().messageText[0], u'B');
}

TEST_F(DescriptionTest, DescriptionIsWhiteAtItsListsPlaceAndTypesOnlyWhileTheMenuIsOpen) {
  world().menu.windowCounter[0] = 7;
  DescriptionFrame();
  DescriptionFrame();
  EXPECT_TRUE(Batch().empty());
  EXPECT_EQ(message().typedCount, 0);

  world().menu.windowCounter[0] = 8;
  for (int frame = 0; frame < 4; ++frame) DescriptionFrame();
  const std::vector<QueuedSprite> batch = Batch();
  // Four frames type four characters, and the newest is not drawn until the frame after.
  ASSERT_EQ(batch.size(), 3u);
  for (const QueuedSprite& s : batch) EXPECT_EQ(s.color, kWhite);
  EXPECT_EQ(batch[0].x, 288 + 36);
  EXPECT_EQ(batch[0].y, 0 + 6);
}

TEST_F(DescriptionTest, InstantDescriptionAppearsWholeWithItsMarker) {
  world().message.instantText = 1;
  DescriptionFrame();
  EXPECT_EQ(message().textComplete, 1);
  EXPECT_EQ(message().instantText, 0);
  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), 14u + 1u);  // "AAAA" and five line breaks, then the marker
  GlyphCell marker;
  marker.ch = u'\u25BC';
  // Fills in the sheet and source cell, so the expected sprite follows wherever the glyph was
  // placed. The marker is drawn 25 x 12 from a 25 x 25 cell, at half height.
  LookUpGlyph(marker);
  EXPECT_EQ(batch.back(), (QueuedSprite{marker.texture, kWhite, 1150, 50, 25, 12, marker.srcX,
                                        marker.srcY, 25, 25}));
}

TEST_F(DescriptionTest, EachListDescribesTheEntryUnderItsCursor) {
  MapSceneEntity& w = world();
  w.scene.partyMembers[1] = 41;
  w.scene.fieldMagicScroll[41] = 3;
  // Scroll 3, plus row 1 of three entries, plus column 1 gives entry 7 in the list of member 41,
  // whom memberCursor 1 picks.
  w.learnedMagic[41][3 + 3 + 1].magicId = 5;
  w.scene.shopStock[2] = 2;
  struct Case {
    const char* what;
    int listKind, isMagic, shopMode;
    int expectedHelp;
    char16_t firstCharacter;
    int x, y;
  };
  const Case cases[] = {
      {"equipment candidates", 1, 0, 0, 3, u'B', 288, 240},
      {"magic list", 0, 1, 0, 6, u'M', 288, 0},
      {"shop buy list", 0, 0, 1, 3, u'B', 176, 26},
      {"shop sell grid", 0, 0, 2, 3, u'B', 176, 26},
  };
  w.menu.memberCursor = 1;
  w.menu.row = 1, w.menu.column = 1;
  w.menu.targetRow = 2;
  // Three entries a row: -5 + 2 * 3 + 0 = 1, the inventory entry holding item 2.
  w.scene.listScroll = -5;  // with targetRow 2 and targetColumn 0: entry 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases expect row 3. Going back to the empty row makes each one find its own entry
    // instead of passing on the last result.
    w.message.helpIndex = w.message.helpIndexPrev = 1;
    DescriptionFrame(c.listKind, c.isMagic, c.shopMode);
    EXPECT_EQ(w.message.helpIndex, c.expectedHelp);
    // The first call only notes the new row; the next restarts and types, and the one after draws
    // the first character.
    for (int frame = 0; frame < 3; ++frame) DescriptionFrame(c.listKind, c.isMagic, c.shopMode);
    EXPECT_EQ(w.messageText[0], c.firstCharacter);
    const std::vector<QueuedSprite> batch = Batch();
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(batch[0].x, c.x + 36);
    EXPECT_EQ(batch[0].y, c.y + 6);
  }
}

// Row 1 is the description of id 0 and serves as the empty one. The largest int is among the ids
// because adding 1 to it would overflow, so the range must be checked before the row is computed.
TEST_F(DescriptionTest, EntryOutsideTheInventoryOrAnIdOfNoItemDescribesTheEmptyRow) {
  world().scene.listScroll = 1 << 30;
  DescriptionFrame();
  EXPECT_EQ(message().helpIndex, 1);
  world().scene.listScroll = 0;
  for (int id : {-7, 5000, std::numeric_limits<int>::max()}) {
    world().inventory[0].itemId = id;
    DescriptionFrame();
    EXPECT_EQ(message().helpIndex, 1) << id;
  }
  world().inventory[0].itemId = 4000;  // an item without a description
  DescriptionFrame();
  EXPECT_EQ(message().helpIndex, 4001);
  // As with a moved cursor, the new row takes hold one call later; being blank, it completes at
  // once with nothing typed.
  DescriptionFrame();
  EXPECT_EQ(message().textComplete, 1);
  EXPECT_EQ(message().typedCount, 0);
}

TEST_F(DescriptionTest, PageMarkerShowsThirtyFramesOfFortyEightAndBobs) {
  int visible = 0;
  std::vector<int> ys;
  for (int call = 0; call < 48; ++call) {
    ClearBatch();
    View().DrawPageMarker(1);
    const std::vector<QueuedSprite> batch = Batch();
    // A hidden marker queues nothing, so ys lists visible calls only: phases 0 to 28, then phase
    // 47.
    if (batch.empty()) continue;
    ++visible;
    ys.push_back(batch[0].y);
    EXPECT_EQ(batch[0].x, 1150);
  }
  EXPECT_EQ(visible, 30);
  EXPECT_EQ(ys.front(), 50);     // bob 0 at the start
  EXPECT_EQ(ys[28], 50 + 4);     // bob 28 / 6
  EXPECT_EQ(ys.back(), 50 + 1);  // the call at phase 47: bob 8 - 47 / 6
  // After 48 calls the phase has wrapped to its start.
  EXPECT_EQ(message().markerBlink, 0);
}

TEST_F(DescriptionTest, TalkMarkerFollowsTheTalkBox) {
  struct Case {
    int type, screenY, x, y;
  };
  const Case cases[] = {
      {0, 100, 1248 / 2 + 16, 720 - 14},
      {0, 600, 1248 / 2 + 16, 130},
      {2, 100, 1039, 90},
      {3, 100, 1150, 290},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    world().objects[0].screenY = c.screenY;
    // Phase 0 is visible and has no bob, so the expected y is the marker's resting place.
    world().message.markerBlink = 0;
    ClearBatch();
    View().DrawPageMarker(c.type);
    const std::vector<QueuedSprite> batch = Batch();
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].x, c.x);
    EXPECT_EQ(batch[0].y, c.y);
  }
}

// The talks of the sample data: every page ends at its fifth line break, the speaker cyan.
TEST_F(MenuViewTest, SampleDataTalkPageCompletesAtItsFifthLineBreak) {
  const auto data = world_test::FindSampleData();
  if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
  world_test::UseDataFolder(*game_, *data);
  ASSERT_TRUE(game_->LoadGameData());
  MapSceneEntity& w = world();
  w.objects[0].screenY = 100;
  w.message.talkIndex = 19;
  // The view ends at the row's first zero, and the 6 skips the header and its line break.
  const std::u16string_view page(w.talkTexts[19].text + 6);
  size_t breaks = 0, end = 0;
  while (breaks < 5 && (end = page.find(u"\r\n", end)) != std::u16string_view::npos) end += 2, ++breaks;
  // A sample row with fewer breaks would complete at its end instead, and the frame count below
  // would test another rule.
  ASSERT_EQ(breaks, 5u);

  int frames = 0;
  // The bound keeps a page that never completes from hanging the test.
  while (w.message.textComplete == 0 && frames < 800) {
    ClearBatch();
    View().DrawMessageText(MESSAGE_TALK, 0, 0, 0);
    ++frames;
  }
  // One frame for each character, and one more to find the page complete.
  EXPECT_EQ(frames, static_cast<int>(end) + 1);
  EXPECT_EQ(w.message.typedCount, static_cast<int>(end));
  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), end);
  const size_t speakerEnd = page.find(u"\r\n") + 2;
  for (size_t j = 0; j < end; ++j) EXPECT_EQ(batch[j].color, j < speakerEnd ? kCyan : kWhite) << j;
  // Any message box raised while loading or drawing fails the test with its text.
  for (const auto& box : host_->messageBoxes()) ADD_FAILURE() << platform::ToUtf8(box.text);
}

}  // namespace
}  // namespace menu_test
