// The battle pose offsets and swing angles of the party and the enemies.
#include <string_view>

#include "world/battle_pose_tables.h"

namespace {

// One set of eight frame values shared by all the rows listed with it, so that equal rows are
// written once.
struct PoseRows {
  int frames[8];
  std::string_view rows;  // row numbers and ranges, as "0, 2, 4-6"
};

// party set 0 x
constexpr PoseRows kSet0X[] = {
    {{54, 54, 54, 54, 6, -42, -34, -34}, "0, 2, 4-6, 12, 16, 18, 24, 28, 32, 36, 40, 42, 44-47"},
    {{56, 56, 56, 56, 10, -32, -32, -32}, "1, 7, 10, 13, 15, 17, 19, 22-23, 26, 29, 31, 34, 37, 39, 41, 43"},
    {{54, 54, 54, 54, 6, -44, -34, -34}, "8-9, 14, 20-21, 30, 38"},
    {{52, 52, 52, 52, 14, -35, -30, -30}, "3, 25, 33"},
    {{54, 54, 54, 54, 6, -34, -33, -33}, "11, 27, 35"},
};
// party set 0 y
constexpr PoseRows kSet0Y[] = {
    {{-42, -42, -42, -42, -70, -8, 44, 44}, "0, 2, 4-6, 12, 14, 16, 19, 22-24, 28, 30, 32, 36, 38, 40, 42, 44-47"},
    {{-32, -32, -32, -32, -62, -4, 34, 34}, "1, 7, 10, 13, 15, 17-18, 20-21, 26, 29, 31, 34, 37, 39, 41, 43"},
    {{-18, -18, -18, -18, -60, 7, 48, 48}, "3, 25, 33"},
    {{-39, -39, -39, -39, -67, -2, 47, 47}, "11, 27, 35"},
    {{-45, -45, -45, -45, -73, -12, 48, 48}, "8-9"},
};
// party set 1 x
constexpr PoseRows kSet1X[] = {
    {{-8, -8, -8, -8, -14, -26, -36, -36}, "0-47"},
};
// party set 1 y
constexpr PoseRows kSet1Y[] = {
    {{-8, -8, -8, -8, -11, 4, 4, 4}, "0, 2-6, 12, 15, 17, 19, 22-24, 28, 31-32, 36, 39-40, 42, 44-47"},
    {{-2, -2, -2, -2, -5, 8, 8, 8}, "1, 7, 10, 13-14, 16, 18, 20-21, 26, 29-30, 34, 37-38, 41, 43"},
    {{-11, -11, -11, -11, -14, 1, 1, 1}, "8-9, 25, 33"},
    {{-5, -5, -5, -5, -8, 9, 9, 9}, "11, 27, 35"},
};
// party set 2 x
constexpr PoseRows kSet2X[] = {
    {{10, 10, 10, 10, 10, 6, 6, 6}, "0, 2-6, 8-9, 11-12, 14, 16, 20-21, 24-25, 27-28, 30, 32-33, 35-36, 38, 40, 42, 44-47"},
    {{8, 8, 8, 8, 8, 8, 8, 8}, "1, 7, 10, 13, 15, 17-19, 22-23, 26, 29, 31, 34, 37, 39, 41, 43"},
};
// party set 2 y
constexpr PoseRows kSet2Y[] = {
    {{-2, -2, -2, -2, -2, -2, -2, -2}, "0, 2-6, 12, 14, 16, 19, 24-25, 28, 30, 32-33, 36, 38, 40, 42, 44-47"},
    {{0, 0, 0, 0, 0, 0, 0, 0}, "1, 7, 10-11, 13, 15, 17-18, 20-23, 26-27, 29, 31, 34-35, 37, 39, 41, 43"},
    {{-5, -5, -5, -5, -5, -5, -5, -5}, "8-9"},
};
constexpr int kPartySwing[8] = {32, 32, 32, 32, 0, 208, 176, 176};
// enemy set 0 x
constexpr PoseRows kEnemySet0X[] = {
    {{-22, -22, -22, -22, 26, 74, 66, 66}, "0-47"},
};
// Each value is 256 less the party's, with 0 staying 0: 32 gives 224, 208 gives 48 and 176 gives
// 80. A change to one table needs the same change in the other to keep this.
constexpr int kEnemySwing[8] = {224, 224, 224, 224, 0, 48, 80, 80};

// Moves `at` past the digits it reads. Without a digit there it returns 0 and leaves `at`
// unchanged.
int ReadNumber(std::string_view text, size_t& at) {
  int value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  return value;
}

// Calls `visit` for each row in the text: "4-6, 12" gives 4, 5, 6 and 12. The text may hold only
// digits, commas, spaces and the dash of a range, since any other character would stop `at` from
// advancing and the loop from ending.
template <class Visit>
void ForEachRow(std::string_view rows, Visit visit) {
  size_t at = 0;
  while (at < rows.size()) {
    while (at < rows.size() && (rows[at] == ' ' || rows[at] == ',')) ++at;
    // Separators at the end of the text would otherwise be read as a row 0.
    if (at >= rows.size()) break;
    const int first = ReadNumber(rows, at);
    // A lone number is a range of one row.
    int last = first;
    if (at < rows.size() && rows[at] == '-') {
      ++at;
      last = ReadNumber(rows, at);
    }
    // The tables have 48 rows, so a range that runs past row 47 is cut there.
    for (int row = first; row <= last && row < 48; ++row) visit(row);
  }
}

// Rows that no group lists keep what the table held before, and a row listed twice takes the later
// group's values.
template <size_t N>
void Fill(int (&table)[48][8], const PoseRows (&groups)[N]) {
  for (const PoseRows& group : groups) {
    ForEachRow(group.rows, [&](int row) {
      for (int f = 0; f < 8; ++f) table[row][f] = group.frames[f];
    });
  }
}

}  // namespace

// The order matters: the party's tables must be complete before the enemies copy them, and the
// enemies' own values must come after the copy.
void WriteBattlePoses(BattlePoses& poses) {
  // Clears everything first, so a row left out of the lists ends up as zeros rather than keeping
  // an old value.
  poses = BattlePoses{};
  Fill(poses.party[0].x, kSet0X);
  Fill(poses.party[0].y, kSet0Y);
  Fill(poses.party[1].x, kSet1X);
  Fill(poses.party[1].y, kSet1Y);
  Fill(poses.party[2].x, kSet2X);
  Fill(poses.party[2].y, kSet2Y);
  for (int f = 0; f < 8; ++f) poses.partySwing[f] = kPartySwing[f];
  // The enemies share the party's tables except their set 0 x and their swing.
  poses.enemy[0] = poses.party[0];
  poses.enemy[1] = poses.party[1];
  poses.enemy[2] = poses.party[2];
  // Its single group covers rows 0-47, so nothing of the party's copied x remains. The values are
  // 32 less those of the party's first group: 32 - 54 = -22 and 32 + 42 = 74.
  Fill(poses.enemy[0].x, kEnemySet0X);
  for (int f = 0; f < 8; ++f) poses.enemySwing[f] = kEnemySwing[f];
}
