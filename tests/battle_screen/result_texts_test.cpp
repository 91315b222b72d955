// The numbers shown over the battlers after an action: signs and colours of a whole-side drain
// from every place of the caster.
#include <string>
#include <vector>

#include "battle/damage_applier.h"
#include "battle_screen/battle_results.h"
#include "engine/graphics/texture_slots.h"
#include "game/game.h"
#include "tests/battle_screen/battle_screen_fixture.h"
#include "world/effect_codes.h"
#include "world/map_scene_entity.h"

namespace battle_screen_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHealGreen = 0xFF00FF9Fu;
constexpr int kDrainSpell = 59;

// Every draw gives the same value (a drain rolls nothing in the applier).
class FixedDraws final : public BattleDraws {
 public:
  int Uniform(int lo, int) override { return lo; }
};

// The nine-cell text whose first glyph stands at (x, y), without its spaces, and its colour.
struct ShownText {
  std::string text;
  uint32_t colour = 0;
};

ShownText TextAt(const std::vector<QueuedSprite>& batch, int x, int y) {
  ShownText shown;
  for (int i = 0; i < kNumberTextLength; ++i) {
    for (const QueuedSprite& s : OfTexture(batch, TEX_ASCII_OUTLINED)) {
      if (s.left != x + 20 * i || s.top != y) continue;
      const int c = s.srcX / 16 + 16 * (s.srcY / 32);
      if (c != 0 && c != ' ') shown.text += static_cast<char>(c);
      shown.colour = s.colour;
    }
  }
  return shown;
}

struct DrainCase {
  const char* name;
  bool enemyCasts;
  int caster;  // party position or enemy slot
};

class WholeSideDrainTest : public BattleScreenTest, public ::testing::WithParamInterface<DrainCase> {
 protected:
  void Results() {
    FixedDraws draws;
    CObjectZoDXBtl40(records(), game_->frame.battle, game_->frame.menus).UpdateResults(draws);
  }
};

// The caster took 9, 13 and 4 from the other side: those three show as damage, the caster's
// 26 as a heal, wherever the caster stands.
TEST_P(WholeSideDrainTest, ShowsTheLossesAsDamageAndTheCastersGainAsAHeal) {
  const DrainCase& c = GetParam();
  MagicRecord& spell = world().magic[kDrainSpell];
  spell.effectType = MAGIC_DRAIN_HP;
  const int moved[3] = {9, 13, 4};
  scene().roundRunning = 1;
  battle().hpDrained = 1;
  battle().phase = 0;
  battle().phaseFrame = 1;
  if (c.enemyCasts) {
    EnemyBattler& caster = battle().enemies[c.caster];
    battle().actor = kPartyBattlers + c.caster;
    battle().actorEnemy = c.caster;
    caster.isMagic[0] = 1;
    caster.magicId[0] = kDrainSpell;
    caster.targetsAll[0] = 1;
    caster.actionSucceeded = 1;
    caster.resultValue = -26;
    for (int p = 0; p < kPartyBattlers; ++p) {
      battle().party[p].absent = p >= 3;
      battle().party[p].hitAsTarget = 1;
      if (p < 3) battle().party[p].resultValue = moved[p];
    }
  } else {
    PartyBattler& caster = battle().party[c.caster];
    battle().actor = c.caster;
    scene().commands[c.caster] = CMD_MAGIC;
    caster.magicId[0] = kDrainSpell;
    caster.targetsAll[0] = 1;
    caster.actionSucceeded = 1;
    caster.resultValue = -26;
    for (int k = 0; k < kEnemyBattlers; ++k) {
      battle().enemies[k].absent = k >= 3;
      battle().enemies[k].hitAsTarget = 1;
      if (k < 3) battle().enemies[k].resultValue = moved[k];
    }
  }
  FixedDraws draws;
  CObjectZoDXBtl21(records(), &draws).ApplyDamage();
  battle().phase = 5;
  Results();  // the signs and colours
  battle().phase = 6;
  battle().phaseFrame = 0;
  ClearBatch();
  const int rise = battle().popupRise;  // the bounce moves on after the texts are queued
  Results();
  const std::vector<QueuedSprite> batch = Batch();

  auto overMember = [&](int p) {
    const PartyBattler& row = battle().party[p];
    return TextAt(batch, row.screenX - 48, row.screenY + 200 - rise);
  };
  auto overEnemy = [&](int k) {
    static constexpr int kOffsets[4][2] = {{16, 200}, {112, 200}, {16, 440}, {112, 440}};
    const EnemyBattler& row = battle().enemies[k];
    const int* offset = kOffsets[scene().enemySize[kTroop][k] % 4];
    return TextAt(batch, row.screenX + offset[0], row.screenY + offset[1] - rise);
  };
  for (int t = 0; t < 3; ++t) {
    const ShownText loss = c.enemyCasts ? overMember(t) : overEnemy(t);
    EXPECT_EQ(loss.text, std::to_string(moved[t])) << "target " << t;
    EXPECT_EQ(loss.colour, kWhite) << "target " << t;
  }
  const ShownText gain = c.enemyCasts ? overEnemy(c.caster) : overMember(c.caster);
  EXPECT_EQ(gain.text, "26");
  EXPECT_EQ(gain.colour, kHealGreen);
}

INSTANTIATE_TEST_SUITE_P(Casters, WholeSideDrainTest,
                         ::testing::Values(DrainCase{"LeadingMember", false, 0}, DrainCase{"ThirdMember", false, 2},
                                           DrainCase{"LeadingEnemy", true, 0}, DrainCase{"ThirdEnemy", true, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace battle_screen_test
