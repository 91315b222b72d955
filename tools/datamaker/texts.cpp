/*
 * Supplies the wording of the sample world: the talk table and the lists of system words,
 * character names and monster names. Talks go from a table keyed by number through Entry, which
 * widens their text for the typewriter, and come out as one block per number without gaps. The
 * other lists are plain vectors in which the position of a string is its identity, so unused rows
 * stay in place as empty strings. The functions share no changing state and can be called in any
 * order.
 */
#include "tools/datamaker/texts.h"

#include <map>
#include <string>

#include "platform/path.h"
#include "tools/datamaker/bytes.h"
#include "world/story_numbers.h"

namespace datamaker {

namespace {

using namespace story::talk;

// One row of the talk table, found by its number, so the order of the rows is free. All four line
// pointers must be set, with "" for an unused line, because Entry converts each of them.
struct Talk {
  int number;
  const char* speaker;
  const char* lines[4];
};

// Every talk is one page: the speaker, then four lines. Talks of two pages take two numbers.
const Talk kTalks[] = {
    {kInnWelcome, "やどや", {"いらっしゃいませ。", "ひとばん15ゴールドですが", "おとまりになりますか？", ""}},
    {kWeaponShopGreeting, "ぶきや", {"いらっしゃい！", "ここはぶきとぼうぐのみせだ。", "ゆっくりみていってくれ。", ""}},
    {kArmourShopGreeting, "ぼうぐや", {"いらっしゃいませ。", "じょうぶなぼうぐを", "そろえておりますよ。", ""}},
    {kShopFarewell, "みせのひと", {"まいどありがとうございました。", "またどうぞ！", "", ""}},
    {kItemShopGreeting, "どうぐや", {"いらっしゃいませ。", "たびのおともに", "くすりはいかがですか？", ""}},
    {kInnGoodNight, "やどや", {"それではごゆっくり", "おやすみなさいませ。", "", ""}},
    {kInnComeAgain, "やどや", {"またのおこしを", "おまちしております。", "", ""}},
    {kInnNotEnoughGold, "やどや", {"おや、おかねが", "たりないようですね。", "", ""}},
    {kTownOldMan, "ろうじん", {"このまちのきたには", "ちょうろうさまのやかたがある。", "いまはへいしがまもっておるよ。", ""}},
    {kTownMan, "まちのおとこ", {"ようこそ、テスヴィのまちへ。", "みなみのもんからでると", "ひろいそうげんがひろがっている。", ""}},
    {kTownChild, "こども", {"もりのおくのどうくつには", "こわいまものがすんでるんだって！", "", ""}},
    {kHouseChild, "こども", {"おにいちゃんたち、", "ぼうけんしゃなの？", "かっこいいなあ！", ""}},
    {kHouseWoman, "まちのおんな", {"もりのどうくつのいちばんおくに", "いしのばんにんがいるそうよ。", "", ""}},
    {kHouseWoman + 1, "まちのおんな", {"ばんにんをたおせば", "ちょうろうさまも", "きっとみとめてくださるわ。", ""}},
    {kHouseOldMan, "ろうじん", {"わしもむかしは", "ぼうけんしゃじゃった。", "やどやでよくやすむのじゃぞ。", ""}},
    {kHouseMan, "まちのおとこ", {"にしのとうげのさきには", "ふるいいせきがあるらしい。", "", ""}},
    {kTownWoman, "まちのおんな", {"どうぐやさんは", "まちのにしがわよ。", "くすりはわすれずにね。", ""}},
    {kLeftGateGuard, "へいし", {"このさきは", "ちょうろうさまのやかただ。", "いまはとおすわけにはいかん。", ""}},
    {kRightGateGuard, "へいし", {"どうくつのばんにんを", "たおしたらまたくるがいい。", "", ""}},
    {kStoneGuardianChallenge, "いしのばんにん", {"ここからさきへはとおさぬ。", "ちからをためすか？", "", ""}},
    {kStoneGuardianBeaten, "いしのばんにん", {"みごとだ・・・", "このもんしょうをもっていけ。", "", ""}},
    {kHallGuards, "へいし", {"おお、ばんにんをたおしたのか！", "ちょうろうさまが", "おまちかねだぞ。", ""}},
    {kElderThanks, "ちょうろう", {"よくぞもどった、わかものたちよ。", "そのもんしょうこそあかし。", "テスヴィのまちはすくわれた。", "ほんとうにありがとう。"}},
    {kStoneGuardianWins, "いしのばんにん", {"まだまだちからがたりぬ。", "でなおしてまいれ。", "", ""}},
    {kRiku, "リク", {"ここでまものに", "かこまれてしまったんだ。", "たすけてくれてありがとう。", ""}},
    {kSenaAsksToJoin, "セナ", {"あなたたちもばんにんを", "たおしにいくのね？", "", ""}},
    {kSenaAsksToJoin + 1, "セナ", {"わたしたちも", "いっしょにつれていって", "くれないかしら？", ""}},
    {kSenaJoins, "セナ", {"ありがとう！", "これからよろしくね。", "セナとリクがなかまになった！", ""}},
    {kSenaStaysBehind, "セナ", {"そう・・・ざんねんだわ。", "きがかわったら", "またこえをかけてね。", ""}},
    {kBard, "たびびと", {"セナさんとリクくんが", "なかまになったんだね。", "あたらしいしなものも", "はいったそうだよ。"}},
    {kDemonKingChallenge, "まおうゼルヴァ", {"よくぞここまできた。", "わがちからのまえに", "ひれふすがよい！", "たたかうか？"}},
    {kDemonKingBeaten, "まおうゼルヴァ", {"ばかな・・・", "このわたしが・・・", "", ""}},
    {kDemonKingWins, "まおうゼルヴァ", {"ふはははは！", "そのていどか！", "", ""}},
};

// Talk numbers run from 0 to 100. TalkTexts loops over this range alone, so a talk or chest text
// with a higher number needs a larger count to be written.
constexpr int kTalkCount = 101;

// Copies its text into the block, so the pointers need to live only for the call. `lines` must
// point to four strings.
TextBlock Entry(int number, const std::string& speaker, const char* const* lines) {
  TextBlock block;
  const std::string digits = std::to_string(number);
  // Zeros pad the number to the four characters MakeTextTable insists on: 7 becomes "0007" and 100
  // becomes "0100". The number may have at most four digits, as the subtraction is unsigned.
  block.header = U16(std::string(4 - digits.size(), '0') + digits);
  block.lines[0] = TypewriterText(speaker);
  for (size_t i = 0; i < 4; ++i) block.lines[i + 1] = TypewriterText(lines[i]);
  return block;
}

}  // namespace

// Returns the blocks so that the entry at index n is talk n. Item names are looked up by position,
// and a list too short for an item found in a chest makes at() throw std::out_of_range.
std::vector<TextBlock> TalkTexts(const std::vector<std::u16string>& itemNames) {
  std::map<int, const Talk*> byNumber;
  // The map points into the static table, so nothing is copied; if two talks had the same number,
  // the later one would win.
  for (const Talk& talk : kTalks) byNumber[talk.number] = &talk;
  std::map<int, std::string> chestLines;
  for (const story::Chest& chest : story::kChests) {
    // Item 0 means that the chest holds gold. Other item numbers count from 1, so item 1 takes
    // itemNames[0], while a chest with 50 gold gives "50ゴールド", whose digits Entry later makes
    // full-width.
    const std::string what = chest.item != 0 ? platform::ToUtf8(itemNames.at(static_cast<size_t>(chest.item - 1)))
                                             : std::to_string(chest.gold) + "ゴールド";
    chestLines[chest.text] = what + "をてにいれた。";
  }
  static const char* const kSilence[4] = {"・・・", "", "", ""};
  std::vector<TextBlock> entries;
  for (int n = 0; n < kTalkCount; ++n) {
    auto it = byNumber.find(n);
    // Chest texts are tested first and so take precedence over a talk of the same number. A number
    // with neither still gets an entry, the "・・・" one, because leaving it out would move all later
    // talks down by one.
    if (chestLines.count(n)) {
      const char* const lines[4] = {"たからばこをあけた！", chestLines[n].c_str(), "", ""};
      entries.push_back(Entry(n, "", lines));
    } else if (it == byNumber.end()) entries.push_back(Entry(n, "", kSilence));
    else entries.push_back(Entry(n, it->second->speaker, it->second->lines));
  }
  return entries;
}

// Returns 119 rows, where word number w stands at index w - 1. The words skip TypewriterText and
// keep the width they are typed in, so "G" stays half-width.
std::vector<std::u16string> SystemWords() {
  std::map<int, std::string> words = {
      {1, "アイテム"},   {2, "まほう"},       {3, "そうび"},     {4, "ステータス"},
      {5, "ならびかえ"}, {6, "たいれつ"},     {7, "オプション"}, {8, "タイトルへ"},
      {9, "セーブ"},     {10, "とじる"},      {11, "G"},         {12, "▼"},
      {13, "かう"},      {14, "うる"},        {15, "いいえ"},    {16, "はい"},
      {17, "ゴールドでよろしいですか？"}, {18, "それはかいとれません"}, {19, "おかねがたりません"},
      {20, "それいじょうもてません"},
      {21, "つかう"},    {22, "すてる"},      {23, "全部すてる"}, {24, "▲"},
      {25, "▼"},         {26, "＝"},          {27, "Ｅ"}, {28, "　"},
      {29, "たたかう"},  {30, "まほう"},      {31, "ぼうぎょ"},  {32, "アイテム"},
      {33, "れつ"},      {34, "にげる"},      {35, "けいけんちポイント"}, {36, "をえた"},
      {37, "きんか"},  {38, "かいふく"},    {39, "をおぼえた"}, {40, "にげだした"},
      {41, "レベルアップ"}, {42, "をてにいれた"}, {43, "ぜんめつした"}, {44, "どうする？"},
      {45, "ちから"},    {46, "すばやさ"},    {47, "たいりょく"}, {48, "まりょく"},
      {49, "こうげき"},  {50, "ぼうぎょ"},    {51, "めいちゅう"}, {52, "かいひ"},
      {53, "魔法命中"}, {54, "魔法回避"}, {55, "かいしん"}, {56, "ぶき"},
      {57, "たて"},      {58, "あたま"},      {59, "からだ"},    {60, "アクセ"},
      {61, "がめん"},    {62, "すいちょくどうき"}, {63, "タイマー"}, {64, "コマおとし"},
      {65, "ＢＧＭおんりょう"}, {66, "ＳＥおんりょう"}, {67, "パッドせってい"}, {68, "■"},
      {69, "□"},         {70, "けってい"},    {71, "キャンセル"}, {72, "メニュー"},
      {73, "ページ"},    {74, "ウインドウ"},  {75, "セーブしました"},
  };
  const char* const digits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int s = 0; s < 16; ++s) {
    const int n = s + 1;
    // Fills words 76 to 91 with the names of 16 files counted from 1. The tens digit appears only
    // from 10 on: s = 0 gives "ファイル１" and s = 9 gives "ファイル１０".
    words[76 + s] = std::string("ファイル") + (n >= 10 ? digits[n / 10] : "") + digits[n % 10];
  }
  std::vector<std::u16string> rows(119);
  // Keys must stay within 1..119, as the index is not checked. Rows without a word, 92 to 119,
  // remain empty.
  for (const auto& [row, word] : words) rows[static_cast<size_t>(row - 1)] = U16(word);
  return rows;
}

// Only indices 40 to 44 carry names; the empty strings around them hold these five at their
// positions.
std::vector<std::u16string> CharacterNames() {
  std::vector<std::u16string> names(48);
  names[40] = U16("アルト");
  names[41] = U16("ミレイ");
  names[42] = U16("ガロン");
  names[43] = U16("セナ");
  names[44] = U16("リク");
  return names;
}

// The name of monster id n is at index n - 1. The steps build on each other: tier names first,
// then a general name for the gaps, then single names that overwrite what is there.
std::vector<std::u16string> MonsterNames() {
  // Five tiers of four kinds (slime, bat, goblin, mushroom); ids 1, 17, 33, 49, 65 start them.
  const char* const tiers[5][4] = {
      {"スライム", "バット", "ゴブリン", "キノコン"},
      {"レッドスライム", "ナイトバット", "ホブゴブリン", "ドクキノコ"},
      {"ゴールドスライム", "ブラッドバット", "アイアンゴブ", "マタンゴ"},
      {"ダークスライム", "ゴーストバット", "ゴブリンキング", "ヨルキノコ"},
      {"メタルスライム", "ファイアバット", "ゴブリンロード", "ドリアード"},
  };
  std::vector<std::u16string> names(351);
  const int first[5] = {1, 17, 33, 49, 65};
  // For example, tier 2 and kind 3 give id 33 + 3 = 36, which is index 35.
  for (int t = 0; t < 5; ++t)
    for (int k = 0; k < 4; ++k) names[static_cast<size_t>(first[t] + k - 1)] = U16(tiers[t][k]);
  // The test for an empty name spares the tier names set above. Ids 86 to 351 are left without a
  // name.
  for (int id = 1; id <= 85; ++id)
    if (names[static_cast<size_t>(id - 1)].empty()) names[static_cast<size_t>(id - 1)] = U16("まもの");
  // These assignments must come after the tier loop, since indices 50, 35 and 67 already hold tier
  // names that they replace: id 51 was "ゴブリンキング", id 36 "マタンゴ" and id 68 "ドリアード".
  names[50] = U16("とうぞく");        // the humanoid troop's fighters
  names[35] = U16("いしのばんにん");  // the guardian of the caves
  names[67] = U16("まおうゼルヴァ");  // the guardian of the ruins
  // Ids 81 and 82 lie outside the tiers, so here only the general name is replaced.
  names[80] = U16("いにしえのりゅう");
  names[81] = U16("はかいしん");
  return names;
}

}  // namespace datamaker
