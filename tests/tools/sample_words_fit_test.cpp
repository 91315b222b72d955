// The words and texts of the sample data against the room each screen draws them in.
//
// Labels and names are drawn one glyph every 20 pixels from a fixed x, so a word of n glyphs
// covers x .. x + 20n and must end before the next thing the screen draws on that line (the
// next word, a number, a portrait, the window's edge). The typewriter draws running text one
// character per 25-pixel cell, so its lines must fit their box in characters and lines. Both
// draw every character in a full-width cell: a half-width digit or letter stands alone in
// its cell with a gap after it ("Ｈ Ｐ を６ ０"), so only one-character words may be half-width.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/sample_data_fixture.h"
#include "world/map_scene_entity.h"

namespace {

using namespace sample_data;

constexpr int kGlyphAdvance = 20;   // labels and names
constexpr int kTypewriterCell = 25;  // running text

bool HalfWidth(char16_t c) { return (c >= 0x21 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F); }

enum class Source { kSystemWord, kCharacterName, kItemName, kMagicName, kMonsterName };

// A word drawn from x that must end by `limit` (both screen pixels).
struct Room {
  const char* screen;
  Source source;
  int first, last;  // rows of the source
  int x, limit;
};

// The places the screens draw labels and names, with what stands after them.
const Room kRooms[] = {
    // The field menu.
    {"field menu: page names on the page bar", Source::kSystemWord, 1, 9, 52, 182},
    {"field menu: money unit after the purse", Source::kSystemWord, 11, 11, 144, 192},
    {"field menu: use, before discard one", Source::kSystemWord, 21, 21, 387, 507},
    {"field menu: discard one, before discard all", Source::kSystemWord, 22, 22, 507, 657},
    {"field menu: discard all, inside the action window", Source::kSystemWord, 23, 23, 657, 831},
    // The action window's cursor bar is 120 px from x 347 + 150 per action; its words start
    // 40, 10 and 10 px into it.
    {"field menu: use, inside its cursor bar", Source::kSystemWord, 21, 21, 387, 467},
    {"field menu: discard one, inside its cursor bar", Source::kSystemWord, 22, 22, 507, 617},
    {"field menu: discard all, inside its cursor bar", Source::kSystemWord, 23, 23, 657, 767},
    {"field menu: no, before yes", Source::kSystemWord, 15, 15, 891, 1051},
    {"field menu: yes, inside the confirmation window", Source::kSystemWord, 16, 16, 1051, 1182},
    {"field menu: member names in the panel (back row)", Source::kCharacterName, 40, 44, 54, 192},
    {"field menu: item names before their counts", Source::kItemName, 1, 303, 338, 554},
    {"field menu: spell names before their costs", Source::kMagicName, 1, 120, 338, 554},
    {"equipment page: value names before the values", Source::kSystemWord, 45, 55, 586, 706},
    {"equipment page: worn item names", Source::kItemName, 1, 303, 914, 1183},
    // Each slot name stands on its own line 20 px above its worn item, whose icon is at x 894
    // and name at 914; the glyph rows overlap by 5 px, so a longer name runs into the item
    // names of the slot above and of its own slot.
    {"equipment page: slot names before the worn item names", Source::kSystemWord, 56, 60, 850, 914},
    {"status page: names in their column", Source::kCharacterName, 40, 44, 320, 480},
    // The values stand at x 388 as eight characters; a three-digit value starts at 438.
    {"status page: value names before the values", Source::kSystemWord, 45, 55, 320, 438},
    {"options: row labels on the row bar", Source::kSystemWord, 61, 67, 358, 544},
    {"options: pad labels before the button numbers", Source::kSystemWord, 70, 73, 398, 586},
    {"options: window skin label on the row bar", Source::kSystemWord, 74, 74, 358, 544},
    {"options: the two volume cells", Source::kSystemWord, 68, 69, 398, 418},
    {"the next-page marker", Source::kSystemWord, 12, 12, 0, 20},
    {"talk: no and yes in the yes/no window", Source::kSystemWord, 15, 16, 855, 1051},
    // The save-slot list of the title's continue and of the save page.
    {"save slots: names before the portraits", Source::kSystemWord, 76, 91, 314, 496},
    // The shop.
    {"shop: buy on its bar", Source::kSystemWord, 13, 13, 313, 368},
    {"shop: sell on its bar", Source::kSystemWord, 14, 14, 393, 448},
    {"shop: money unit after the purse", Source::kSystemWord, 11, 11, 878, 1079},
    {"shop: no, before yes", Source::kSystemWord, 15, 15, 718, 808},
    {"shop: yes, inside the window", Source::kSystemWord, 16, 16, 808, 1079},
    {"shop: confirmation messages before no", Source::kSystemWord, 17, 20, 358, 708},
    {"shop: member names before their marks", Source::kCharacterName, 40, 44, 216, 326},
    // Each mark stands 110 px after its member's name, 66 px before the next name; the fifth
    // member's mark (x 1030) ends at the window's edge. Word 23 (not equipment) is drawn
    // invisible there, so only the equipment marks count.
    {"shop: equipment marks of the fifth member", Source::kSystemWord, 24, 27, 1030, 1079},
    {"shop: item names before their prices", Source::kItemName, 1, 303, 298, 798},
    {"shop: sell grid names before their counts", Source::kItemName, 1, 303, 234, 450},
    // The battle.
    {"battle: enemy names before the command window", Source::kMonsterName, 1, 351, 10, 304},
    {"battle: party names before the HP lines", Source::kCharacterName, 40, 44, 472, 642},
    {"battle: commands in the command window", Source::kSystemWord, 29, 34, 328, 448},
    {"battle: item names before their counts", Source::kItemName, 1, 303, 486, 702},
    {"battle: spell names before their costs", Source::kMagicName, 1, 120, 486, 702},
    {"victory page: experience word before gained", Source::kSystemWord, 35, 35, 566, 746},
    {"victory page: gained", Source::kSystemWord, 36, 36, 746, 1280},
    {"victory page: gold word before gained", Source::kSystemWord, 37, 37, 566, 626},
    {"escape page", Source::kSystemWord, 40, 40, 466, 1280},
    {"defeat page", Source::kSystemWord, 43, 43, 466, 1280},
    {"items found: item names before obtained", Source::kItemName, 1, 303, 486, 686},
    {"items found: obtained", Source::kSystemWord, 42, 42, 686, 1280},
    {"level-up page: names before the level-up word", Source::kCharacterName, 40, 44, 466, 626},
    {"level-up page: level-up word", Source::kSystemWord, 41, 41, 626, 1280},
    {"level-up page: new spell names before learned", Source::kMagicName, 1, 120, 486, 686},
    {"level-up page: learned", Source::kSystemWord, 39, 39, 686, 1280},
};

// Running text: lines of at most `columns` characters, at most `lines` lines after the
// header (the talk's speaker line counts as a line).
struct TextRoom {
  const char* screen;
  int entries;  // 0 = the talk texts, 1 = item descriptions, 2 = magic descriptions
  int columns, lines;
};

// Talk box: 16 .. 1264 wide, text from x 36, five lines of 25 from y 6 in its 144 rows.
// Descriptions: the field's box is 76 high (two lines from y 6); the battle's help text
// starts at x 456 on a 1280 screen (32 cells), the field's and the shop's reach 34.
const TextRoom kTextRooms[] = {
    {"talk pages", 0, (1264 - 8 - 36) / kTypewriterCell, 5},
    {"item descriptions", 1, (1280 - 456) / kTypewriterCell, (76 - 6) / kTypewriterCell},
    {"magic descriptions", 2, (1280 - 456) / kTypewriterCell, (76 - 6) / kTypewriterCell},
};

// The start-up tables of the validator's fixture, with the words and lines of each source.
class SampleWords : public SampleData {
 protected:
  static std::u16string_view Word(Source source, int row) {
    switch (source) {
      case Source::kSystemWord: return world_->systemWords.Row(row);
      case Source::kCharacterName: return world_->characterNames.Row(row);
      case Source::kItemName: return world_->itemNames.Row(row);
      case Source::kMagicName: return world_->magicNames.Row(row);
      case Source::kMonsterName: return world_->monsterNames.Row(row);
    }
    return {};
  }

  // The lines of an entry after its header line, as the typewriter reveals them.
  static std::vector<std::u16string> Lines(int entries, int row) {
    const TextEntry& entry = entries == 0   ? world_->talkTexts[row]
                             : entries == 1 ? world_->itemDescriptions[row]
                                            : world_->magicDescriptions[row];
    std::u16string_view text(entry.text, 800);
    text = text.substr(0, text.find(u'\0'));
    std::vector<std::u16string> lines;
    size_t at = text.find(u"\r\n");
    if (at == std::u16string_view::npos) return lines;
    at += 2;
    while (lines.size() < 5) {
      const size_t end = text.find(u"\r\n", at);
      if (end == std::u16string_view::npos) break;
      lines.emplace_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  static int EntryCount(int entries) {
    return entries == 0 ? kTalkTextCount : entries == 1 ? kItemDescriptionCount : kMagicDescriptionCount;
  }

};

TEST_F(SampleWords, EveryLabelAndNameEndsBeforeWhatTheScreenDrawsAfterIt) {
  for (const Room& room : kRooms) {
    SCOPED_TRACE(room.screen);
    const int glyphs = (room.limit - room.x) / kGlyphAdvance;
    for (int row = room.first; row <= room.last; ++row) {
      const std::u16string_view word = Word(room.source, row);
      EXPECT_LE(static_cast<int>(word.size()), glyphs)
          << "row " << row << " \"" << Utf8(word) << "\" is " << word.size() * kGlyphAdvance << " px from x "
          << room.x << "; the screen gives it " << room.limit - room.x;
      if (word.size() < 2) continue;
      for (char16_t c : word)
        EXPECT_FALSE(HalfWidth(c)) << "row " << row << " \"" << Utf8(word) << "\" holds a half-width character";
    }
  }
}

TEST_F(SampleWords, RunningTextFitsItsBoxInFullWidthCells) {
  for (const TextRoom& room : kTextRooms) {
    SCOPED_TRACE(room.screen);
    for (int row = 0; row < EntryCount(room.entries); ++row) {
      const std::vector<std::u16string> lines = Lines(room.entries, row);
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        if (line.empty()) continue;
        EXPECT_LT(static_cast<int>(i), room.lines) << "entry " << row << " line " << i << " \"" << Utf8(line)
                                                   << "\" lies below the box";
        EXPECT_LE(static_cast<int>(line.size()), room.columns) << "entry " << row << " \"" << Utf8(line) << "\"";
        for (char16_t c : line)
          EXPECT_FALSE(HalfWidth(c)) << "entry " << row << " \"" << Utf8(line) << "\" holds a half-width character";
      }
    }
  }
}

}  // namespace
