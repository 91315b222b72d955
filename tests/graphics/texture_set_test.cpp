// The texture sets: the 97-call start-up pass, the scene reloads, the leader's field sheet
// and the refill after a device re-creation.
#include <gtest/gtest.h>

#include <fstream>

#include "world/textures/texture_set.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using tesvi_test::PngPicture;
using tesvi_test::SetRow;

// Distinct one-colour pictures tell the files apart by their bottom-left texel.
constexpr uint8_t kIndexA = 40, kIndexB = 120, kIndexLeader = 200;

uint16_t TexelOf(uint8_t index) {
  return static_cast<uint16_t>(0x8000 | (index >> 3) << 10 | ((255 - index) >> 3) << 5 | ((index / 2) >> 3));
}

class TextureSetTest : public tesvi_test::GraphicsFixture {
 protected:
  void SetUp() override {
    GraphicsFixture::SetUp();
    graphics_->textureSet.passStep = 0;
    WriteOneColour("a.png", kIndexA);
    WriteOneColour("b.png", kIndexB);
    WriteOneColour("lead.png", kIndexLeader);
    // Every third slot is empty; the rest show a.png.
    for (int slot = 0; slot < kNamedTextureSlots; ++slot) SetMaster(slot, slot % 3 == 0 ? u"null0000.png" : u"a.png");
    // The leader's sheet row (24 + character id) names lead.png for every character.
    for (int id = 0; id < 48; ++id) SetMaster(24 + id, u"lead.png");
    // The rows over the glyph pages are empty, as in the game's lists.
    for (int slot = 424; slot < kNamedTextureSlots; ++slot) SetMaster(slot, u"");
  }

  void WriteOneColour(const std::string& name, uint8_t index) {
    PngPicture picture;
    picture.pixel = [index](int, int) { return std::vector<uint16_t>{index}; };
    ASSERT_TRUE(tesvi_test::WritePng(dataDir() / name, picture));
  }

  FileNameRow& Master(int slot) {
    if (slot < 160) return mapScene_->textureNames[slot];
    if (slot < 184) return mapScene_->mapTextureNames[slot - 160];
    return mapScene_->commonTextureNames[slot - 184];
  }
  void SetMaster(int slot, std::u16string_view name) { SetRow(Master(slot), name); }

  CReSur Textures() { return CReSur(graphics_.get(), system_.get(), mapScene_.get()); }

  // The file a slot shows: 'a', 'b', 'l' (leader), '-' (empty) or '?' (anything else).
  char Shows(int slot) {
    const auto* texture = device().texture(slot);
    if (texture == nullptr) return '-';
    const uint16_t texel = texture->At(0, 511);
    if (texel == TexelOf(kIndexA)) return 'a';
    if (texel == TexelOf(kIndexB)) return 'b';
    if (texel == TexelOf(kIndexLeader)) return 'l';
    return '?';
  }
  char Expected(int slot) {
    if (slot >= 24 && slot < 72) return 'l';
    return slot % 3 == 0 ? '-' : 'a';
  }

  void RunWholePass() {
    for (int call = 0; call < 97; ++call) ASSERT_TRUE(Textures().Reload(0)) << call;
    ASSERT_EQ(mapScene_->scene.reloadPending, 0);
  }
};

TEST_F(TextureSetTest, StartUpPassLoadsTenSlotsAndOnePagePerCallOver97Calls) {
  mapScene_->scene.absent[0] = 1;  // with nobody present no leader sheet touches slot 184
  for (int id = 1; id < 48; ++id) mapScene_->scene.absent[id] = 1;
  for (int step = 0; step <= 95; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Textures().Reload(0));
    EXPECT_EQ(graphics_->textureSet.passStep, step + 1);
    EXPECT_EQ(mapScene_->scene.reloadPending, 1);
    const int first = step < 42 ? 10 * step : (step == 42 ? 420 : -1);
    const int last = step < 42 ? first + 9 : (step == 42 ? 423 : -2);
    for (int slot = first; slot <= last; ++slot) {
      EXPECT_EQ(Shows(slot), Expected(slot)) << slot;
      EXPECT_EQ(mapScene_->loadedTextureNames[slot].Name(), Master(slot).Name());
    }
    if (step < 42) {
      EXPECT_EQ(Shows(last + 1), '-');  // the next step's slots wait
    }
    EXPECT_TRUE(graphics_->HasTexture(424 + step));
    if (step < 95) {
      EXPECT_FALSE(graphics_->HasTexture(425 + step));
    }
  }
  ASSERT_TRUE(Textures().Reload(0));  // the 97th call ends the pass
  EXPECT_EQ(mapScene_->scene.reloadPending, 0);
  EXPECT_EQ(graphics_->textureSet.passStep, 96);
  // The pass never loads the rows above 423 as files: they are the glyph pages.
  for (int slot = 424; slot < 520; ++slot) EXPECT_EQ(device().texture(slot)->width, 512) << slot;
  EXPECT_FALSE(graphics_->HasTexture(520));

  // A later pass request (a world reset) only clears the flag.
  const int created = device().texturesCreated();
  mapScene_->scene.reloadPending = 1;
  EXPECT_TRUE(Textures().Reload(0));
  EXPECT_EQ(mapScene_->scene.reloadPending, 0);
  EXPECT_EQ(device().texturesCreated(), created);
}

TEST_F(TextureSetTest, FirstStepMakesTheAsciiSheetsOverTheirSlotsForGlyphFontOne) {
  system_->glyphFont = 1;
  ASSERT_TRUE(Textures().Reload(0));
  EXPECT_EQ(Shows(6), '?');
  EXPECT_EQ(Shows(7), '?');
  EXPECT_EQ(Shows(5), 'a');
}

TEST_F(TextureSetTest, FailedFileInAPassStepIsReportedOnceAndThePassGoesOn) {
  SetMaster(12, u"missing.png");
  ASSERT_TRUE(Textures().Reload(0));
  EXPECT_FALSE(Textures().Reload(0));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, dataDirGamePath() + u"missing.png ファイルが見つかりません");
  EXPECT_EQ(Shows(13), 'a');  // the rest of the step still loaded
  EXPECT_TRUE(Textures().Reload(0));
  EXPECT_EQ(graphics_->textureSet.passStep, 3);
  EXPECT_EQ(messages().size(), 1u);
}

// One broken file named by many slots (in one step and across steps) shows one box per
// texture pass; the next pass (a scene reload) reports it again, once.
TEST_F(TextureSetTest, ABrokenFileNamedBySeveralSlotsIsReportedOncePerPass) {
  std::ofstream(dataDir() / "broken.png") << "not a picture";
  for (const int slot : {11, 12, 13, 14, 15, 16, 57, 130}) SetMaster(slot, u"broken.png");
  for (int call = 0; call < 97; ++call) Textures().Reload(0);
  ASSERT_EQ(mapScene_->scene.reloadPending, 0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text.find(dataDirGamePath() + u"broken.png "), 0u);
  EXPECT_EQ(Shows(17), 'a');  // the other slots loaded

  for (const int slot : {160, 161, 162}) SetMaster(slot, u"broken.png");
  EXPECT_FALSE(Textures().Reload(2));
  EXPECT_EQ(messages().size(), 2u);
}

TEST_F(TextureSetTest, NamesThatLeaveTheDataDirectoryAreRefused) {
  for (std::u16string_view name : {u"..\\a.png", u"sub\\..\\..\\a.png", u"\\tmp\\a.png", u"C:\\a.png"}) {
    host_->ClearMessageBoxes();
    graphics_->textureSet.passStep = 0;
    SetMaster(1, name);
    EXPECT_FALSE(Textures().Reload(0));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, dataDirGamePath() + std::u16string(name) + u" ファイルが見つかりません");
    EXPECT_EQ(Shows(1), '-');
  }
}

TEST_F(TextureSetTest, SceneReloadsReplaceOnlyChangedSlots) {
  RunWholePass();
  mapScene_->scene.partyMembers[0] = 40;
  // While a pass is pending the scene reloads change nothing.
  mapScene_->scene.reloadPending = 1;
  SetMaster(161, u"b.png");
  ASSERT_TRUE(Textures().Reload(2));
  EXPECT_EQ(Shows(161), 'a');
  mapScene_->scene.reloadPending = 0;

  SetMaster(162, u"null0000.png");
  SetMaster(164, u"");
  const int created = device().texturesCreated();
  ASSERT_TRUE(Textures().Reload(2));
  EXPECT_EQ(Shows(161), 'b');
  EXPECT_EQ(Shows(162), '-');
  EXPECT_EQ(Shows(164), '-');
  EXPECT_EQ(Shows(163), 'a');
  EXPECT_EQ(device().texturesCreated(), created + 1);  // b.png; the leader sheet is kept
  EXPECT_TRUE(messages().empty());

  // Type 3 covers 184..543: a named row above 423 replaces a glyph page.
  SetMaster(430, u"b.png");
  SetMaster(200, u"b.png");
  ASSERT_TRUE(Textures().Reload(3));
  EXPECT_EQ(Shows(430), 'b');
  EXPECT_EQ(Shows(200), 'b');
  EXPECT_EQ(Shows(184), 'l');  // the leader sheet comes last
  EXPECT_EQ(Shows(161), 'b');
}

TEST_F(TextureSetTest, LeaderSheetFollowsTheFirstPresentMember) {
  RunWholePass();
  auto& scene = mapScene_->scene;
  scene.partyMembers[0] = 41;
  scene.partyMembers[1] = 99;  // not a character: skipped
  scene.partyMembers[2] = 43;
  scene.absent[41] = 1;
  SetMaster(24 + 43, u"b.png");
  ASSERT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(184), 'b');
  EXPECT_EQ(mapScene_->loadedTextureNames[184].Name(), u"b.png");

  for (int id = 0; id < 48; ++id) scene.absent[id] = 1;
  graphics_->ReleaseTexture(184);
  ASSERT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(184), '-');
}

TEST_F(TextureSetTest, LeaderSheetIsKeptWhileItsFileNameIsUnchanged) {
  RunWholePass();
  mapScene_->scene.partyMembers[0] = 40;
  ASSERT_TRUE(Textures().LoadLeaderSheet());
  ASSERT_EQ(Shows(184), 'l');
  // The file changes under the same name: the sheet already in the slot stays.
  WriteOneColour("lead.png", kIndexB);
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(184), 'l');
  // An emptied slot, or another name, loads the file.
  graphics_->ReleaseTexture(184);
  ASSERT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(184), 'b');
  SetMaster(24 + 40, u"a.png");
  ASSERT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(184), 'a');
  // A scene reload that put another file in slot 184 is followed by the leader's again.
  SetMaster(184, u"b.png");
  ASSERT_TRUE(Textures().Reload(3));
  EXPECT_EQ(Shows(184), 'a');
  EXPECT_TRUE(messages().empty());
}

TEST_F(TextureSetTest, DeviceRecreationFillsEverySlotAgain) {
  system_->glyphFont = 1;
  RunWholePass();
  SetMaster(430, u"b.png");
  ASSERT_TRUE(Textures().Reload(3));
  ASSERT_TRUE(graphics_->HasTexture(7));

  // The shell's re-creation: pass flag, release, reset, new device, pass step.
  mapScene_->scene.reloadPending = 1;
  graphics_->ReleaseAll();
  graphics_->ResetPointers();
  ASSERT_TRUE(graphics_->Init());
  ASSERT_TRUE(Textures().Reload(0));
  EXPECT_EQ(mapScene_->scene.reloadPending, 0);
  for (int slot = 8; slot < 424; ++slot) {
    if (slot == 184) continue;
    ASSERT_EQ(Shows(slot), Expected(slot)) << slot;
  }
  EXPECT_EQ(Shows(184), 'l');
  EXPECT_EQ(Shows(430), 'b');
  for (int slot = 424; slot < 520; ++slot) {
    if (slot != 430) {
      EXPECT_TRUE(graphics_->HasTexture(slot)) << slot;
    }
  }
  EXPECT_EQ(Shows(6), '?');  // the ASCII sheets again, not the PNG rows
  EXPECT_EQ(Shows(7), '?');
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(graphics_->texturesLost());
}

TEST_F(TextureSetTest, HungDeviceMadeAnewIsFilledByTheNextLeaderSheetLoad) {
  RunWholePass();
  mapScene_->scene.partyMembers[0] = 40;
  // The frame loop's answer to a hung device: release and Init, no pass requested.
  graphics_->ReleaseAll();
  ASSERT_TRUE(graphics_->Init());
  ASSERT_FALSE(graphics_->HasTexture(1));
  ASSERT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(1), 'a');
  EXPECT_EQ(Shows(184), 'l');
  EXPECT_TRUE(graphics_->HasTexture(519));
  EXPECT_EQ(mapScene_->scene.reloadPending, 0);
}

TEST_F(TextureSetTest, ALeaderSheetThatKeepsFailingIsReportedOnce) {
  RunWholePass();
  auto& scene = mapScene_->scene;
  scene.partyMembers[0] = 40;
  SetMaster(24 + 40, u"missing.png");
  // The title and field frames load the sheet every frame.
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(Textures().Reload(0)) << frame;
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find(u"missing.png ファイルが見つかりません"), std::u16string::npos);

  // Another failing file is news; a file that loads ends the fault, so its return is news too.
  SetMaster(24 + 40, u"gone.png");
  EXPECT_FALSE(Textures().LoadLeaderSheet());
  EXPECT_FALSE(Textures().LoadLeaderSheet());
  EXPECT_EQ(messages().size(), 2u);
  SetMaster(24 + 40, u"lead.png");
  EXPECT_TRUE(Textures().LoadLeaderSheet());
  EXPECT_EQ(Shows(184), 'l');
  SetMaster(24 + 40, u"gone.png");
  EXPECT_FALSE(Textures().LoadLeaderSheet());
  EXPECT_EQ(messages().size(), 3u);
  SetMaster(24 + 40, u"lead.png");
  EXPECT_TRUE(Textures().LoadLeaderSheet());
}

}  // namespace
