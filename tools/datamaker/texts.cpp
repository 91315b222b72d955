#include "tools/datamaker/texts.h"

#include <map>
#include <string>

#include "platform/path.h"
#include "tools/datamaker/bytes.h"

namespace datamaker {

namespace {

struct Talk {
  int number;
  const char* speaker;
  const char* lines[4];
};

// Every talk is one page: the speaker, then four lines. Talks of two pages take two numbers.
const Talk kTalks[] = {
    {1, "やどや", {"いらっしゃいませ。", "ひとばん15ゴールドですが", "おとまりになりますか？", ""}},
    {2, "ぶきや", {"いらっしゃい！", "ここはぶきとぼうぐのみせだ。", "ゆっくりみていってくれ。", ""}},
    {3, "ぼうぐや", {"いらっしゃいませ。", "じょうぶなぼうぐを", "そろえておりますよ。", ""}},
    {4, "みせのひと", {"まいどありがとうございました。", "またどうぞ！", "", ""}},
    {5, "どうぐや", {"いらっしゃいませ。", "たびのおともに", "くすりはいかがですか？", ""}},
    {7, "やどや", {"それではごゆっくり", "おやすみなさいませ。", "", ""}},
    {8, "やどや", {"またのおこしを", "おまちしております。", "", ""}},
    {9, "やどや", {"おや、おかねが", "たりないようですね。", "", ""}},
    {18, "ろうじん", {"このまちのきたには", "ちょうろうさまのやかたがある。", "いまはへいしがまもっておるよ。", ""}},
    {19, "まちのおとこ", {"ようこそ、テスヴィのまちへ。", "みなみのもんからでると", "ひろいそうげんがひろがっている。", ""}},
    {22, "こども", {"もりのおくのどうくつには", "こわいまものがすんでるんだって！", "", ""}},
    {23, "こども", {"おにいちゃんたち、", "ぼうけんしゃなの？", "かっこいいなあ！", ""}},
    {24, "まちのおんな", {"もりのどうくつのいちばんおくに", "いしのばんにんがいるそうよ。", "", ""}},
    {25, "まちのおんな", {"ばんにんをたおせば", "ちょうろうさまも", "きっとみとめてくださるわ。", ""}},
    {26, "ろうじん", {"わしもむかしは", "ぼうけんしゃじゃった。", "やどやでよくやすむのじゃぞ。", ""}},
    {27, "まちのおとこ", {"にしのとうげのさきには", "ふるいいせきがあるらしい。", "", ""}},
    {29, "まちのおんな", {"どうぐやさんは", "まちのにしがわよ。", "くすりはわすれずにね。", ""}},
    {57, "へいし", {"このさきは", "ちょうろうさまのやかただ。", "いまはとおすわけにはいかん。", ""}},
    {58, "へいし", {"どうくつのばんにんを", "たおしたらまたくるがいい。", "", ""}},
    {76, "いしのばんにん", {"ここからさきへはとおさぬ。", "ちからをためすか？", "", ""}},
    {77, "いしのばんにん", {"みごとだ・・・", "このもんしょうをもっていけ。", "", ""}},
    {80, "へいし", {"おお、ばんにんをたおしたのか！", "ちょうろうさまが", "おまちかねだぞ。", ""}},
    {81, "ちょうろう", {"よくぞもどった、わかものたちよ。", "そのもんしょうこそあかし。", "テスヴィのまちはすくわれた。", "ほんとうにありがとう。"}},
    {82, "いしのばんにん", {"まだまだちからがたりぬ。", "でなおしてまいれ。", "", ""}},
    {91, "リク", {"ここでまものに", "かこまれてしまったんだ。", "たすけてくれてありがとう。", ""}},
    {92, "セナ", {"あなたたちもばんにんを", "たおしにいくのね？", "", ""}},
    {93, "セナ", {"わたしたちも", "いっしょにつれていって", "くれないかしら？", ""}},
    {94, "セナ", {"ありがとう！", "これからよろしくね。", "セナとリクがなかまになった！", ""}},
    {95, "セナ", {"そう・・・ざんねんだわ。", "きがかわったら", "またこえをかけてね。", ""}},
    {97, "たびびと", {"セナさんとリクくんが", "なかまになったんだね。", "あたらしいしなものも", "はいったそうだよ。"}},
    {98, "まおうゼルヴァ", {"よくぞここまできた。", "わがちからのまえに", "ひれふすがよい！", "たたかうか？"}},
    {99, "まおうゼルヴァ", {"ばかな・・・", "このわたしが・・・", "", ""}},
    {100, "まおうゼルヴァ", {"ふはははは！", "そのていどか！", "", ""}},
};

constexpr int kTalkCount = 101;

// What each treasure chest holds (an item id, or gold when the item is 0), by its talk.
struct ChestTalk {
  int number, item, gold;
};
const ChestTalk kChestTalks[] = {
    {70, 23, 0}, {71, 0, 3000}, {72, 33, 0}, {73, 75, 0},  {74, 0, 20000}, {75, 87, 0}, {78, 29, 0}, {79, 69, 0},
    {83, 118, 0}, {84, 108, 0}, {85, 98, 0}, {86, 78, 0}, {87, 39, 0},    {88, 49, 0}, {89, 59, 0},
};

TextBlock Entry(int number, const std::string& speaker, const char* const* lines) {
  TextBlock block;
  const std::string digits = std::to_string(number);
  block.header = U16(std::string(4 - digits.size(), '0') + digits);
  block.lines[0] = U16(speaker);
  for (size_t i = 0; i < 4; ++i) block.lines[i + 1] = U16(lines[i]);
  return block;
}

}  // namespace

std::vector<TextBlock> TalkTexts(const std::vector<std::u16string>& itemNames) {
  std::map<int, const Talk*> byNumber;
  for (const Talk& talk : kTalks) byNumber[talk.number] = &talk;
  std::map<int, std::string> chestLines;
  for (const ChestTalk& chest : kChestTalks) {
    const std::string what = chest.item != 0 ? platform::ToUtf8(itemNames.at(static_cast<size_t>(chest.item - 1)))
                                             : std::to_string(chest.gold) + "ゴールド";
    chestLines[chest.number] = what + "をてにいれた。";
  }
  static const char* const kSilence[4] = {"・・・", "", "", ""};
  std::vector<TextBlock> entries;
  for (int n = 0; n < kTalkCount; ++n) {
    auto it = byNumber.find(n);
    if (chestLines.count(n)) {
      const char* const lines[4] = {"たからばこをあけた！", chestLines[n].c_str(), "", ""};
      entries.push_back(Entry(n, "", lines));
    } else if (it == byNumber.end()) entries.push_back(Entry(n, "", kSilence));
    else entries.push_back(Entry(n, it->second->speaker, it->second->lines));
  }
  return entries;
}

std::vector<std::u16string> SystemWords() {
  std::map<int, std::string> words = {
      {1, "アイテム"},   {2, "まほう"},       {3, "そうび"},     {4, "ステータス"},
      {5, "ならびかえ"}, {6, "たいれつ"},     {7, "オプション"}, {8, "タイトルへ"},
      {9, "セーブ"},     {10, "とじる"},      {11, "G"},         {12, "▼"},
      {13, "かう"},      {14, "うる"},        {15, "いいえ"},    {16, "はい"},
      {17, "もちもの"},  {18, "ねだん"},      {19, "こすう"},    {20, "だれが？"},
      {21, "つかう"},    {22, "すてる"},      {23, "ぜんぶすてる"}, {24, "▲"},
      {25, "▼"},         {26, "＝"},          {27, "そうびちゅう"}, {28, "　"},
      {29, "たたかう"},  {30, "まほう"},      {31, "ぼうぎょ"},  {32, "アイテム"},
      {33, "れつ"},      {34, "にげる"},      {35, "けいけんち"}, {36, "をえた"},
      {37, "ゴールド"},  {38, "かいふく"},    {39, "をおぼえた"}, {40, "にげだした"},
      {41, "レベルアップ"}, {42, "をてにいれた"}, {43, "ぜんめつした"}, {44, "どうする？"},
      {45, "ちから"},    {46, "すばやさ"},    {47, "たいりょく"}, {48, "まりょく"},
      {49, "こうげき"},  {50, "ぼうぎょ"},    {51, "めいちゅう"}, {52, "かいひ"},
      {53, "まほうめいちゅう"}, {54, "まほうかいひ"}, {55, "かいしん"}, {56, "ぶき"},
      {57, "たて"},      {58, "あたま"},      {59, "からだ"},    {60, "アクセサリ"},
      {61, "がめん"},    {62, "すいちょくどうき"}, {63, "タイマー"}, {64, "コマおとし"},
      {65, "BGMおんりょう"}, {66, "SEおんりょう"}, {67, "パッドせってい"}, {68, "■"},
      {69, "□"},         {70, "けってい"},    {71, "キャンセル"}, {72, "メニュー"},
      {73, "ページ"},    {74, "ウインドウ"},  {75, "セーブしました"},
  };
  const char* const digits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int s = 0; s < 16; ++s) {
    const int n = s + 1;
    words[76 + s] = std::string("ファイル") + (n >= 10 ? digits[n / 10] : "") + digits[n % 10];
  }
  std::vector<std::u16string> rows(119);
  for (const auto& [row, word] : words) rows[static_cast<size_t>(row - 1)] = U16(word);
  return rows;
}

std::vector<std::u16string> CharacterNames() {
  std::vector<std::u16string> names(48);
  names[40] = U16("アルト");
  names[41] = U16("ミレイ");
  names[42] = U16("ガロン");
  names[43] = U16("セナ");
  names[44] = U16("リク");
  return names;
}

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
  for (int t = 0; t < 5; ++t)
    for (int k = 0; k < 4; ++k) names[static_cast<size_t>(first[t] + k - 1)] = U16(tiers[t][k]);
  for (int id = 1; id <= 85; ++id)
    if (names[static_cast<size_t>(id - 1)].empty()) names[static_cast<size_t>(id - 1)] = U16("まもの");
  names[50] = U16("とうぞく");        // the humanoid troop's fighters
  names[35] = U16("いしのばんにん");  // the guardian of the caves
  names[67] = U16("まおうゼルヴァ");  // the guardian of the ruins
  names[80] = U16("いにしえのりゅう");
  names[81] = U16("はかいしん");
  return names;
}

}  // namespace datamaker
