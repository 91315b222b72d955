/*
 * Builds the game's item, magic and character records, together with the name and description
 * lists for items and spells. Items are generated once by BuildItems and shared through Items(),
 * while spells and starting characters come from constant tables. A record sits at 256 times its
 * id with its fields at fixed offsets, and unused ids stay zero. Text travels apart from the
 * records, and its lists count differently: a name is at id - 1, a description at id + 1. The
 * public functions can be called in any order, since each builds its own result.
 */
#include "tools/datamaker/game_tables.h"

#include <stdexcept>
#include <string>

#include "world/story_numbers.h"

namespace datamaker {

namespace {

// Item types (effectType).
enum ItemType : int {
  // These values go straight into byte 65 of an item record, so renumbering one changes the data
  // that is written.
  kKeyItem = 1, kHealHp = 2, kRestoreMp = 4, kCurePoison = 5, kCureSleep = 6,
  kCureParalysis = 7, kCureStone = 8, kCureConfusion = 9, kCureSilence = 10, kCureAll = 11,
  kRevive = 12, kFullRevive = 13, kWeapon = 14, kShield = 15, kHelmet = 16, kBody = 17,
  kAccessory = 18, kPartyRecovery = 19, kPartyHeal = 20
};

// One item before it is packed into its record. The defaults describe something that everyone may
// equip, with sale at 1 and the other numbers at 0, so builders set just what differs.
struct Item {
  int id = 0;
  std::string name, text;
  int type = 0, target = 0, power = 0, price = 0, subtype = 0, pose = 0, attack = 0, weak = 0,
      resist = 0, immune = 0, consumable = 0, discard = 0, sale = 1;
  int wielder = -1;  // the one party member who can equip it; -1 for everyone
};

// Word for an element or ailment code (ElementCode), used in weapon and armour names.
const char* ElementWord(int code) {
  // Indexed directly by code. Codes 0 and 1 have no word, so callers must supply another name
  // where they can occur. The size and the bound in the return below have to change together;
  // codes outside the table get the general word for protection.
  static const char* const words[26] = {
      "", "", "ほのおの", "こおりの", "いかずちの", "かぜの", "だいちの", "せいなる", "やみの",
      "あらしの", "みずの", "げんえいの", "まりょくの", "ぜんのうの", "どくの", "しびれの",
      "ねむりの", "まどいの", "いしの", "しじまの", "しの",
      // Defence codes that guard against several ailments at once.
      "けんこうの", "あんみんの", "めざめの", "せいめいの", "ふしの"};
  return code >= 0 && code <= 25 ? words[code] : "まもりの";
}

// Shorthand for things that are used up: consumable is set to 1, and equipment fields keep their
// defaults.
Item Usable(int id, const char* name, int type, int target, int power, int price, const char* text) {
  Item item;
  item.id = id;
  item.name = name;
  item.type = type;
  item.target = target;
  item.power = power;
  item.price = price;
  item.consumable = 1;
  item.text = text;
  return item;
}

std::vector<Item> BuildItems() {
  // Amounts quoted in the texts are typed by hand and must follow the power argument, such as 60
  // for item 1. Id 18 is left out here because it is not consumable and is added below.
  std::vector<Item> items = {
      Usable(1, "やくそう", kHealHp, 1, 60, 10, "HPを60かいふくする"),
      Usable(2, "ポーション", kHealHp, 1, 150, 40, "HPを150かいふくする"),
      Usable(3, "ハイポーション", kHealHp, 1, 500, 180, "HPを500かいふくする"),
      Usable(4, "エーテル", kRestoreMp, 1, 30, 120, "MPを30かいふくする"),
      Usable(5, "どくけしそう", kCurePoison, 1, 0, 15, "どくをなおす"),
      Usable(6, "めざましそう", kCureSleep, 1, 0, 15, "ねむりからめざめさせる"),
      Usable(7, "まひなおし", kCureParalysis, 1, 0, 20, "まひをなおす"),
      Usable(8, "きんのはり", kCureStone, 1, 0, 60, "いしになったからだをもどす"),
      Usable(9, "きつけぐすり", kCureConfusion, 1, 0, 25, "こんらんをしずめる"),
      Usable(10, "のどあめ", kCureSilence, 1, 0, 25, "ちんもくをなおす"),
      Usable(11, "ばんのうやく", kCureAll, 1, 0, 150, "じょうたいいじょうをすべてなおす"),
      Usable(12, "フェニックスのお", kRevive, 1, 0, 300, "たおれたなかまをいきかえらせる"),
      Usable(13, "エリクサー", kFullRevive, 1, 0, 1000, "HPとMPをすべてかいふくする"),
      Usable(14, "いやしのすず", kPartyHeal, 2, 100, 120, "みかたぜんいんのHPを100かいふく"),
      Usable(15, "キャンプセット", kPartyRecovery, 2, 0, 500, "みかたぜんいんをかんぜんにかいふく"),
      Usable(16, "ハイエーテル", kRestoreMp, 1, 100, 400, "MPを100かいふくする"),
      Usable(17, "せいすい", kHealHp, 1, 100, 30, "HPを100かいふくする"),
      Usable(19, "テント", kPartyRecovery, 2, 0, 250, "やすんでぜんいんかいふくする"),
      Usable(20, "ぎんのすず", kPartyHeal, 2, 250, 300, "みかたぜんいんのHPを250かいふく"),
  };
  Item junk;
  junk.id = 18;
  junk.name = "がらくた";
  junk.type = kKeyItem;
  junk.price = 5;
  junk.text = "なんのやくにもたたない";
  items.push_back(junk);
  Item crest;
  // The id comes from the story constants rather than a literal, so the item keeps matching
  // whatever else uses that constant.
  crest.id = story::item::kRoyalCrest;
  crest.name = "おうけのもんしょう";
  crest.type = kKeyItem;
  crest.discard = 2;
  crest.sale = 2;
  crest.text = "まちのちょうろうにみせよう";
  items.push_back(crest);

  // Weapons: five series of ten, each for one party member, covering every attack element
  // and ailment.
  struct Series {
    // The ten weapons of a series take the ids first to first + 9, so the five series fill 21 to
    // 70 without gaps.
    int first;
    const char* noun;
    int subtypes[2];
    int poses[10];
    int power, step, wielder;
    int attacks[10];
  };
  // The wielders 40 to 44 are the characters given records in MakeCharacterFile, where each one
  // starts with the first weapon of their own series. Moving a series or its wielder means
  // changing that table too.
  const Series series[5] = {
      {21, "けん", {2, 3}, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1}, 8, 6, 40, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}},
      {31, "おの", {8, 9}, {8, 9, 10, 11, 12, 13, 14, 15, 8, 9}, 10, 7, 42, {1, 10, 11, 12, 14, 15, 16, 17, 18, 19}},
      {41, "つえ", {10, 11}, {16, 17, 18, 19, 20, 21, 22, 23, 16, 17}, 4, 4, 41, {1, 2, 3, 4, 7, 8, 12, 16, 19, 20}},
      {51, "じゅう", {12, 13}, {32, 33, 34, 36, 37, 38, 39, 32, 33, 34}, 9, 6, 43, {1, 4, 2, 3, 15, 14, 9, 10, 18, 20}},
      {61, "ツメ", {14, 15}, {48, 52, 56, 60, 64, 48, 52, 56, 60, 64}, 7, 6, 44, {1, 5, 6, 14, 16, 17, 11, 12, 13, 20}},
  };
  const int swordSubtypes[10] = {2, 3, 5, 6, 7, 2, 3, 5, 6, 7};
  for (const Series& s : series)
    for (int k = 0; k < 10; ++k) {
      Item item;
      item.id = s.first + k;
      item.attack = s.attacks[k];
      // Code 1 has an empty word, so a metal takes its place: item 21 becomes どうのけん, while item 22
      // with code 2 becomes ほのおのけん.
      item.name = std::string(item.attack == 1 ? (k == 0 ? "どうの" : "はがねの") : ElementWord(item.attack)) + s.noun;
      item.type = kWeapon;
      // Price and text both derive from this power. The last sword has 8 + 6 * 9 = 62 and costs
      // 1550.
      item.power = s.power + s.step * k;
      item.price = item.power * 25;
      // Swords cycle through five subtypes; the other series alternate between two.
      item.subtype = s.first == 21 ? swordSubtypes[k] : s.subtypes[k % 2];
      item.pose = s.poses[k];
      item.wielder = s.wielder;
      item.text = "こうげきりょく＋" + std::to_string(item.power);
      items.push_back(item);
    }
  // Armour of the four slots; accessories guard against the ailments (codes up to 25).
  struct ArmourSeries {
    int first, type;
    const char* nouns[2];
    int power, step;
  };
  const ArmourSeries armour[4] = {
      {71, kShield, {"たて", "こて"}, 3, 3},
      {81, kHelmet, {"かぶと", "ぼうし"}, 2, 3},
      {91, kBody, {"よろい", "ローブ"}, 5, 4},
      {101, kAccessory, {"ゆびわ", "おまもり"}, 1, 2},
  };
  for (const ArmourSeries& a : armour)
    for (int k = 0; k < 10; ++k) {
      Item item;
      item.id = a.first + k;
      item.type = a.type;
      item.power = a.power + a.step * k;
      item.price = item.power * 30;
      // The subtype switches at k 5, the same point at which the noun changes from たて to こて, so
      // the two conditions have to stay in step.
      item.subtype = a.type == kShield ? (k < 5 ? 1 : 2) : 0;
      int code;
      if (a.type == kAccessory) {
        // The first seven accessories guard against one ailment each, codes 14 to 20; the last
        // three take the combined codes 21 to 23.
        item.immune = k < 7 ? 14 + k : 21 + (k - 7);
        code = item.immune;
      } else {
        // Resistances run through codes 2 to 13. Adding the first id makes each slot start
        // elsewhere: shields at 13, helmets at 11, body armour at 9.
        item.resist = 2 + (k + a.first) % 12;
        // Every third piece has a weakness: codes 9, 12 and 4 for k 2, 5 and 8. With the present
        // first ids none of these equals the piece's own resistance, which is worth checking again
        // if an id range moves.
        item.weak = (k % 3 == 2) ? 2 + (k + 5) % 11 : 0;
        code = item.resist;
      }
      // The first two pieces are named after a material even though they carry a resistance.
      // Accessories use the material at k 0 only, so item 102 is already named after its code 15.
      item.name = std::string(k == 0 ? "かわの" : (k == 1 && a.type != kAccessory ? "てつの" : ElementWord(code))) +
                  a.nouns[k < 5 ? 0 : 1];
      item.text = "ぼうぎょりょく＋" + std::to_string(item.power);
      items.push_back(item);
    }
  const char* const rareNames[10] = {"まもりのうでわ", "いやしのうでわ", "ゆうしゃのあかし", "ほしのかけら",
                                     "めがみのなみだ", "りゅうのうろこ", "せいれいのはね", "げんまのひとみ",
                                     "つきのしずく", "たいようのかけら"};
  for (int k = 0; k < 10; ++k) {
    Item item;
    item.id = 111 + k;
    item.type = kAccessory;
    item.power = 20 + 4 * k;
    item.price = 2000 + 500 * k;
    // Runs through the combined guard codes 21 to 25 twice over the ten items.
    item.immune = 21 + k % 5;
    item.resist = 13;
    item.name = rareNames[k];
    item.text = "いにしえのまもりがやどる";
    items.push_back(item);
  }
  return items;
}

// The list is built on the first call and then shared by reference. If the check throws, the
// static stays uninitialised and the next call tries again.
const std::vector<Item>& Items() {
  static const std::vector<Item> items = [] {
    std::vector<Item> list = BuildItems();
    // The range protects the fixed sizes used later: 304 records counting the empty one at 0, and
    // 303 names stored at id - 1. Ids must also be unique, as two items with one id would write to
    // the same record.
    for (const Item& item : list)
      if (item.id < 1 || item.id > 303) throw std::runtime_error("item id out of range");
    return list;
  }();
  return items;
}

// A row of the spell table. Ids have to stay within 1 to 120 and are not checked at run time, yet
// MagicNames and MakeMagicFile size their output by that limit. The cost is in mp or en: id 4 and
// the techniques from 87 on use en.
struct Magic {
  int id;
  const char* name;
  int target, effect, element, power, mp, en;
  const char* text;
};

// Target kinds: 4 one ally, 5 all allies (switchable), 6 and 2 one ally or enemy, 7 one enemy
// or ally, 12 one enemy (switchable), 13 all enemies (switchable), 3, 8, 9 whole sides,
// 10, 11 others, 14 everyone, 1 one enemy.
const Magic kMagic[] = {
    {1, "ケアル", 4, 1, 0, 2, 3, 0, "なかまひとりのHPをかいふく"},
    {2, "ケアルラ", 5, 1, 0, 2, 8, 0, "みかたのHPをかいふく"},
    {3, "ケアルガ", 4, 1, 0, 5, 15, 0, "HPをおおきくかいふく"},
    {4, "リフレッシュ", 10, 3, 0, 2, 0, 10, "MPをかいふくする"},
    {5, "ポイゾナ", 4, 4, 0, 0, 2, 0, "どくをなおす"},
    {6, "まひけし", 4, 5, 0, 0, 2, 0, "まひをなおす"},
    {7, "めざまし", 4, 6, 0, 0, 2, 0, "ねむりをさます"},
    {8, "ストナ", 4, 8, 0, 0, 6, 0, "いしかをなおす"},
    {9, "しずめ", 4, 7, 0, 0, 3, 0, "こんらんをしずめる"},
    {10, "エスナ", 11, 10, 0, 0, 8, 0, "じょうたいいじょうをなおす"},
    {11, "ファイア", 12, 13, 2, 2, 3, 0, "ほのおでこうげき"},
    {12, "ファイラ", 13, 13, 2, 3, 9, 0, "ほのおのうずでこうげき"},
    {13, "ブリザド", 12, 13, 3, 2, 3, 0, "こおりでこうげき"},
    {14, "ブリザラ", 13, 13, 3, 3, 9, 0, "ふぶきでこうげき"},
    {15, "サンダー", 12, 13, 4, 2, 4, 0, "いかずちでこうげき"},
    {16, "サンダラ", 13, 13, 4, 3, 10, 0, "いなずまのあらし"},
    {17, "エアロ", 7, 13, 5, 2, 4, 0, "かぜのやいば"},
    {18, "レイズ", 6, 11, 0, 0, 12, 0, "たおれたものをいきかえらせる"},
    {19, "プロテス", 4, 15, 0, 2, 5, 0, "ぼうぎょりょくをあげる"},
    {20, "シェル", 4, 29, 0, 2, 5, 0, "まほうぼうぎょをあげる"},
    {21, "ヘイスト", 4, 16, 0, 2, 6, 0, "すばやさをあげる"},
    {22, "ブレイブ", 4, 14, 0, 2, 6, 0, "こうげきりょくをあげる"},
    {23, "フェイス", 4, 28, 0, 2, 6, 0, "まほうのちからをあげる"},
    {24, "ストーン", 9, 13, 6, 3, 10, 0, "だいちのいかり"},
    {25, "アレイズ", 6, 12, 0, 0, 30, 0, "かんぜんにいきかえらせる"},
    {26, "テレポ", 1, 26, 0, 0, 5, 0, "ばしょをおもいだす"},
    {27, "ディスペル", 2, 20, 0, 0, 8, 0, "まほうのこうかをけす"},
    {28, "バリア", 4, 21, 0, 0, 8, 0, "まほうをふせぐかべ"},
    {29, "リフレク", 4, 22, 0, 0, 10, 0, "まほうをはねかえす"},
    {30, "まもりのうた", 3, 32, 0, 2, 12, 0, "みかたをまもりでつつむ"},
    {31, "ホーリー", 12, 13, 7, 4, 18, 0, "せいなるひかり"},
    {32, "ダーク", 12, 13, 8, 4, 18, 0, "やみのちから"},
    {33, "メテオ", 9, 13, 13, 4, 30, 0, "ほしをふらせる"},
    {34, "フレア", 12, 13, 12, 5, 25, 0, "まりょくのばくはつ"},
    {35, "ポイズン", 12, 13, 14, 1, 4, 0, "どくをあびせる"},
    {36, "パワーダウン", 7, 17, 0, 2, 4, 0, "こうげきりょくをさげる"},
    {37, "アーマーブレイク", 7, 18, 0, 2, 4, 0, "ぼうぎょりょくをさげる"},
    {38, "スロウ", 7, 19, 0, 2, 4, 0, "すばやさをさげる"},
    {39, "スリプル", 12, 13, 16, 1, 5, 0, "ねむらせる"},
    {40, "パライズ", 12, 13, 15, 1, 5, 0, "しびれさせる"},
    {41, "マジックダウン", 7, 30, 0, 2, 5, 0, "まほうのちからをさげる"},
    {42, "マジックブレイク", 7, 31, 0, 2, 5, 0, "まほうぼうぎょをさげる"},
    {43, "アクア", 12, 13, 10, 2, 4, 0, "みずのかたまり"},
    {44, "ミラージュ", 13, 13, 11, 2, 8, 0, "まぼろしのひかり"},
    {45, "トルネド", 13, 13, 9, 3, 12, 0, "あらしをまきおこす"},
    {46, "しじまとき", 4, 9, 0, 0, 3, 0, "ちんもくをなおす"},
    {47, "ショック", 12, 13, 1, 2, 2, 0, "しょうげきをあたえる"},
    {48, "コンフュ", 12, 13, 17, 1, 6, 0, "こんらんさせる"},
    {49, "ブレイク", 12, 13, 18, 1, 10, 0, "いしにかえる"},
    {50, "ドレイン", 7, 23, 0, 0, 6, 0, "HPをすいとる"},
    {51, "サイレス", 12, 13, 19, 1, 5, 0, "じゅもんをふうじる"},
    {52, "デス", 12, 13, 20, 1, 20, 0, "いのちをうばう"},
    {53, "アスピル", 7, 25, 0, 0, 2, 0, "MPをすいとる"},
    {54, "ＥＮドレイン", 7, 24, 0, 0, 2, 0, "ENをすいとる"},
    {55, "きゅうけつ", 7, 23, 0, 0, 4, 0, "HPをすいとる"},
    {56, "ひかり", 4, 2, 0, 0, 1, 0, "あたりをてらす"},
    {57, "エスケプ", 1, 27, 0, 0, 4, 0, "ダンジョンからぬけだす"},
    {58, "ケアルオール", 8, 1, 0, 3, 20, 0, "ぜんいんをかいふく"},
    {59, "ドレインガ", 12, 23, 0, 0, 10, 0, "HPをおおきくすいとる"},
    {60, "スロウガ", 13, 19, 0, 2, 10, 0, "てきぜんたいをおそくする"},
    {61, "アスピラ", 12, 25, 0, 0, 1, 0, "MPをすいとる"},
    {64, "アルテマ", 9, 13, 13, 6, 60, 0, "きゅうきょくのまほう"},
    {67, "フレアスター", 9, 13, 12, 5, 40, 0, "ほしのばくはつ"},
    {68, "ジハード", 9, 13, 7, 5, 45, 0, "せいなるいかり"},
    {69, "ホーリーレイン", 8, 13, 7, 3, 30, 0, "ひかりのあめ"},
    {70, "ハルマゲドン", 14, 13, 13, 4, 50, 0, "すべてをやきつくす"},
    {71, "ダイダル", 9, 13, 10, 4, 35, 0, "おおなみ"},
    {72, "ヘブンズ", 5, 1, 0, 4, 30, 0, "てんのめぐみ"},
    {73, "カタストロフ", 9, 13, 8, 5, 45, 0, "やみのあらし"},
    {80, "クエイク", 9, 13, 6, 3, 20, 0, "だいちをゆらす"},
    {84, "バーストフレア", 9, 13, 2, 5, 40, 0, "ほのおのばくはつ"},
    {85, "ダイヤモンド", 9, 13, 3, 5, 40, 0, "こおりのけっしょう"},
    {86, "ライトニング", 9, 13, 4, 5, 40, 0, "いかずちのあめ"},
    // Weapon techniques, paid with EN.
    {87, "きりさき", 7, 13, 1, 2, 0, 6, "するどいいちげき"},
    {88, "かぶとわり", 7, 13, 1, 3, 0, 10, "ちからをこめたいちげき"},
    {89, "れんぞくうち", 7, 13, 1, 2, 0, 8, "すばやいれんげき"},
    {90, "ほのおぎり", 7, 13, 2, 2, 0, 10, "ほのおをまとったわざ"},
    {91, "こおりぎり", 7, 13, 3, 2, 0, 10, "こおりをまとったわざ"},
    {92, "いなずまぎり", 7, 13, 4, 2, 0, 10, "いかずちをまとったわざ"},
    {93, "どくばり", 7, 13, 14, 1, 0, 6, "どくをぬったいちげき"},
    {94, "みねうち", 7, 13, 16, 1, 0, 6, "ねむらせるいちげき"},
};

// Returns a pointer into the constant table, or null for an id without a spell, such as the gap at
// 62. Callers have to handle the null.
const Magic* FindMagic(int id) {
  for (const Magic& m : kMagic)
    if (m.id == id) return &m;
  return nullptr;
}

TextBlock Description(int id, const std::string& text) {
  TextBlock block;
  // The remainder keeps the number to four digits at most, so the count of zeros in the next line
  // cannot wrap below zero. This needs an id that is not negative; 7 becomes 0007.
  const std::string digits = std::to_string(id % 10000);
  block.header = U16(std::string(4 - digits.size(), '0') + digits);
  block.lines[0] = TypewriterText(text);
  return block;
}

}  // namespace

Bytes MakeItemFile() {
  // Ids 0 to 303, one record each. Record 0 belongs to no item and stays zero, as does any id the
  // list skips.
  RecordBlock block(304 * 256);
  for (const Item& item : Items()) {
    const size_t base = static_cast<size_t>(256 * item.id);
    // Bytes 0 to 63 of the record are left zero; the name goes out through ItemNames instead.
    block.PutU8(base + 64, item.target);
    block.PutU8(base + 65, item.type);
    block.PutU8(base + 66, item.pose);
    block.PutU8(base + 67, item.subtype);
    block.PutU8(base + 68, item.attack);
    block.PutU8(base + 69, item.weak);
    block.PutU8(base + 70, item.resist);
    block.PutU8(base + 71, item.immune);
    block.PutU8(base + 72, item.discard);
    block.PutU8(base + 73, item.sale);
    block.PutU8(base + 74, item.consumable);
    // These two need more than a byte: prices reach 6500 among the rare accessories.
    block.PutI32(base + 80, item.power);
    block.PutI32(base + 84, item.price);
    // One flag per character record, where 1 bars that character and 0 allows them. Item 21 with
    // wielder 40 gets 1 in bytes 96 to 143 except byte 136. For a wielder of -1 the flags stay
    // zero, which allows everyone.
    if (item.wielder >= 0)
      for (int c = 0; c < 48; ++c) block.PutU8(base + 96 + static_cast<size_t>(c), c == item.wielder ? 0 : 1);
  }
  return block.Take();
}

Bytes MakeMagicFile() {
  // Sized for ids 0 to 120; the table ends at 94, so the records after it remain zero.
  RecordBlock block(121 * 256);
  for (const Magic& m : kMagic) {
    const size_t base = static_cast<size_t>(256 * m.id);
    block.PutU8(base + 64, m.target);
    block.PutU8(base + 65, m.effect);
    block.PutU8(base + 66, m.element);
    block.PutU8(base + 67, m.power);
    block.PutU8(base + 68, m.mp);
    block.PutU8(base + 69, m.en);
  }
  return block.Take();
}

Bytes MakeCharacterFile() {
  RecordBlock block(48 * 256);
  // Armour lists item ids in the order shield, helmet, body, accessory, with 0 for an empty slot.
  // Weapon and armour ids must exist in BuildItems.
  struct Start {
    int character, level, growth[4], weapon, armour[4], evasion, hit, magicEvasion, magicAccuracy, critical;
  };
  const Start starts[5] = {
      {40, 3, {45, 12, 20, 36}, 21, {71, 81, 91, 0}, 10, 95, 5, 90, 5},
      {41, 3, {24, 12, 14, 48}, 41, {76, 82, 96, 101}, 8, 90, 15, 99, 3},
      {42, 3, {48, 8, 22, 32}, 31, {72, 81, 92, 0}, 5, 92, 8, 90, 6},
      {43, 4, {40, 14, 18, 36}, 51, {73, 83, 93, 0}, 12, 95, 10, 95, 8},
      {44, 4, {40, 16, 18, 36}, 61, {77, 84, 97, 0}, 15, 95, 10, 90, 10},
  };
  for (const Start& s : starts) {
    const size_t base = static_cast<size_t>(256 * s.character);
    // Sums 2 * i * i for i below the level: level 3 needs 0 + 2 + 8 = 10, and level 4 adds 18 for
    // 28.
    int exp = 0;  // exactly the total needed for the level
    for (int i = 0; i < s.level; ++i) exp += 2 * i * i;
    block.PutI32(base + 0, s.level);
    block.PutI32(base + 4, exp);
    for (size_t k = 0; k < 4; ++k) block.PutI32(base + 8 + 4 * k, s.growth[k]);
    block.PutI32(base + 24, s.weapon);
    for (size_t k = 0; k < 4; ++k) block.PutI32(base + 28 + 4 * k, s.armour[k]);
    block.PutI32(base + 44, s.evasion);
    block.PutI32(base + 48, s.hit);
    block.PutI32(base + 52, s.magicEvasion);
    block.PutI32(base + 56, s.magicAccuracy);
    block.PutI32(base + 60, s.critical);
  }
  return block.Take();
}

std::vector<std::u16string> ItemNames() {
  std::vector<std::u16string> names(303);
  // Shifts ids down by one because the list has no entry for id 0. Ids without an item keep an
  // empty string, so the later names hold their positions.
  for (const Item& item : Items()) names[static_cast<size_t>(item.id - 1)] = U16(item.name);
  return names;
}

std::vector<std::u16string> MagicNames() {
  std::vector<std::u16string> names(120);
  for (const Magic& m : kMagic) names[static_cast<size_t>(m.id - 1)] = U16(m.name);
  return names;
}

std::vector<TextBlock> ItemDescriptions() {
  std::vector<TextBlock> entries;
  // Runs one past the highest id because entry n describes item n - 1. Entries 0 and 1 therefore
  // have no item, and the header carries the entry number: item 1 is headed 0002.
  for (int entry = 0; entry < 305; ++entry) {
    std::string text;
    for (const Item& item : Items())
      if (item.id + 1 == entry) text = item.text;
    // Pushed even when no item matched, since skipping a gap would move all later descriptions to
    // the wrong item.
    entries.push_back(Description(entry, text));
  }
  return entries;
}

std::vector<TextBlock> MagicDescriptions() {
  std::vector<TextBlock> entries;
  for (int entry = 0; entry < 122; ++entry) {
    // The same shift by one as for items. Entry 0 would look up id -1, so it is given no spell
    // directly, and gaps in the table come back as null and get an empty text.
    const Magic* m = entry >= 1 ? FindMagic(entry - 1) : nullptr;
    entries.push_back(Description(entry, m ? m->text : ""));
  }
  return entries;
}

}  // namespace datamaker
