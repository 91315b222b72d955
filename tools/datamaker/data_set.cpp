/*
 * Builds every data file in memory, keyed by its backslash-separated game name, and then makes a
 * directory match that map. BuildDataSet checks the font and passes it on for the labels before
 * the Add helpers fill the shared set. The list files refer to pictures, maps and sounds by name,
 * so a name in a list function has to be the exact key under which a helper stores the bytes.
 * WriteDataSet writes what differs first and deletes left-overs only after every write has
 * succeeded.
 */
#include "tools/datamaker/data_set.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/file.h"
#include "platform/path.h"
#include "tools/datamaker/art.h"
#include "tools/datamaker/game_tables.h"
#include "tools/datamaker/label_text.h"
#include "tools/datamaker/maps.h"
#include "tools/datamaker/png_writer.h"
#include "tools/datamaker/sound_files.h"
#include "tools/datamaker/text_files.h"
#include "tools/datamaker/texts.h"

namespace datamaker {

namespace {

// Fills every list row that has no picture of its own. AddPictures stores an empty image under
// this name, so such rows still refer to a file in the set.
constexpr char16_t kEmptySlot[] = u"null0000.png";

// Gives the last three decimal digits with leading zeros, for n of 0 or more: 7 becomes "007".
// Callers cut the front off for shorter numbers, so substr(1) turns "040" into "40" and substr(2)
// leaves one digit.
std::u16string Digits3(int n) {
  std::u16string s = u"000";
  s[0] = static_cast<char16_t>(u'0' + n / 100 % 10);
  s[1] = static_cast<char16_t>(u'0' + n / 10 % 10);
  s[2] = static_cast<char16_t>(u'0' + n % 10);
  return s;
}

// The texture names of "grp\grp_0003.txt" (slots 0..159); every slot not named stays empty.
std::vector<std::u16string> GraphicsList() {
  std::vector<std::u16string> rows(160, kEmptySlot);
  rows[0] = u"grp\\title_bg.png";
  rows[2] = u"grp\\title.png";
  rows[3] = u"grp\\gameover.png";
  rows[5] = u"grp\\skin.png";
  rows[6] = u"grp\\ascii.png";
  rows[7] = u"grp\\ascii_o.png";
  // Party members 40..44 take leader slots 64..68 and battle slots 112..116. AddPictures runs over
  // the same range to make the files, so both loops must change together.
  for (int c = 40; c <= 44; ++c) {
    rows[static_cast<size_t>(24 + c)] = u"fld\\c" + Digits3(c).substr(1) + u".png";  // leader sheets
    rows[static_cast<size_t>(72 + c)] = u"btl\\c" + Digits3(c).substr(1) + u".png";  // battle sheets
  }
  rows[120] = u"grp\\ui.png";
  // Several slots may name one file; the picture is stored in the set only once.
  rows[121] = rows[122] = rows[123] = rows[124] = u"btl\\pose.png";
  rows[125] = rows[126] = rows[127] = rows[128] = u"btl\\slash.png";
  rows[129] = u"btl\\effect.png";
  rows[131] = u"grp\\face.png";
  return rows;
}

// "scn\scn000_2.txt" (slots 184..543): field sheets, backdrops and troop pictures. Rows 240 and
// later must stay empty: they would name the glyph pages' slots.
std::vector<std::u16string> CommonSceneList() {
  // Row 0 stands for slot 184, so these 240 rows reach slot 423.
  std::vector<std::u16string> rows(240, kEmptySlot);
  // Takes a slot number and subtracts the 184 itself: slot 280 lands in row 96. If two sprites
  // share a sheet, both calls write the same row and the later name stays.
  auto sheet = [&](int slot, const char16_t* name) { rows[static_cast<size_t>(slot - 184)] = name; };
  using sprite::SheetOf;
  sheet(SheetOf(sprite::kLeader), u"fld\\c40.png");
  sheet(SheetOf(sprite::kTownsman), u"fld\\town1.png");
  sheet(SheetOf(sprite::kOldMan), u"fld\\town2.png");
  sheet(SheetOf(sprite::kChest), u"fld\\things.png");
  sheet(SheetOf(sprite::kInnkeeper), u"fld\\keepers.png");
  sheet(SheetOf(sprite::kAlly44), u"fld\\allies.png");
  sheet(SheetOf(sprite::kGolem), u"fld\\bosses.png");
  sheet(SheetOf(sprite::kImp), u"fld\\elder.png");   // and the elder on the right
  sheet(SheetOf(sprite::kCat), u"fld\\pets.png");    // the cat on the left
  sheet(SheetOf(sprite::kDog), u"fld\\pets.png");    // the dog on the right
  sheet(SheetOf(sprite::kBard), u"fld\\bard.png");
  sheet(SheetOf(sprite::kGuard), u"fld\\guard.png");
  sheet(SheetOf(sprite::kShopkeeper), u"fld\\shop.png");
  // The pointer comes from a temporary string. That works because the lambda copies the text into
  // its row before the statement ends.
  for (int n = 0; n < 4; ++n) sheet(280 + n, (u"btl\\bg" + Digits3(n).substr(2) + u".png").c_str());
  sheet(296, u"btl\\enemy0.png");
  sheet(297, u"btl\\enemy1.png");
  sheet(298, u"btl\\enemy2.png");
  sheet(301, u"btl\\bandit.png");  // humanoid enemies, laid out like the party's sheets
  return rows;
}

// The same list serves as the common scene list and as the list of each map, so a change here
// reaches all of them. Row 3 and rows 7..23 keep the empty picture.
std::vector<std::u16string> MapSceneList() {
  std::vector<std::u16string> rows(24, kEmptySlot);
  // Layers 0/4, 1/5 (animated), 3/7 and 10 share one atlas; the half-transparent layers stay empty.
  rows[0] = rows[1] = rows[2] = rows[4] = rows[5] = rows[6] = u"map\\tiles.png";
  return rows;
}

// Storing by key replaces any earlier picture of the same name.
void AddPng(DataSet& set, const std::u16string& name, const Image& image) { set[name] = EncodePalettePng(image); }

// Sets colours only; the figure and the extras such as hat, beard or robe keep the defaults of
// Look until the caller changes them.
Look Person(Ramp hair, int shade, Ramp cloth, Ramp trim) {
  Look look;
  look.hair = hair;
  look.hairShade = shade;
  look.cloth = cloth;
  look.trim = trim;
  return look;
}

Look Thing(Figure figure) {
  Look look;
  look.figure = figure;
  return look;
}

// Makes each picture that the list functions name. A picture added here is not referred to by any
// list until a row there carries its name, and a new row needs its picture here.
void AddPictures(DataSet& set) {
  AddPng(set, kEmptySlot, MakeEmpty());
  AddPng(set, u"grp\\title_bg.png", MakeTitleBackground());
  AddPng(set, u"grp\\title.png", MakeTitleArt());
  AddPng(set, u"grp\\gameover.png", MakeGameOver());
  AddPng(set, u"grp\\skin.png", MakeWindowSkins());
  AddPng(set, u"grp\\ascii.png", MakeAsciiSheet(false));
  AddPng(set, u"grp\\ascii_o.png", MakeAsciiSheet(true));
  AddPng(set, u"grp\\ui.png", MakeUiAtlas());
  AddPng(set, u"grp\\face.png", MakePortraits());
  AddPng(set, u"btl\\pose.png", MakeAttackPoses());
  AddPng(set, u"btl\\slash.png", MakeWeaponSlashes());
  AddPng(set, u"btl\\effect.png", MakeEffectParticles());
  for (int n = 0; n < 4; ++n) AddPng(set, u"btl\\bg" + Digits3(n).substr(2) + u".png", MakeBackdrop(n));
  for (int s = 0; s < 3; ++s) AddPng(set, u"btl\\enemy" + Digits3(s).substr(2) + u".png", MakeEnemySheet(s));
  AddPng(set, u"map\\tiles.png", MakeTileAtlas());
  Look bandit = Person(kGrey, 2, kBrown, kRed);
  bandit.hat = true;
  AddPng(set, u"btl\\bandit.png", MakeBattleSheet(bandit));
  // Fills the right half of sheets that hold a single figure, as for the leaders, the bard, the
  // guard and the shopkeeper.
  const Look nothing = Thing(Figure::kNothing);
  for (int c = 40; c <= 44; ++c) {
    // The right half of a leader sheet stays transparent: it is sprite 1, the invisible one.
    AddPng(set, u"fld\\c" + Digits3(c).substr(1) + u".png", MakeFieldSheet(PartyLook(c), nothing));
    AddPng(set, u"btl\\c" + Digits3(c).substr(1) + u".png", MakeBattleSheet(PartyLook(c)));
  }
  Look oldMan = Person(kGrey, 10, kBrown, kSand);
  oldMan.beard = true;
  Look woman = Person(kOrange, 5, kPink, kYellow);
  woman.longHair = true;
  Look child = Person(kBrown, 7, kYellow, kGreen);
  // The first look goes to the left half of a field sheet and the second to the right: here a man
  // and a woman share one file.
  AddPng(set, u"fld\\town1.png", MakeFieldSheet(Person(kBrown, 3, kGreen, kBrown), woman));
  AddPng(set, u"fld\\town2.png", MakeFieldSheet(oldMan, child));
  AddPng(set, u"fld\\things.png", MakeFieldSheet(Thing(Figure::kChest), Thing(Figure::kDoor)));
  Look keeper = Person(kBrown, 2, kTeal, kGold);
  keeper.hat = true;
  AddPng(set, u"fld\\keepers.png", MakeFieldSheet(Person(kRed, 4, kSand, kRed), keeper));
  AddPng(set, u"fld\\allies.png", MakeFieldSheet(PartyLook(44), PartyLook(43)));
  AddPng(set, u"fld\\bosses.png", MakeFieldSheet(Thing(Figure::kGolem), Thing(Figure::kDemon)));
  Look elder = Person(kGrey, 11, kPurple, kGold);
  elder.beard = true;
  elder.robe = true;
  AddPng(set, u"fld\\elder.png", MakeFieldSheet(Thing(Figure::kImp), elder));
  AddPng(set, u"fld\\pets.png", MakeFieldSheet(Thing(Figure::kCat), Thing(Figure::kDog)));
  Look bard = Person(kGold, 7, kPurple, kGreen);
  bard.hat = true;
  AddPng(set, u"fld\\bard.png", MakeFieldSheet(bard, nothing));
  Look guard = Person(kBrown, 3, kNavy, kStone);
  guard.helmet = true;
  AddPng(set, u"fld\\guard.png", MakeFieldSheet(guard, nothing));
  // The new stock's keepers are set to face up, behind their counters: they face the player.
  Look shopkeeper = Person(kBrown, 4, kOrange, kGold);
  shopkeeper.hat = true;
  shopkeeper.alwaysFront = true;
  AddPng(set, u"fld\\shop.png", MakeFieldSheet(shopkeeper, nothing));
}

// The row counts are given apart from the lists. For items and magic they equal the sizes that
// ItemNames and MagicNames return, 303 and 120, so an enlarged table needs both numbers changed.
void AddTables(DataSet& set) {
  set[u"sys\\item0003.dat"] = MakeItemFile();
  set[u"sys\\magi0001.dat"] = MakeMagicFile();
  set[u"sys\\stat0002.dat"] = MakeCharacterFile();
  set[u"sys\\item0001.txt"] = MakeTextTable(ItemDescriptions());
  set[u"sys\\magi0001.txt"] = MakeTextTable(MagicDescriptions());
  set[u"sys\\item0000.txt"] = MakeNameList(ItemNames(), 303, 12);
  set[u"sys\\magi0000.txt"] = MakeNameList(MagicNames(), 120, 12);
  set[u"sys\\mons0000.txt"] = MakeNameList(MonsterNames(), 351, 12);
  set[u"sys\\sys_0000.txt"] = MakeNameList(SystemWords(), 119, 18);
  set[u"sys\\name0003.txt"] = MakeNameList(CharacterNames(), 48, 10);
  set[u"scn\\talk0000.txt"] = MakeTextTable(TalkTexts(ItemNames()));
  set[u"grp\\grp_0003.txt"] = MakeFileNameList(GraphicsList(), 160);
  set[u"scn\\scn000_1.txt"] = MakeFileNameList(MapSceneList(), 24);
  set[u"scn\\scn000_2.txt"] = MakeFileNameList(CommonSceneList(), 360);
}

// Every map yields four files that share its three-digit number: the map, its pages and two lists.
// The troop file is made once and named by every map's first list.
void AddMaps(DataSet& set) {
  set[u"map\\troop.dat"] = MakeTroopFile();
  for (const GameMap& map : BuildMaps()) {
    const std::u16string digits = Digits3(map.number);
    const std::u16string mapName = u"map\\m" + digits + u".dat";
    const std::u16string pageName = u"map\\p" + digits + u".dat";
    set[mapName] = map.builder.MapFile();
    set[pageName] = map.builder.PageFile();
    // Row 0 the map, rows 1..8 the pages 0..7 (all alike), row 9 the troops.
    std::vector<std::u16string> rows = {mapName};
    // All eight rows point at one page file, so its bytes are stored once per map.
    for (int p = 0; p < 8; ++p) rows.push_back(pageName);
    rows.push_back(u"map\\troop.dat");
    set[u"scn\\scn" + digits + u"_0.txt"] = MakeFileNameList(rows, 960);
    set[u"scn\\scn" + digits + u"_1.txt"] = MakeFileNameList(MapSceneList(), 24);
  }
}

// The order in which the sounds arrive fixes their rows in the list, so inserting one in the
// middle shifts the row of every sound after it.
void AddSounds(DataSet& set) {
  std::vector<std::u16string> rows;
  for (SoundFile& file : MakeSoundFiles()) {
    rows.push_back(file.name);
    // Only sounds with loop data get a companion file, named by adding the extension to the full
    // name: "x.ogg" would get "x.ogg.sli".
    if (!file.loopFile.empty()) set[file.name + u".sli"] = std::move(file.loopFile);
    set[file.name] = std::move(file.bytes);
  }
  set[u"ogg\\ogg_0000.txt"] = MakeFileNameList(rows, 960);
}

}  // namespace

DataSet BuildDataSet(const std::string& fontFile, bool withSounds) {
  std::vector<uint8_t> font;
  // The font is read before anything is generated, so a bad path fails at once. An empty file
  // counts as unreadable, and the size limit passed is 64 MiB.
  if (!platform::ReadFileBytes(platform::FromUtf8(fontFile), 64u << 20, font) || font.empty())
    throw std::runtime_error("cannot read the font file " + fontFile + " (install fonts-vlgothic)");
  // Has to come before AddPictures, which draws the labels with this font.
  UseLabelFont(fontFile);
  DataSet set;
  AddTables(set);
  AddPictures(set);
  AddMaps(set);
  // Without sounds their names are missing from the set, and WriteDataSet then treats .ogg and
  // .sli files already in the folder as left-overs and deletes them.
  if (withSounds) AddSounds(set);
  set[u"VLGothic\\VL-Gothic-Regular.ttf"] = std::move(font);
  return set;
}

// Stops at the first folder or file that fails, leaving the files written so far in place and
// removing nothing.
bool WriteDataSet(const DataSet& files, const std::string& directory) {
  const std::u16string root = platform::FromUtf8(directory) + u"\\";
  for (const auto& [name, bytes] : files) {
    const std::u16string path = root + name;
    const std::filesystem::path native(platform::NativePath(path));
    std::error_code error;
    // A folder that already exists is not an error, so this can run for every file without a check
    // beforehand.
    std::filesystem::create_directories(native.parent_path(), error);
    if (error) {
      std::fprintf(stderr, "cannot create the folder of %s\n", native.c_str());
      return false;
    }
    std::vector<uint8_t> existing;
    // One byte more than the expected size is enough to notice a longer file. A failed read and a
    // difference both lead to the write below, while an equal file is skipped.
    if (platform::ReadFileBytes(path, bytes.size() + 1, existing) && existing == bytes) continue;
    if (!platform::WriteFileAtomic(path, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", native.c_str());
      return false;
    }
  }
  // Files of the kinds the maker writes that the set no longer holds are left-overs of an
  // older set: removed, so the folder holds exactly the set. Anything else stays.
  const std::filesystem::path base(platform::NativePath(platform::FromUtf8(directory)));
  std::error_code error;
  // Paths are collected first and removed after the walk, because deleting entries during the
  // iteration could affect what the iterator still returns.
  std::vector<std::filesystem::path> stale;
  for (auto it = std::filesystem::recursive_directory_iterator(base, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const std::string extension = it->path().extension().string();
    if (extension != ".png" && extension != ".dat" && extension != ".txt" && extension != ".ogg" &&
        extension != ".sli" && extension != ".ttf")
      continue;
    std::u16string name = platform::FromUtf8(std::filesystem::relative(it->path(), base).generic_string());
    for (char16_t& c : name) {
      if (c == u'/') c = u'\\';
    }
    if (files.count(name) == 0) stale.push_back(it->path());
  }
  for (const auto& file : stale) std::filesystem::remove(file, error);
  return true;
}

}  // namespace datamaker
