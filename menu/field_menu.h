// The field menu's pages, its item actions and the questions every page asks of the party
// and of the entry under a list cursor. The input half (UpdateFieldMenu) and the drawing
// half (DrawFieldMenu) of CMenuZoDX share them; so do the page actions.
#pragma once

class MapSceneEntity;
struct ItemRecord;
struct MagicRecord;

enum FieldMenuPage : int {
  PAGE_ITEMS = 0,
  PAGE_MAGIC = 1,
  PAGE_EQUIPMENT = 2,
  PAGE_STATUS = 3,
  PAGE_FORMATION = 4,
  PAGE_ROW = 5,
  PAGE_OPTIONS = 6,
  PAGE_TITLE = 7,
  PAGE_SAVE = 8,
};
inline constexpr int kFieldMenuPages = 9;

enum ItemAction : int { ACTION_USE = 0, ACTION_DISCARD_ONE = 1, ACTION_DISCARD_ALL = 2 };

// The lists: three cells a row; the item list and the spell list show 29 rows, the
// equipment candidates 19.
inline constexpr int kListColumns = 3;
inline constexpr int kListRows = 29;
inline constexpr int kCandidateRows = 19;
inline constexpr int kItemListLargestScroll = 216;
inline constexpr int kSpellListLargestScroll = 33;
inline constexpr int kCandidateLargestScroll = 246;
inline constexpr int kListPageStep = 87;       // entries of one page of the item list
inline constexpr int kCandidatePageStep = 66;  // 22 rows, not the 19 shown
inline constexpr int kCandidatePageLast = 237;

// Party positions as the field menu sees them.
class FieldMenuParty {
 public:
  explicit FieldMenuParty(const MapSceneEntity& world) : world_(world) {}

  // The character id at the position, or -1 outside the party.
  int MemberAt(int position) const;
  bool Present(int position) const;
  // The lowest present position, or -1 when nobody is present.
  int DefaultPosition() const;
  // The next (or previous) present position after `position`, wrapping from the highest
  // present position to the default one and back; `position` when nobody is present.
  int NextPresent(int position, int direction) const;
  // A present member who can cast: not knocked out, stoned or silenced.
  bool CanCast(int position) const;
  // A present member who can change equipment: not stoned.
  bool CanChangeEquipment(int position) const;

 private:
  const MapSceneEntity& world_;
};

// The inventory entry and the spell list entry under a list cursor (row, column and
// scroll); an index past the list's count is the empty entry (item 0, spell 0).
int ItemEntryIndex(int row, int column, int scroll);
int ItemIdAt(const MapSceneEntity& world, int entry);
int SpellIdAt(const MapSceneEntity& world, int character, int entry);
// An item used on the field menu's items page: effects 2, 4..13 and 19..20 (3 has no field
// effect).
bool UsableInField(const ItemRecord& item);
// A spell cast from the magic page onto members: effects 1..12 and 26..27.
bool CastInField(const MagicRecord& spell);
