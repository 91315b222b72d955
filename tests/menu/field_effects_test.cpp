// The field effects of items and spells against the states a member can be in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "menu/field_effects.h"
#include "world/character_record.h"
#include "world/item_record.h"

namespace {

// A member with room to heal: hp 50 of 100, mp 5 of 20, en 10 of 10, no status.
CharacterRecord Wounded() {
  // The status marks are not set here, so the cases count on CharacterRecord to start them at 0.
  CharacterRecord c;
  c.maxHp = 100;
  c.hp = 50;
  c.maxMp = 20;
  // The gap to the maximum is 15, less than the powers used below, so an mp cure overshoots and
  // shows that nothing caps it.
  c.mp = 5;
  c.maxEn = 10;
  c.en = 10;
  return c;
}

// Starts from the wounded member, so a change names just what differs and can read the maxima
// already set.
CharacterRecord With(std::function<void(CharacterRecord&)> change) {
  CharacterRecord c = Wounded();
  change(c);
  return c;
}

const auto kFull = [](CharacterRecord& c) { c.hp = c.maxHp; c.mp = c.maxMp; };
// Knocked out means both zero hp and the down mark. The cases that set one without the other show
// which of them an effect looks at.
const auto kOut = [](CharacterRecord& c) { c.hp = 0; c.down = 1; };
// hp stays at 50 of 100, so a refused heal is due to the stone and not to full hp.
const auto kStoned = [](CharacterRecord& c) { c.stone = 1; };

class FieldEffectsTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random draws of the revive effects repeat from run to run.
  void SetUp() override { SetRandomSeedSource([] { return 7u; }); }
  // The source is global, so it is emptied again and does not reach tests outside this fixture.
  void TearDown() override { SetRandomSeedSource({}); }
};

// A nullptr check becomes an empty std::function, which the loop skips; the refused cases use
// that.
struct ItemCase {
  std::string name;
  int code;
  CharacterRecord before;
  bool acts;
  std::function<void(const CharacterRecord&)> check;
};

// The return value says whether the item acted. Stone blocks the items with codes 2, 5 and 11 even
// when the member has something to cure, while codes 8 and 13 remove it.
TEST_F(FieldEffectsTest, EachItemActsOnlyOnAMemberWhoNeedsIt) {
  const std::vector<ItemCase> cases = {
      {"potion heals by its power, uncapped", 2, Wounded(), true, [](auto& c) { EXPECT_EQ(c.hp, 80); }},
      {"potion on full hp", 2, With(kFull), false, nullptr},
      {"potion on the petrified", 2, With(kStoned), false, nullptr},
      {"potion on the knocked out", 2, With(kOut), false, nullptr},
      {"ether", 4, Wounded(), true, [](auto& c) { EXPECT_EQ(c.mp, 35); }},
      {"ether on full mp", 4, With(kFull), false, nullptr},
      {"antidote", 5, With([](auto& c) { c.poison = 1; }), true, [](auto& c) { EXPECT_EQ(c.poison, 0); }},
      {"antidote without poison", 5, Wounded(), false, nullptr},
      {"antidote on the petrified", 5, With([](auto& c) { c.poison = 1; c.stone = 1; }), false, nullptr},
      {"wake", 6, With([](auto& c) { c.sleep = 1; }), true, [](auto& c) { EXPECT_EQ(c.sleep, 0); }},
      {"unparalyse", 7, With([](auto& c) { c.paralysis = 1; }), true, [](auto& c) { EXPECT_EQ(c.paralysis, 0); }},
      {"soften", 8, With(kStoned), true, [](auto& c) { EXPECT_EQ(c.stone, 0); }},
      {"soften on the knocked out", 8, With([](auto& c) { c.stone = 1; c.hp = 0; }), false, nullptr},
      {"calm", 9, With([](auto& c) { c.confusion = 1; }), true, [](auto& c) { EXPECT_EQ(c.confusion, 0); }},
      {"voice", 10, With([](auto& c) { c.silence = 1; }), true, [](auto& c) { EXPECT_EQ(c.silence, 0); }},
      {"cure-all", 11, With([](auto& c) { c.sleep = 1; c.poison = 1; }), true,
       [](auto& c) { EXPECT_EQ(c.sleep + c.poison, 0); }},
      {"cure-all on the petrified", 11, With([](auto& c) { c.sleep = 1; c.stone = 1; }), false, nullptr},
      {"revive", 12, With(kOut), true,
       [](auto& c) {
         // The amount is drawn at random, so a range is checked instead of one figure. The lower
         // bound matters: a member brought back with 0 hp would have no down mark but still be
         // out.
         EXPECT_GE(c.hp, 1);
         EXPECT_LE(c.hp, 9);
         EXPECT_EQ(c.down, 0);
       }},
      {"revive on the living", 12, Wounded(), false, nullptr},
      {"elixir on the knocked out", 13, With(kOut), true,
       [](auto& c) {
         // Filled to the maxima of 100 and 20, not raised by the item's power of 30 as a potion
         // would do.
         EXPECT_EQ(c.hp, 100);
         EXPECT_EQ(c.mp, 20);
         EXPECT_EQ(c.down, 0);
       }},
      {"elixir on the petrified at full hp", 13, With([](auto& c) { kFull(c); c.stone = 1; }), true,
       [](auto& c) { EXPECT_EQ(c.stone, 0); }},
      {"elixir on the well", 13, With(kFull), false, nullptr},
  };
  for (const ItemCase& test : cases) {
    SCOPED_TRACE(test.name);
    ItemRecord item;
    item.effectType = test.code;
    item.power = 30;
    // The effect changes the record in place, so it works on a copy and test.before stays
    // available for comparison.
    CharacterRecord c = test.before;
    FieldDraws draws;
    EXPECT_EQ(UseItemOnMember(c, item, draws), test.acts);
    if (test.check) test.check(c);
    if (!test.acts) {
      EXPECT_EQ(c.hp, test.before.hp);
    }
  }
}

// One member in need is enough for the item to act, and it then reaches members at full hp too,
// though the tonic passes over the knocked out and the petrified.
TEST_F(FieldEffectsTest, PartyItemsActWhenOneMemberNeedsThemAndReachTheirOwn) {
  ItemRecord tonic;
  tonic.effectType = 20;
  tonic.power = 30;
  CharacterRecord full = With(kFull), wounded = Wounded(), out = With(kOut), stoned = With(kStoned);
  // The arrays hold pointers, so the effects land in the local records, and the elixir below
  // starts from what the tonic left.
  CharacterRecord* allFull[] = {&full};
  EXPECT_FALSE(UseItemOnParty(allFull, tonic));
  EXPECT_EQ(full.hp, 100);
  CharacterRecord* party[] = {&full, &wounded, &out, &stoned};
  EXPECT_TRUE(UseItemOnParty(party, tonic));
  EXPECT_EQ(full.hp, 130) << "cut back later by the upkeep";
  EXPECT_EQ(wounded.hp, 80);
  EXPECT_EQ(out.hp, 0);
  EXPECT_EQ(stoned.hp, 50);

  ItemRecord elixir;
  elixir.effectType = 19;
  EXPECT_TRUE(UseItemOnParty(party, elixir));
  for (const CharacterRecord* c : party) {
    // The elixir sets hp to the maximum instead of adding to it: the member at 130 comes down to
    // 100 and the one at 80 goes up to it.
    EXPECT_EQ(c->hp, 100);
    EXPECT_EQ(c->down + c->stone, 0);
  }
  EXPECT_FALSE(UseItemOnParty(party, elixir)) << "everybody is well now";
}

struct SpellCase {
  std::string name;
  int code;
  CharacterRecord before;
  bool acts;
  std::function<void(const CharacterRecord&)> check;
};

// Spell codes are numbered apart from item codes: 4 cures poison here but restores mp as an item.
// Spell 10 also cures stone, which item 11 refuses, and spell 11 needs the down mark, not just
// zero hp.
TEST_F(FieldEffectsTest, EachSpellOnOneMemberActsOnlyWhenNeeded) {
  const std::vector<SpellCase> cases = {
      {"heal", 1, Wounded(), true, [](auto& c) { EXPECT_EQ(c.hp, 90); }},
      {"heal on full hp", 1, With(kFull), false, nullptr},
      {"heal on the knocked out", 1, With(kOut), false, nullptr},
      {"heal on the petrified", 1, With(kStoned), false, nullptr},
      {"mp", 3, Wounded(), true, [](auto& c) { EXPECT_EQ(c.mp, 45); }},
      {"poison", 4, With([](auto& c) { c.poison = 1; }), true, [](auto& c) { EXPECT_EQ(c.poison, 0); }},
      {"paralysis", 5, With([](auto& c) { c.paralysis = 1; }), true, [](auto& c) { EXPECT_EQ(c.paralysis, 0); }},
      {"stone", 8, With(kStoned), true, [](auto& c) { EXPECT_EQ(c.stone, 0); }},
      {"cure-all on the petrified", 10, With([](auto& c) { c.sleep = 1; c.stone = 1; }), true,
       [](auto& c) { EXPECT_EQ(c.sleep + c.stone, 0); }},
      {"revive", 11, With(kOut), true, [](auto& c) { EXPECT_GE(c.hp, 1); }},
      {"revive without the down mark", 11, With([](auto& c) { c.hp = 0; }), false, nullptr},
      {"restore the knocked out", 12, With(kOut), true,
       [](auto& c) {
         // The full 100, not the 40 passed as power.
         EXPECT_EQ(c.hp, 100);
         EXPECT_EQ(c.down, 0);
         EXPECT_EQ(c.mp, 5) << "hp only";
       }},
      {"no field effect", 2, Wounded(), false, nullptr},
      {"no field effect", 26, Wounded(), false, nullptr},
  };
  for (const SpellCase& test : cases) {
    SCOPED_TRACE(test.name);
    CharacterRecord c = test.before;
    FieldDraws draws;
    // With power 40 the heal gives 50 + 40 = 90 and the mp spell 5 + 40 = 45, above the maximum of
    // 20.
    EXPECT_EQ(CastSpellOnMember(c, test.code, 40, draws), test.acts);
    if (test.check) test.check(c);
  }
}

TEST_F(FieldEffectsTest, AHealOnThePartyGivesHalfToEveryLivingMember) {
  CharacterRecord full = With(kFull), wounded = Wounded(), out = With(kOut);
  CharacterRecord* party[] = {&full, &wounded, &out};
  FieldDraws draws;
  // Half of 41 in whole numbers is 20, so the odd point is lost: 100 becomes 120 and 50 becomes
  // 70.
  EXPECT_TRUE(CastSpellOnParty(party, 1, 41, draws));
  EXPECT_EQ(full.hp, 120);
  EXPECT_EQ(wounded.hp, 70);
  EXPECT_EQ(out.hp, 0);
  // Put back from 120 to the maximum, so the next cast meets a party in which nobody needs healing
  // and must be refused.
  full.hp = 100;
  CharacterRecord* fullOnly[] = {&full};
  EXPECT_FALSE(CastSpellOnParty(fullOnly, 1, 41, draws));
}

TEST_F(FieldEffectsTest, TheSpellsOfThePartyAreFixed) {
  for (int id : {4, 5, 6, 77, 78, 109}) EXPECT_TRUE(AlwaysCastOnParty(id)) << id;
  // 3 and 7 border the run 4 to 6, 76 lies just below 77 and 110 just above 109, so a range
  // widened by one there would fail.
  for (int id : {0, 1, 3, 7, 76, 110}) EXPECT_FALSE(AlwaysCastOnParty(id)) << id;
}

}  // namespace
