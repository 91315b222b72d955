// The validator of the sample data directory the build writes (game folder "data\"): it reads
// the files with the game's own readers where the game has them (the tables, lists, records,
// the PNG loader, the monster tables) and with small readers here for the map, event-page and
// troop files, and checks the rules the game's code relies on.
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/png_loader.h"
#include "engine/graphics/sprite_renderer.h"
#include "world/textures/texture_set.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/file.h"
#include "platform/gpu/gpu.h"
#include "platform/headless/headless_host.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tools/datamaker/data_set.h"
#include "game/game.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/story_numbers.h"
#include "tests/tools/sample_data_fixture.h"
#include "tests/world/owned_game.h"

// fontconfig keeps its configuration until the process ends; the game's glyph pages look
// faces up through it, so its blocks are still held at exit. Not a leak of the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace sample_data;

// The glyph atlas holds these code ranges; text outside them cannot be drawn.
bool HasGlyph(char16_t c) {
  // CR and LF are below 0x20 and so count as not drawable: callers must split the text into lines
  // first.
  return (c >= 0x20 && c <= 0x7F) || (c >= 0x2160 && c <= 0x217F) || (c >= 0x25A0 && c <= 0x25FF) ||
         (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// ---------------------------------------------------------------------------------------------
// The story's use of the maps, from the story's tables: warps, talks, chests, shops, inn, bosses.

// Objects the player talks to (people, chests, shop and inn keepers, bosses), by map; those
// marked `switched` are shown by a story switch that rewrites their page on the map.
struct Talkable {
  int map, object;
  bool switched;
};
// A condition on any other value counts as not switched, so the object's page on disk is then held
// to the talk rules.
bool ShownBySwitch(story::FlagIs when) { return !when.Always() && when.value == 1; }
// Object ranges include both ends. An object that several rows of the story name is listed once
// for each of them and is checked as often, possibly with different `switched` marks.
std::vector<Talkable> StoryTalkables() {
  std::vector<Talkable> talkables;
  for (const story::Talk& talk : story::kTalks)
    for (int o = talk.objects.first; o <= talk.objects.last; ++o)
      talkables.push_back({talk.map, o, ShownBySwitch(talk.when)});
  for (const story::Chest& chest : story::kChests) talkables.push_back({chest.map, chest.object, false});
  for (const story::Shop& shop : story::kShops) talkables.push_back({shop.map, shop.object, ShownBySwitch(shop.when)});
  talkables.push_back({story::kInnMap, story::kInnObject, false});
  for (const story::BossBattle& boss : story::kBossBattles) talkables.push_back({boss.map, boss.object, false});
  return talkables;
}
const std::vector<Talkable> kTalkables = StoryTalkables();

// Objects only shown by a switch without being talked to.
std::vector<std::pair<int, int>> SwitchedOnly() {
  std::vector<std::pair<int, int>> objects;
  for (const story::PageSwitch& change : story::kPageSwitches)
    for (int o = change.objects.first; o <= change.objects.last; ++o) {
      // Objects that are also talked to are left out here, because the check of the talkable
      // objects already demands that they are placed.
      bool talked = false;
      for (const Talkable& t : kTalkables) talked |= t.map == change.map && t.object == o;
      if (!talked) objects.push_back({change.map, o});
    }
  return objects;
}

// Talks the story shows (two-page talks take the next number too).
std::set<int> StoryTalks() {
  using namespace story::talk;
  std::set<int> talks = {kInnWelcome, kInnGoodNight, kInnComeAgain, kInnNotEnoughGold, kShopFarewell,
                         kSenaJoins, kSenaStaysBehind};
  // A talk at 20 with two pages adds 20 and 21. The set drops numbers that several rows share.
  for (const story::Talk& talk : story::kTalks)
    for (int page = 0; page < talk.pages; ++page) talks.insert(talk.text + page);
  for (const story::Chest& chest : story::kChests) talks.insert(chest.text);
  for (const story::Shop& shop : story::kShops) talks.insert(shop.greeting);
  for (const story::BossBattle& boss : story::kBossBattles) talks.insert({boss.question, boss.wonText, boss.lostText});
  return talks;
}

// Item ids the story and the monsters hand out or sell.
std::vector<int> NamedItems() {
  std::vector<int> items = {1, 2, 4, 24, 28, 68, 78};  // monster drops and items
  // A zero in the stock is an empty place on the shelf and names no item.
  for (const story::Shop& shop : story::kShops)
    for (int id : shop.stock)
      if (id != 0) items.push_back(id);
  // A chest with item 0 holds gold instead.
  for (const story::Chest& chest : story::kChests)
    if (chest.item != 0) items.push_back(chest.item);
  // The gift is added without a test for zero, so each boss has to give a real item: record 0 is
  // all zero and would fail the check of the effect type.
  for (const story::BossBattle& boss : story::kBossBattles) items.push_back(boss.gift);
  return items;
}

// ---------------------------------------------------------------------------------------------

enum PageField { kSprite = 0, kNoShadow = 1, kFacing = 2, kNpcMode = 3, kTalkable = 5, kAnimKind = 7, kTrigger = 8 };

TEST_F(SampleData, StartUpFilesReadWithoutAMessage) {
  EXPECT_TRUE(host_->messageBoxes().empty());
  EXPECT_TRUE(fs::exists(kDataDir / "VLGothic" / "VL-Gothic-Regular.ttf"));
  // The fixture's start-up chain does not read this file, so its absence would otherwise show only
  // in the tests that use the party's values.
  EXPECT_TRUE(fs::exists(kDataDir / "sys" / "stat0002.dat"));
}

// The raw text files: every entry a header of four characters and five lines, every name row
// inside its width, every character one the glyph atlas holds.
TEST_F(SampleData, TextFilesAreWellFormedRowsOfDrawableCharacters) {
  struct TextTable { const char* file; size_t minEntries; };
  for (const TextTable& table : {TextTable{"sys/item0001.txt", 305}, TextTable{"sys/magi0001.txt", 122},
                                 TextTable{"scn/talk0000.txt", 101}}) {
    SCOPED_TRACE(table.file);
    const std::vector<uint8_t> bytes = ReadAll(kDataDir / table.file);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(U16At(bytes, 0), 0xFEFF);
    std::u16string text;
    // Starts at byte 6: two bytes of mark and the CR LF that the table opens with.
    for (size_t i = 6; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(U16At(bytes, i)));
    size_t entries = 0, at = 0;
    while (at < text.size()) {
      std::vector<std::u16string> lines;
      // Nothing separates the entries, so the six lines are found by counting alone. One line too
      // many or too few shifts every later entry, which the check for a header of four characters
      // then catches.
      for (int line = 0; line < 6; ++line) {
        const size_t end = text.find(u"\r\n", at);
        ASSERT_NE(end, std::u16string::npos) << "entry " << entries << " is cut short";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
      }
      EXPECT_EQ(lines[0].size(), 4u) << "entry " << entries;
      // Counts the six line breaks of two units each in advance. An entry with a header of 4 and
      // five lines of 20 characters comes to 12 + 4 + 100 = 116.
      size_t length = 12;
      for (const std::u16string& line : lines) {
        length += line.size();
        // The split looks for CR LF pairs, so a CR or LF standing alone would still be inside the
        // line.
        EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string::npos);
        for (char16_t c : line) EXPECT_TRUE(HasGlyph(c)) << "entry " << entries << ": U+" << std::hex << int(c);
      }
      EXPECT_LE(length, 800u);
      ++entries;
    }
    EXPECT_GE(entries, table.minEntries);
  }
  struct NameList { const char* file; size_t rows, width; };
  // The width includes the CR LF, so a row of width 12 has room for 10 characters.
  for (const NameList& list : {NameList{"sys/item0000.txt", 303, 12}, NameList{"sys/magi0000.txt", 120, 12},
                               NameList{"sys/mons0000.txt", 351, 12}, NameList{"sys/sys_0000.txt", 119, 18},
                               NameList{"sys/name0003.txt", 48, 10}}) {
    SCOPED_TRACE(list.file);
    const std::vector<uint8_t> bytes = ReadAll(kDataDir / list.file);
    std::u16string text;
    // Name lists have no opening line break, so their text starts right after the mark.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(U16At(bytes, i)));
    size_t rows = 0, at = 0;
    while (at < text.size()) {
      const size_t end = text.find(u"\r\n", at);
      ASSERT_NE(end, std::u16string::npos);
      EXPECT_LE(end - at + 2, list.width) << "row " << rows;
      for (size_t i = at; i < end; ++i) EXPECT_TRUE(HasGlyph(text[i])) << "row " << rows;
      at = end + 2;
      ++rows;
    }
    // The number of rows must match exactly, while the text tables above only need a minimum.
    EXPECT_EQ(rows, list.rows);
  }
}

TEST_F(SampleData, TalksTheStoryShowsExistWithTheirSpeakers) {
  for (int talk : StoryTalks()) {
    const std::u16string entry(world_->talkTexts[talk].text);
    // After the header line: the speaker line, then at least one line of speech.
    const size_t header = entry.find(u"\r\n");
    ASSERT_EQ(header, 4u) << talk;
    const size_t speaker = entry.find(u"\r\n", header + 2);
    ASSERT_NE(speaker, std::u16string::npos) << talk;
    // If the line of speech were empty, its CR LF would stand right where the line begins. In
    // "0007", "who", "one" the speaker line ends at 9, the speech starts at 11 and its break is at
    // 14, which passes.
    EXPECT_GT(entry.find(u"\r\n", speaker + 2), speaker + 2) << "talk " << talk << " says nothing";
  }
}

TEST_F(SampleData, TreasureTalksNameWhatTheChestsHold) {
  for (const story::Chest& chest : story::kChests) {
    const std::u16string text(world_->talkTexts[chest.text].text);
    // The gold in full-width digits, as the typewriter's cells show it.
    std::u16string digits = platform::FromUtf8(std::to_string(chest.gold));
    for (char16_t& c : digits) c = static_cast<char16_t>(c - u'0' + u'０');
    const std::u16string what = chest.item != 0 ? std::u16string(world_->itemNames.Row(chest.item)) : digits;
    ASSERT_FALSE(what.empty()) << chest.text;
    EXPECT_NE(text.find(what), std::u16string::npos) << "talk " << chest.text << " does not name " << Utf8(what);
  }
}

TEST_F(SampleData, ItemsAndMagicCoverWhatTheGameUses) {
  const std::vector<uint8_t> itemFile = ReadAll(kDataDir / "sys" / "item0003.dat");
  ASSERT_GE(itemFile.size(), 256u);
  // Id 0 stands for no item in stocks, chests and equipment slots, so its record must have no
  // effect of its own.
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(itemFile[i], 0) << "item record 0 must be all zero";
  for (int id : NamedItems()) {
    EXPECT_NE(world_->items[id].effectType, 0) << "item " << id;
    EXPECT_FALSE(world_->itemNames.Row(id).empty()) << "item " << id;
  }
  // The loops below gather which codes the records use. The checks after them then ask that each
  // code is covered by at least one record.
  std::set<int> itemEffects, attackCodes, defenceCodes, magicEffects, targetKinds, magicElements;
  for (int id = 1; id <= 303; ++id) {
    const ItemRecord& item = world_->items[id];
    // A record with effect type 0 is unused and needs no name.
    if (item.effectType == 0) continue;
    EXPECT_FALSE(world_->itemNames.Row(id).empty()) << "item " << id;
    itemEffects.insert(item.effectType);
    if (item.effectType == 14) {
      attackCodes.insert(item.attackCode);
      EXPECT_NE(item.poseClass, 35) << "weapon " << id;  // the gun set skips class 35
    }
    for (int code : {item.weak, item.resist, item.immune})
      if (code != 0) defenceCodes.insert(code);
  }
  // Types 1 and 3 are not asked for.
  for (int effect : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
    EXPECT_TRUE(itemEffects.count(effect)) << "no item of type " << effect;
  for (int code = 21; code <= 25; ++code) EXPECT_TRUE(defenceCodes.count(code)) << "defence code " << code;
  for (int id = 1; id <= 120; ++id) {
    const MagicRecord& m = world_->magic[id];
    if (m.effectType == 0) continue;
    EXPECT_FALSE(world_->magicNames.Row(id).empty()) << "magic " << id;
    magicEffects.insert(m.effectType);
    targetKinds.insert(m.targetKind);
    // An element code is counted only from magic of effect 13, so a code set on other magic does
    // not help the coverage check below.
    if (m.effectType == 13) magicElements.insert(m.elementCode);
    const bool lowers = (m.effectType >= 17 && m.effectType <= 19) || m.effectType == 30 || m.effectType == 31;
    if (lowers) {
      EXPECT_GE(m.power, 1) << "lowering magic " << id << " divides by its power";
    }
  }
  for (int effect : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                     26, 27, 28, 29, 30, 31, 32})
    EXPECT_TRUE(magicEffects.count(effect)) << "no magic of effect " << effect;
  for (int kind = 1; kind <= 14; ++kind) EXPECT_TRUE(targetKinds.count(kind)) << "no magic of target kind " << kind;
  for (int code = 1; code <= 20; ++code)
    EXPECT_TRUE(magicElements.count(code) || attackCodes.count(code)) << "element or ailment " << code;
  // Everything the party learns and the monsters cast.
  for (int c = 40; c <= 44; ++c)
    for (int k = 0; k < 120 && world_->characters[c].learnMagic[k] != 0; ++k) {
      // The list of learned magic ends at its first zero or after 120 entries. An id whose record
      // has no effect would give the character a spell that does nothing.
      const int id = world_->characters[c].learnMagic[k];
      EXPECT_NE(world_->magic[id].effectType, 0) << "character " << c << " learns magic " << id;
    }
  for (int id : {43, 47, 51, 55}) EXPECT_EQ(world_->magic[id].effectType != 0, true) << "monster magic " << id;
  EXPECT_EQ(world_->items[1].effectType, 2);  // the monsters' healing item
}

TEST_F(SampleData, ThePartyStartsWithNamesEquipmentAndPictures) {
  // The file is read raw, as 48 records of 256 bytes, because the fixture does not load the
  // characters' values. The offsets below count from the start of a record.
  const std::vector<uint8_t> stats = ReadAll(kDataDir / "sys" / "stat0002.dat");
  ASSERT_EQ(stats.size(), 48u * 256u);
  for (int c = 40; c <= 44; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(world_->characterNames.Row(c).empty());
    const size_t base = static_cast<size_t>(256 * c);
    const int level = I32At(stats, base);
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 98);
    // The weapon is at byte 24 and the four pieces of armour follow at 28, 32, 36 and 40. Weapons
    // have effect type 14, and the armour slots take types 15 to 18 in order.
    const int weapon = I32At(stats, base + 24);
    EXPECT_EQ(world_->items[weapon].effectType, 14);
    // The table is indexed by character number, and zero means that the character may wear the
    // item.
    EXPECT_EQ(world_->items[weapon].cannotEquip[c], 0);
    for (int slot = 0; slot < 4; ++slot) {
      const int armour = I32At(stats, base + 28 + 4 * static_cast<size_t>(slot));
      // A character may start with an armour slot empty, but not without a weapon.
      if (armour == 0) continue;
      EXPECT_EQ(world_->items[armour].effectType, 15 + slot);
      EXPECT_EQ(world_->items[armour].cannotEquip[c], 0);
    }
    for (size_t k = 0; k < 4; ++k) EXPECT_GT(I32At(stats, base + 8 + 4 * k), 0);
    // Battle sheet, leader sheet and the portraits are named.
    EXPECT_NE(world_->textureNames[72 + c].Name(), u"null0000.png");
    EXPECT_NE(world_->textureNames[24 + c].Name(), u"null0000.png");
  }
  EXPECT_NE(world_->textureNames[131].Name(), u"null0000.png");
}

TEST_F(SampleData, EveryTextureRowLoadsWithTheGamesLoader) {
  // The renderer on its recording device, as the game's start-up makes it (shaders from the
  // game folder).
  const fs::path previous = fs::current_path();
  fs::current_path(TESVI_GAME_DIR);
  auto graphics = std::make_unique<CDx_Gr>();
  graphics->system = system_;
  graphics->cosTable = world_->cosTable;
  graphics->sinTable = world_->sinTable;
  ASSERT_TRUE(graphics->Init());
  std::vector<std::pair<int, std::u16string>> slots;
  // The three lists fill one run of texture slots: 0 to 159, 160 to 183 and 184 to 543. Row 5 of
  // the common list is therefore slot 189.
  for (int s = 0; s < 160; ++s) slots.push_back({s, std::u16string(world_->textureNames[s].Name())});
  for (int s = 0; s < 24; ++s) slots.push_back({160 + s, std::u16string(world_->mapTextureNames[s].Name())});
  for (int s = 0; s < 360; ++s) slots.push_back({184 + s, std::u16string(world_->commonTextureNames[s].Name())});
  std::set<std::u16string> checked;
  for (const auto& [slot, name] : slots) {
    SCOPED_TRACE(slot);
    // Slot 424 is row 240 of the common list; from there on the rows must be empty.
    if (slot >= 424) {
      EXPECT_TRUE(name.empty()) << "slot " << slot << " belongs to the glyph pages and typewriter";
      continue;
    }
    ASSERT_FALSE(name.empty()) << "every slot of the start-up pass needs a name";
    // The names come from data files, so none of them may lead out of the data folder.
    EXPECT_TRUE(platform::IsContainedRelativeName(name));
    // Many slots may share a picture. Each file is loaded once, into the first slot that names it.
    if (!checked.insert(name).second) continue;
    graphics->ReleaseTexture(slot);
    EXPECT_TRUE(CLoadTex(graphics.get()).LoadPng(slot, GamePath(name))) << Utf8(name);
    // The loader's success does not tell which kind of PNG it met, so the file is opened again
    // with libpng alone.
    const auto rows = PaletteRows(NativeFile(name));
    ASSERT_FALSE(rows.empty()) << Utf8(name) << " is no 8-bit palette picture";
    EXPECT_EQ(rows[0].size(), 512u) << Utf8(name);
    EXPECT_EQ(rows.size(), 512u) << Utf8(name) << ": texel rows would shift";
  }
  EXPECT_TRUE(host_->messageBoxes().empty());
  // The renderer goes while the system and the world that it was given are still alive.
  graphics.reset();
  fs::current_path(previous);
}

TEST_F(SampleData, LeaderSheetsKeepTheirRightHalfTransparent) {
  for (int c = 40; c <= 44; ++c) {
    const auto rows = PaletteRows(NativeFile(world_->textureNames[24 + c].Name()));
    ASSERT_EQ(rows.size(), 512u);
    bool leftDrawn = false;
    for (const auto& row : rows) {
      // Index 0 is the transparent colour, so any other value counts as drawn.
      for (size_t x = 0; x < 256; ++x) leftDrawn |= row[x] != 0;
      // The right half is what objects with sprite 1 show, and unplaced objects must have that
      // sprite. Anything drawn here would appear for each of them.
      for (size_t x = 256; x < 512; ++x) ASSERT_EQ(row[x], 0) << "character " << c;
    }
    EXPECT_TRUE(leftDrawn) << "character " << c;
  }
}

// The walk shows: in every facing of every party member's field sheet, the two stride frames
// (the first and the last of the facing's five) move the legs and feet well away from the
// standing frame in the middle, so the walker does not seem to glide.
TEST_F(SampleData, WalkingFramesStrideVisiblyAwayFromStanding) {
  constexpr int kLegRows = 16, kVisible = 40;  // the lowest 16 of a cell's 80 rows
  for (int c = 40; c <= 44; ++c) {
    const auto rows = PaletteRows(NativeFile(world_->textureNames[24 + c].Name()));
    ASSERT_EQ(rows.size(), 512u);
    auto legsDiffer = [&](int a, int b) {
      int differ = 0;
      for (int y = 80 - kLegRows; y < 80; ++y)
        for (int x = 0; x < 32; ++x)
          differ += rows[static_cast<size_t>(80 * (a / 8) + y)][static_cast<size_t>(32 * (a % 8) + x)] !=
                    rows[static_cast<size_t>(80 * (b / 8) + y)][static_cast<size_t>(32 * (b % 8) + x)];
      return differ;
    };
    for (int facing = 0; facing < 8; ++facing) {
      const int standing = 5 * facing + 2;
      EXPECT_GE(legsDiffer(5 * facing, standing), kVisible) << "character " << c << " facing " << 10 * facing;
      EXPECT_GE(legsDiffer(5 * facing + 4, standing), kVisible) << "character " << c << " facing " << 10 * facing;
    }
  }
}

// Every sprite a page names, or a story switch gives, is drawn on its half of its sheet
// (texture 184 + sprite / 2; sprite 0 is the leader's sheet, sprite 1 its empty half).
TEST_F(SampleData, EverySpriteInUseIsDrawnOnItsSheet) {
  std::set<int> sprites;  // given by the story's page switches
  // These two values name no picture: one hides the object and the other leaves its sprite alone.
  for (const story::PageSwitch& change : story::kPageSwitches)
    if (change.sprite != story::sprite::kInvisible && change.sprite != story::kUnchanged) sprites.insert(change.sprite);
  for (int number : story::map::kAll) {
    const GameMapFiles map = LoadMap(number);
    ASSERT_FALSE(map.cells.empty());
    // Object 0 is the player's record and is left out; its sprite 0 is the leader's sheet.
    for (int o = 1; o < 255; ++o) {
      int x, y;
      if (map.Placed(o, x, y) && map.Page(o, kSprite) != 1) sprites.insert(map.Page(o, kSprite));
    }
  }
  for (int sprite : sprites) {
    SCOPED_TRACE(sprite);
    // No placed object and no page switch may use sprite 0, since sheet 0 belongs to the leader.
    ASSERT_GE(sprite, 2);
    // Two sprites share a sheet: sprite 7 is in row 3 of the common list, on the right half.
    const std::u16string name(world_->commonTextureNames[sprite / 2].Name());
    ASSERT_NE(name, u"null0000.png");
    const auto rows = PaletteRows(NativeFile(name));
    ASSERT_EQ(rows.size(), 512u) << Utf8(name);
    // All five frames of every facing hold something (40 cells of 32 x 80).
    for (int cell = 0; cell < 40; ++cell) {
      // Cells run eight to a row. Cell 13 of an odd sprite starts at x = 256 + 32 * 5 = 416 and y
      // = 80.
      const size_t x0 = static_cast<size_t>(256 * (sprite % 2) + 32 * (cell % 8)), y0 = static_cast<size_t>(80 * (cell / 8));
      bool drawn = false;
      for (size_t yy = y0; yy < y0 + 80; ++yy)
        for (size_t xx = x0; xx < x0 + 32; ++xx) drawn |= rows[yy][xx] != 0;
      EXPECT_TRUE(drawn) << Utf8(name) << " cell " << cell;
    }
  }
}

// Index 0 is transparent, so one other index in the rectangle is enough. The rectangle has to lie
// inside the picture, which callers make sure of by asserting 512 rows first.
bool AnyDrawn(const std::vector<std::vector<uint8_t>>& rows, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != 0) return true;
  return false;
}

// The body cells the battle sequencer picks (width, x, y; 80 texels high) on every battle
// sheet, the party's and the humanoid enemies'.
struct BodyCell { int w, x, y; };
constexpr BodyCell kBodyCells[] = {
    {64, 0, 0},     {80, 128, 0},   {64, 256, 0},   {64, 320, 0},   {64, 384, 0},   {64, 448, 0},
    {64, 0, 80},    {64, 64, 80},   {64, 128, 80},  {64, 192, 80},  {64, 256, 80},  {64, 320, 80},
    {64, 384, 80},  {64, 448, 80},  {64, 0, 160},   {64, 64, 160},  {64, 128, 160}, {64, 256, 160},
    {64, 320, 160}, {64, 384, 160}, {64, 448, 160}, {32, 320, 256}, {32, 416, 256}, {32, 448, 256},
    {32, 480, 256}, {32, 256, 336}, {32, 288, 336}, {32, 320, 336}, {32, 352, 336}, {64, 384, 336},
    {64, 448, 336}, {64, 384, 416}, {64, 448, 416}};

// A rectangle of a sheet that the game reads as one picture.
struct SheetCell {
  std::u16string sheet;
  int x, y, w, h;
  std::string what;
};

// Every troop slot's picture of the random and boss troops (not the humanoid ones, which are
// drawn from the battle sheet): its resting cell and the lunging cell beside it.
std::vector<SheetCell> TroopCells(const GameMapFiles& map, const MapSceneEntity& world) {
  std::vector<SheetCell> cells;
  for (int t = 0; t < 200; ++t) {
    const size_t base = static_cast<size_t>(256 * t);
    if (I16At(map.troops, base + 80) == 1) continue;  // humanoid: the battle sheet
    for (size_t slot = 0; slot < 6; ++slot) {
      if (I16At(map.troops, base + 2 * slot) == 0) continue;
      const int texture = 296 + I16At(map.troops, base + 16 + 2 * slot);
      const int size = I16At(map.troops, base + 32 + 2 * slot);
      const int quadrant = I16At(map.troops, base + 48 + 2 * slot);
      const int frame = I16At(map.troops, base + 64 + 2 * slot);
      const int w = (size == 1 || size == 3) ? 128 : 64, h = size >= 2 ? 160 : 80;
      int fx = 0, fy = 0;  // the frame's offset inside the quadrant
      if (size == 0) {
        const int xs[4] = {0, 128, 0, 128}, ys[4] = {0, 0, 80, 160};
        if (frame >= 1 && frame <= 3) { fx = xs[frame]; fy = ys[frame]; }
      } else if (size == 1) {
        if (frame == 1 || frame == 2) fy = 80 * frame;
      } else if (size == 2) {
        if (frame == 1) fx = 128;
      }
      const int qx = (quadrant % 2) * 256 + fx, qy = (quadrant / 2) * 256 + fy;
      const std::u16string sheet(world.commonTextureNames[texture - 184].Name());
      const std::string what = "troop " + std::to_string(t) + " slot " + std::to_string(slot);
      cells.push_back({sheet, qx, qy, w, h, what});
      cells.push_back({sheet, qx + w, qy, w, h, what + " lunging"});
    }
  }
  return cells;
}

std::vector<std::u16string> BattleSheets(const MapSceneEntity& world) {
  std::vector<std::u16string> sheets;
  for (int c = 40; c <= 44; ++c) sheets.emplace_back(world.textureNames[72 + c].Name());
  sheets.emplace_back(world.commonTextureNames[301 - 184].Name());
  return sheets;
}

// Every body cell holds a figure on every battle sheet, and every troop picture its resting
// and lunging cell.
TEST_F(SampleData, BattleSheetsAndTroopPicturesHoldEveryCellTheBattleDraws) {
  for (const std::u16string& name : BattleSheets(*world_)) {
    const auto rows = PaletteRows(NativeFile(name));
    ASSERT_EQ(rows.size(), 512u) << Utf8(name);
    for (const BodyCell& cell : kBodyCells) EXPECT_TRUE(AnyDrawn(rows, cell.x, cell.y, cell.w, 80)) << Utf8(name) << " " << cell.x << "," << cell.y;
  }
  for (const SheetCell& cell : TroopCells(LoadMap(story::map::kFields), *world_)) {
    const auto rows = PaletteRows(NativeFile(cell.sheet));
    ASSERT_EQ(rows.size(), 512u) << Utf8(cell.sheet);
    EXPECT_TRUE(AnyDrawn(rows, cell.x, cell.y, cell.w, cell.h)) << cell.what;
  }
}

// The game reads a cell of a sheet by its rectangle, so a figure that reaches over its cell's
// edge shows a sliver of itself in the neighbouring cell, and the neighbour's picture shows a
// sliver of it. Every cell keeps a transparent edge (its outermost ring of texels): then no
// figure crosses from one cell into the next.
TEST_F(SampleData, NoSheetCellReachesIntoItsNeighbours) {
  std::vector<SheetCell> cells = TroopCells(LoadMap(story::map::kFields), *world_);
  for (const std::u16string& sheet : BattleSheets(*world_))
    for (const BodyCell& cell : kBodyCells) cells.push_back({sheet, cell.x, cell.y, cell.w, 80, "body cell"});
  // The field sheets: 40 cells of 32 x 80 in each half.
  std::set<std::u16string> fieldSheets;
  for (int c = 40; c <= 44; ++c) fieldSheets.insert(std::u16string(world_->textureNames[24 + c].Name()));
  for (int s = 1; s < 96; ++s) {
    const std::u16string name(world_->commonTextureNames[s].Name());
    if (name.rfind(u"fld\\", 0) == 0) fieldSheets.insert(name);
  }
  for (const std::u16string& sheet : fieldSheets)
    for (int cell = 0; cell < 80; ++cell)
      cells.push_back({sheet, 256 * (cell / 40) + 32 * (cell % 8), 80 * (cell % 40 / 8), 32, 80,
                       "field cell " + std::to_string(cell)});
  std::map<std::u16string, std::vector<std::vector<uint8_t>>> pictures;
  for (const SheetCell& cell : cells) {
    SCOPED_TRACE(Utf8(cell.sheet) + " " + cell.what);
    if (!pictures.count(cell.sheet)) pictures[cell.sheet] = PaletteRows(NativeFile(cell.sheet));
    const auto& rows = pictures[cell.sheet];
    ASSERT_EQ(rows.size(), 512u);
    int drawn = 0;
    for (int k = 0; k < cell.w; ++k) drawn += (rows[cell.y][cell.x + k] != 0) + (rows[cell.y + cell.h - 1][cell.x + k] != 0);
    for (int k = 0; k < cell.h; ++k) drawn += (rows[cell.y + k][cell.x] != 0) + (rows[cell.y + k][cell.x + cell.w - 1] != 0);
    EXPECT_EQ(drawn, 0) << "cell (" << cell.x << ", " << cell.y << ", " << cell.w << ", " << cell.h
                        << "): texels drawn on its edge";
  }
}

// The battle draws texels (0, 0, 432, 256) of the background over the whole screen; a
// transparent texel there shows as a black hole.
TEST_F(SampleData, BattleBackgroundsHaveNoHoles) {
  for (int slot = 280; slot <= 295; ++slot) {
    const std::u16string name(world_->commonTextureNames[slot - 184].Name());
    if (name == u"null0000.png") continue;
    const auto rows = PaletteRows(NativeFile(name));
    ASSERT_EQ(rows.size(), 512u) << Utf8(name);
    int holes = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 432; ++x) holes += rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 0;
    EXPECT_EQ(holes, 0) << Utf8(name) << " slot " << slot;
  }
}

TEST_F(SampleData, EveryMusicFileHasItsLoopFileAndEveryEffectIsShort) {
  for (int row = 0; row < 96; ++row) {
    SCOPED_TRACE(row);
    const std::u16string name(world_->soundList[row].Name());
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(platform::IsContainedRelativeName(name));
    OggVorbis_File vf;
    std::FILE* in = std::fopen(NativeFile(name).c_str(), "rb");
    ASSERT_NE(in, nullptr) << Utf8(name);
    // Once this succeeds the stream belongs to `vf`, and ov_clear closes it; there is no fclose to
    // add.
    ASSERT_EQ(ov_open(in, &vf, nullptr, 0), 0) << Utf8(name);
    const vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, 44100);
    // Link -1 asks for the whole file. The result counts samples per channel, the same unit as the
    // loop values below.
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    // `info` points into `vf`, so it must be read before this call.
    ov_clear(&vf);
    EXPECT_GT(frames, 0);
    // Rows 0 to 63 are music and need a loop file; rows 64 to 95 are effects, which have none to
    // check. Three seconds are 132300 samples.
    if (row >= 64) {
      EXPECT_LE(frames, 3 * 44100) << "effects hold at most 3 seconds";
      continue;
    }
    // The loop file as the streamer reads it: the LoopStart line, one skipped line, the
    // LoopLength line; the loop ends inside the file.
    const std::vector<uint8_t> sli = ReadAll(NativeFile(name + u".sli"));
    ASSERT_GE(sli.size(), 2u) << "no loop file for " << Utf8(name);
    EXPECT_EQ(U16At(sli, 0), 0xFEFF);
    std::u16string text;
    for (size_t i = 2; i + 1 < sli.size(); i += 2) text.push_back(static_cast<char16_t>(U16At(sli, i)));
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find(u"\r\n", at);
      ASSERT_NE(end, std::u16string::npos);
      lines.push_back(Utf8(text.substr(at, end - at)));
      at = end + 2;
    }
    ASSERT_GE(lines.size(), 4u);
    unsigned start = 0, length = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "LoopStart=%u", &start), 1);
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "LoopLength=%u", &length), 1);
    // The sum is made in 64 bits, so large values cannot wrap around and pass. A loop may end
    // exactly at the end of the file.
    EXPECT_LE(static_cast<ogg_int64_t>(start) + length, frames);
    EXPECT_GT(length, 0u);
  }
}

TEST_F(SampleData, MapsAreWalledLargeEnoughAndTheirPagesFollowTheRules) {
  for (int number : story::map::kAll) {
    SCOPED_TRACE(number);
    const GameMapFiles map = LoadMap(number);
    ASSERT_FALSE(map.cells.empty());
    // At least the camera's view (28 x 17 cells are drawn) on every map.
    EXPECT_GE(map.width, 28);
    EXPECT_GE(map.height, 17);
    for (int x = 0; x < map.width; ++x) {
      // A value of 1 on layer 17 blocks the cell. With the whole border blocked, the player cannot
      // walk off the map.
      EXPECT_EQ(map.At(17, x, 0), 1) << x;
      EXPECT_EQ(map.At(17, x, map.height - 1), 1) << x;
    }
    for (int y = 0; y < map.height; ++y) {
      EXPECT_EQ(map.At(17, 0, y), 1) << y;
      EXPECT_EQ(map.At(17, map.width - 1, y), 1) << y;
    }
    // Tiles pick cells of the 512 x 512 atlas (animated layers four cells from the value).
    for (int layer = 0; layer <= 16; ++layer)
      for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
          const int v = map.At(layer, x, y);
          // Zero means that the layer has no tile here.
          if (v == 0) continue;
          const bool animated = layer == 1 || layer == 5 || layer == 11;
          // The low byte of a tile value is the column in the atlas and the next byte the row,
          // both from 0 to 31: 773 is column 5, row 3. Animated layers also use the three columns
          // to the right, so their column can be at most 28.
          EXPECT_LT(v % 256 + (animated ? 3 + (v >= 2048 ? 0 : 0) : 0), 32) << layer << " " << x << "," << y;
          EXPECT_LT(v / 256 % 256, 32) << layer << " " << x << "," << y;
        }
    // The player's record; every page alike in what the loader takes from page 7.
    EXPECT_EQ(map.Page(0, kSprite), 0);
    EXPECT_EQ(map.Page(0, kTrigger), 0);
    EXPECT_EQ(map.Page(0, kAnimKind), 0);
    // Only the first nine bytes of each record are compared; pages 0 and 7 may differ in the rest.
    for (int o = 0; o < 255; ++o)
      for (int field = 0; field < 9; ++field) ASSERT_EQ(map.Page(o, field, 7), map.Page(o, field, 0)) << o;
    for (int o = 1; o < 255; ++o) {
      int x, y;
      if (map.Placed(o, x, y)) {
        EXPECT_EQ(map.At(18, x, y), o + 1);
        continue;
      }
      // Unplaced objects stand at (0, 0) and are still drawn and collided with.
      EXPECT_EQ(map.Page(o, kSprite), 1) << o;
      EXPECT_EQ(map.Page(o, kNoShadow), 1) << o;
      // Trigger 0 would make the object solid, 1 an exit and 2 a door, any of which would take
      // effect in the map's corner.
      EXPECT_GE(map.Page(o, kTrigger), 6) << o;
    }
  }
}

// Rooms show their walls: where a wall stands above a room's floor (the face the player looks
// at: a blocked cell between more wall above and the floor below), most of the wall tile's texels are of colours the floor tile does not have, so the wall
// does not read as more floor.
TEST_F(SampleData, IndoorWallsStandOutFromTheirFloors) {
  const auto atlas = PaletteRows(NativeFile(world_->mapTextureNames[0].Name()));
  ASSERT_EQ(atlas.size(), 512u);
  ASSERT_EQ(world_->mapTextureNames[2].Name(), world_->mapTextureNames[0].Name()) << "walls and floors share the atlas";
  auto texel = [&](int value, int x, int y) {
    return atlas[static_cast<size_t>(16 * (value / 256 % 256) + y)][static_cast<size_t>(16 * (value % 256) + x)];
  };
  using story::map::kInn, story::map::kInnUpstairs, story::map::kShops, story::map::kHouse, story::map::kItemShop;
  for (int number : {kInn, kInnUpstairs, kShops, kHouse, kItemShop}) {
    SCOPED_TRACE(number);
    const GameMapFiles map = LoadMap(number);
    ASSERT_FALSE(map.cells.empty());
    std::set<std::pair<int, int>> faces;  // (wall tile, floor tile below it)
    for (int y = 1; y + 1 < map.height; ++y)
      for (int x = 0; x < map.width; ++x)
        if (map.At(17, x, y - 1) == 1 && map.At(17, x, y) == 1 && map.At(3, x, y) != 0 && map.At(17, x, y + 1) != 1 &&
            map.At(0, x, y + 1) != 0)
          faces.insert({map.At(3, x, y), map.At(0, x, y + 1)});
    EXPECT_FALSE(faces.empty()) << "no wall above the floor";
    for (const auto& [wall, floor] : faces) {
      std::set<uint8_t> floorColours;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) floorColours.insert(texel(floor, x, y));
      int shared = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) shared += floorColours.count(texel(wall, x, y)) != 0;
      EXPECT_LT(shared, 128) << "wall tile " << wall << " over floor tile " << floor;
    }
  }
}

// The game-over picture is drawn three times its size from x 16 and y 0 (texels 0..255 of
// rows 0..255), so the middle of the 1280 x 720 screen is texel (208, 120). Its word (the texels
// that differ from their row's sky) stands centred there.
TEST_F(SampleData, TheGameOverWordStandsInTheMiddleOfTheScreen) {
  const auto rows = PaletteRows(NativeFile(world_->textureNames[3].Name()));
  ASSERT_EQ(rows.size(), 512u);
  int left = 512, right = -1, top = 256, bottom = -1;
  for (int y = 0; y < 180; ++y) {
    const auto& row = rows[static_cast<size_t>(y)];
    std::map<uint8_t, int> counts;
    for (int x = 0; x < 432; ++x) ++counts[row[static_cast<size_t>(x)]];
    uint8_t sky = row[0];
    for (const auto& [colour, count] : counts)
      if (count > counts[sky]) sky = colour;
    for (int x = 0; x < 432; ++x)
      if (row[static_cast<size_t>(x)] != sky) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  }
  ASSERT_GE(right, left) << "no word on the game-over picture";
  EXPECT_NEAR((left + right) / 2.0, (1280 / 2 - 16) / 3.0, 4.0) << "columns " << left << ".." << right;
  EXPECT_NEAR((top + bottom) / 2.0, 720 / 2 / 3.0, 8.0) << "rows " << top << ".." << bottom;
}

// Where the player can stand: both its cells open and clear of solid objects.
class Walkable {
 public:
  // Marks the blocked cells once, so later questions need no look at walls or solid objects. Only
  // a reference to the map is kept, for the exits, so the map must outlive this object.
  explicit Walkable(const GameMapFiles& map) : map_(map), blocked_(static_cast<size_t>(map.width * map.height), 0) {
    for (int y = 0; y < map.height; ++y)
      for (int x = 0; x < map.width; ++x) {
        if (map.At(17, x, y) == 1) Block(x, y);
        const int o = map.At(18, x, y) - 1;
        // An empty cell gives -1 here and the player's own record gives 0; neither blocks. Page
        // values are bytes, so the test for a solid object amounts to trigger 0.
        if (o >= 1 && map.Page(o, kTrigger) <= 0) {
          Block(x, y);
          // Objects are two cells wide. At the right edge this cell is outside the map, and Block
          // ignores it.
          Block(x + 1, y);
        }
      }
  }
  // (x, y) names the left one of the player's two cells, so the last column can never be a
  // standing place.
  bool Stand(int x, int y) const { return Open(x, y) && Open(x + 1, y); }
  // Floods the map from the start in the four directions and marks each left cell where the player
  // can come to stand. From a start where nobody can stand, nothing is marked.
  std::vector<uint8_t> Reach(int x0, int y0) const {
    std::vector<uint8_t> seen(blocked_.size(), 0);
    std::queue<std::pair<int, int>> todo;
    if (!Stand(x0, y0)) return seen;
    todo.push({x0, y0});
    seen[Index(x0, y0)] = 1;
    while (!todo.empty()) {
      const auto [x, y] = todo.front();
      todo.pop();
      // An exit is marked as reached but not walked through, so places that lie only behind it
      // stay unreached. The start is excepted, so that the flood gets going even from an exit
      // cell.
      if (IsExit(x, y) && !(x == x0 && y == y0)) continue;  // an exit takes the player away
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (!Stand(nx, ny) || seen[Index(nx, ny)]) continue;
        // Marked on entering the queue, not on leaving it, so no cell is queued twice.
        seen[Index(nx, ny)] = 1;
        todo.push({nx, ny});
      }
    }
    return seen;
  }
  bool IsExit(int x, int y) const {
    const int o = map_.At(18, x, y) - 1;
    return o >= 1 && map_.Page(o, kTrigger) == 1;
  }
  size_t Index(int x, int y) const { return static_cast<size_t>(y * map_.width + x); }

 private:
  bool Open(int x, int y) const {
    // The range is tested before the index is made; callers rely on this when they ask about
    // neighbours outside the map.
    return x >= 0 && y >= 0 && x < map_.width && y < map_.height && !blocked_[Index(x, y)];
  }
  void Block(int x, int y) {
    if (x >= 0 && y >= 0 && x < map_.width && y < map_.height) blocked_[Index(x, y)] = 1;
  }
  const GameMapFiles& map_;
  std::vector<uint8_t> blocked_;
};

TEST_F(SampleData, WarpsExitsDoorsAndPeopleAreWhereTheStoryNeedsThem) {
  std::map<int, std::vector<std::pair<int, int>>> arrivals;  // map -> arrival cells
  // Warp targets are in pixels and cells are 48 wide: 480 becomes cell 10.
  for (const story::Warp& warp : story::kWarps) arrivals[warp.target].push_back({warp.x / 48, warp.y / 48});
  // The place where a new game starts is checked like an arrival by warp.
  arrivals[story::kNewGameMap].push_back({story::kNewGameX / 48, story::kNewGameY / 48});

  for (int number : story::map::kAll) {
    SCOPED_TRACE(number);
    const GameMapFiles map = LoadMap(number);
    ASSERT_FALSE(map.cells.empty());
    const Walkable walk(map);
    // Arrival cells and their right neighbours: open, no exit of the map, inside the map.
    for (const auto& [x, y] : arrivals[number]) {
      ASSERT_TRUE(walk.Stand(x, y)) << "arrival " << x << "," << y;
      // An exit under either of the player's cells on arrival could send the player off again at
      // once.
      EXPECT_FALSE(walk.IsExit(x, y)) << "arrival " << x << "," << y;
      EXPECT_FALSE(walk.IsExit(x + 1, y)) << "arrival " << x << "," << y;
    }
    // Everything the story needs is reachable from every arrival.
    for (const auto& [ax, ay] : arrivals[number]) {
      // Each arrival gets its own flood, so a way that is open from one entrance cannot hide that
      // it is closed from another.
      const std::vector<uint8_t> reach = walk.Reach(ax, ay);
      // Checks the range first, because the questions below reach up to two cells past an object
      // and so past the map's edge.
      auto reached = [&](int x, int y) { return x >= 0 && y >= 0 && x < map.width && y < map.height && reach[walk.Index(x, y)]; };
      for (const story::Warp& warp : story::kWarps) {
        if (warp.map != number) continue;
        const bool door = warp.kind == story::WarpKind::kDoor;
        for (int o = warp.touched.first; o <= warp.touched.last; ++o) {
          SCOPED_TRACE(o);
          int x, y;
          ASSERT_TRUE(map.Placed(o, x, y));
          // A door is used from outside: its own cell is blocked, so the flood can never mark it,
          // and the cell below has to be reached instead.
          if (door) {
            EXPECT_EQ(map.Page(o, kTrigger), 2);
            EXPECT_EQ(map.At(17, x, y), 1) << "a door stands on a blocked cell";
            EXPECT_TRUE(reached(x, y + 1)) << "the cell below the door";
          } else {
            EXPECT_EQ(map.Page(o, kTrigger), 1);
            EXPECT_NE(map.At(17, x, y), 1);
          }
        }
        // An exit may be several objects wide. It is enough that the player can step on one of
        // them.
        if (!door) {
          bool any = false;
          for (int o = warp.touched.first; o <= warp.touched.last; ++o) {
            int x, y;
            if (map.Placed(o, x, y)) any |= reached(x, y);
          }
          EXPECT_TRUE(any) << "exit " << warp.touched.first << " from arrival " << ax << "," << ay;
        }
      }
      for (const Talkable& t : kTalkables) {
        if (t.map != number) continue;
        SCOPED_TRACE(t.object);
        int x, y;
        ASSERT_TRUE(map.Placed(t.object, x, y));
        // A switch rewrites the pages of switched objects, so what the file says before that is
        // not held to the rules of talking.
        if (!t.switched) {
          EXPECT_EQ(map.Page(t.object, kTrigger), 0);
          EXPECT_EQ(map.Page(t.object, kTalkable), 1);
        }
        // From below, above (facing the object) or beside it.
        const bool canTalk = reached(x - 1, y + 1) || reached(x, y + 1) || reached(x + 1, y + 1) ||
                             reached(x - 1, y - 1) || reached(x, y - 1) || reached(x + 1, y - 1) ||
                             reached(x - 2, y) || reached(x + 2, y);
        // Both the object and the player are two cells wide. Above and below, a shift of one cell
        // still overlaps the object, while beside it the player has to stand two cells away.
        EXPECT_TRUE(canTalk) << "nobody can talk to object " << t.object << " at " << x << "," << y;
      }
    }
    // These objects need no way to them, only a place on the map where the switch can make them
    // appear.
    for (const auto& [onMap, object] : SwitchedOnly()) {
      if (onMap != number) continue;
      int x, y;
      EXPECT_TRUE(map.Placed(object, x, y)) << object;
    }
  }
}

TEST_F(SampleData, TroopsHoldLivingMonstersAndTheirPictures) {
  const GameMapFiles map = LoadMap(story::map::kFields);
  ASSERT_EQ(map.troops.size(), 200u * 256u);
  // The troops looked at are the two boss troops and three in a row from each base: 0, 1, 2, 16,
  // 17, 18 and so on up to 66.
  std::set<int> used = {story::troop::kStoneGuardian, story::troop::kDemonKing}, kinds;
  for (int base : {0, 16, 32, 48, 64})
    for (int k = 0; k < 3; ++k) used.insert(base + k);
  for (int t : used) {
    SCOPED_TRACE(t);
    const size_t base = static_cast<size_t>(256 * t);
    int members = 0;
    for (size_t slot = 0; slot < 6; ++slot) {
      const int monster = I16At(map.troops, base + 2 * slot);
      if (monster == 0) continue;
      ++members;
      ASSERT_GE(monster, 1);
      ASSERT_LE(monster, 352);
      // The table of base values starts at monster 1, so the number is lowered by one. The names
      // are looked up by the number itself.
      EXPECT_GT(world_->scene.monsterBase[monster - 1].maxHp, 0) << "monster " << monster;
      EXPECT_FALSE(world_->monsterNames.Row(monster).empty());
      const int texture = 296 + I16At(map.troops, base + 16 + 2 * slot);
      EXPECT_GE(texture, 296);
      // Slots from 424 on are not monster pictures, so the offset stored in the troop may be 0 to
      // 127.
      EXPECT_LT(texture, 424);
      EXPECT_NE(world_->commonTextureNames[texture - 184].Name(), u"null0000.png");
      const int size = I16At(map.troops, base + 32 + 2 * slot);
      EXPECT_GE(size, 0);
      EXPECT_LE(size, 3);
      const int quadrant = I16At(map.troops, base + 48 + 2 * slot);
      EXPECT_GE(quadrant, 0);
      EXPECT_LE(quadrant, 3);
    }
    EXPECT_GT(members, 0);
    // The set-up places slots 0..4, each a vertical step below the last: with the large step
    // of these troops only two stand on the screen.
    const bool largeStep = t == 1 || t == 2 || t == 3 || t == 18 || t == 34 || t == 50 || t == 65;
    EXPECT_LE(members, largeStep ? 2 : 5);
    // Byte 10 is the monster number of slot 5, which has to be empty.
    EXPECT_EQ(I16At(map.troops, base + 10), 0) << "slot 5 gets no place on the screen";
    const int kind = I16At(map.troops, base + 80);
    EXPECT_GE(kind, 0);
    EXPECT_LE(kind, 2);
    kinds.insert(kind);
  }
  // Every troop kind is met; humanoid enemies are drawn from the battle sheet in slot 301.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  EXPECT_NE(world_->commonTextureNames[301 - 184].Name(), u"null0000.png");
  // The boss battles fight their guardians, who appear in no random battle.
  const int guardians[2] = {I16At(map.troops, 256 * story::troop::kStoneGuardian),
                            I16At(map.troops, 256 * story::troop::kDemonKing)};
  for (int t : used) {
    if (t == story::troop::kStoneGuardian || t == story::troop::kDemonKing) continue;
    for (size_t slot = 0; slot < 6; ++slot)
      for (int guardian : guardians) EXPECT_NE(I16At(map.troops, static_cast<size_t>(256 * t) + 2 * slot), guardian) << t;
  }
}

// The game's own start-up data load, the whole texture pass and a new game's characters on the
// sample data, as the shell runs them (without sound).
TEST_F(SampleData, TheGameLoadsTheDataAndStartsANewGameWithoutAMessage) {
  host_->ClearMessageBoxes();
  const fs::path previous = fs::current_path();
  fs::current_path(TESVI_GAME_DIR);  // the shaders are read from the game folder
  world_test::OwnedGame game = world_test::MakeGame();
  const std::u16string dataDir = GamePath(u"");
  dataDir.copy(game->system->dataDir, dataDir.size());
  game->system->soundMode = SOUND_NONE;
  game->LinkRecords();
  ASSERT_TRUE(game->graphics->Init());
  game->graphics->textureSet.passStep = 0;
  EXPECT_TRUE(game->LoadGameData());
  CReSur textures(game->graphics.get(), game->system.get(), game->mapScene.get());
  for (int call = 0; call < 97 && game->mapScene->scene.reloadPending != 0; ++call) {
    ASSERT_TRUE(textures.Reload(0)) << "texture pass call " << call;
  }
  EXPECT_EQ(game->mapScene->scene.reloadPending, 0);
  game->mapScene->NewGame();
  EXPECT_TRUE(game->LoadCharacterStats());
  for (int c = 40; c <= 44; ++c) {
    const CharacterRecord& character = game->mapScene->characters[c];
    EXPECT_GT(character.hp, 0) << c;
    EXPECT_GT(character.attack, 0) << c;
    EXPECT_GT(character.defence, 0) << c;
  }
  EXPECT_GT(game->mapScene->learnedMagicCount[40], 0);
  EXPECT_TRUE(textures.LoadLeaderSheet());
  EXPECT_TRUE(host_->messageBoxes().empty());
  fs::current_path(previous);
}

TEST_F(SampleData, TheMakerWritesTheSameBytesAgain) {
  const std::string font = (kDataDir / "VLGothic" / "VL-Gothic-Regular.ttf").string();
  // The sounds are left out of both builds, so their files are not compared here, either with each
  // other or with the disk.
  const datamaker::DataSet first = datamaker::BuildDataSet(font, /*withSounds=*/false);
  const datamaker::DataSet second = datamaker::BuildDataSet(font, /*withSounds=*/false);
  // Equal sizes, and each name of the first set found in the second, together mean that both hold
  // the same names.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    SCOPED_TRACE(Utf8(name));
    ASSERT_TRUE(second.count(name));
    // Compared inside EXPECT_TRUE so that a difference does not print the bytes of whole files;
    // the trace gives the name.
    EXPECT_TRUE(second.at(name) == bytes);
    // And the directory on disk is what the maker makes.
    EXPECT_TRUE(ReadAll(NativeFile(name)) == bytes);
  }
}

}  // namespace
