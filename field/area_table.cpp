// | maps | music (`bgmNumber`) | `encountersOn` | `battleBackground` |
// |---|---|---|---|
// | 900, 906, 917 | 5 (`BGM_FIELD`) | 1 | 1 |
// | 901, 902, 903, 904, 905, 907 | 6 (`BGM_SAFE_AREA`) | 0 | 0 |
// | 910, 911, 912, 913 | 11 (`BGM_DUNGEON`) | 1 | 2 |
// | 914, 915, 916 | 11 (`BGM_DUNGEON`) | 1 | 3 |
#include "field/area_table.h"

#include "engine/sound/sound.h"

namespace {

// Both ends of a row are inclusive and no two rows overlap, so the order of rows is free. Maps 908
// and 909 belong to none.
constexpr AreaRow kAreas[] = {
    {900, 900, BGM_FIELD, 1, 1},     {906, 906, BGM_FIELD, 1, 1},     {917, 917, BGM_FIELD, 1, 1},
    {901, 905, BGM_SAFE_AREA, 0, 0}, {907, 907, BGM_SAFE_AREA, 0, 0},
    {910, 913, BGM_DUNGEON, 1, 2},
    {914, 916, BGM_DUNGEON, 1, 3},
};

}  // namespace

const AreaRow* FindArea(int mapNumber) {
  for (const AreaRow& row : kAreas) {
    // The pointer leads into the constant table: 912 passes 910..913 and yields that shared row.
    if (mapNumber >= row.firstMap && mapNumber <= row.lastMap) return &row;
  }
  return nullptr;
}
