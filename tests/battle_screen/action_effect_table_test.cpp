// The effect table against what the effect rules say about it in words: which ids have no
// row, which rows tilt, wobble, count sizes, mirror for enemies or change at phase 5.
#include <gtest/gtest.h>

#include <set>

#include "battle_screen/action_effect_table.h"
#include "engine/graphics/sprite_params.h"

namespace {

// Checks the effect table's rows, its angle rules and the parameter sets built from them. Lookups
// go by id and phase, because a row can apply to part of a turn only; EffectParamsOf then turns a
// row into drawing parameters using the size counter and whether an enemy acts. This helper
// gathers the ids whose rows pass a test into a set, so an id with two rows counts once and a
// failure names the ids that differ.
std::set<int> IdsWhere(bool (*test)(const EffectTableRow&)) {
  std::set<int> ids;
  for (const EffectTableRow& row : EffectTableRows())
    if (test(row)) ids.insert(row.id);
  return ids;
}

TEST(ActionEffectTable, HasARowForEveryIdExceptTheListedOnes) {
  const std::set<int> withoutRow = {0, 8, 9, 10, 26, 74, 87, 103};
  // Ids 0 to 118 make 119; less the eight without a row that is 111, and id 75 has a second row
  // for its later stage, which gives 112.
  EXPECT_EQ(EffectTableRows().size(), 112u);
  for (int id = 0; id <= 130; ++id) {
    const bool expectRow = id <= 118 && !withoutRow.contains(id);
    // Phases 4 and 5 lie on either side of the stage change, and 0 and 11 reach towards the ends
    // of the turn, so a gap in either stage would show.
    for (int phase : {0, 4, 5, 11})
      EXPECT_EQ(FindEffectRow(id, phase) != nullptr, expectRow) << "id " << id << " phase " << phase;
  }
  EXPECT_EQ(FindEffectRow(-1, 0), nullptr);
}

// Whole sets are compared, so a flag set on an unlisted id fails just as a missing one does.
TEST(ActionEffectTable, SpecialFlagsBelongToTheIdsTheRulesName) {
  EXPECT_EQ(IdsWhere([](const EffectTableRow& r) { return r.noTilt; }), (std::set<int>{64}));
  EXPECT_EQ(IdsWhere([](const EffectTableRow& r) { return r.wobble; }), (std::set<int>{93}));
  EXPECT_EQ(IdsWhere([](const EffectTableRow& r) { return r.flipWhenEnemyActs; }),
            (std::set<int>{89, 92, 93, 94, 100, 101}));
  EXPECT_EQ(IdsWhere([](const EffectTableRow& r) { return r.sizeCounter; }),
            (std::set<int>{95, 102, 104, 105, 106, 107, 110, 112, 116}));
  EXPECT_EQ(IdsWhere([](const EffectTableRow& r) { return r.twoStages; }), (std::set<int>{75}));
  EXPECT_EQ(IdsWhere([](const EffectTableRow& r) { return r.stage != EffectStage::kWholeTurn; }),
            (std::set<int>{75}));
}

TEST(ActionEffectTable, SizeCounterShrinksTwoIdsAndGrowsTheOthers) {
  for (const EffectTableRow& row : EffectTableRows()) {
    SCOPED_TRACE(row.id);
    if (!row.sizeCounter) {
      // A row without the counter must have no step, or its scale would depend on a counter it
      // does not use.
      EXPECT_EQ(row.scaleX.perStep, 0);
      EXPECT_EQ(row.scaleY.perStep, 0);
      continue;
    }
    const bool shrinks = row.id == 95 || row.id == 102;
    // The first number is the starting scale in quarters and the second the change per step: 12
    // less 12 steps is 0, and 6 plus 12 steps is 18, or 4.5.
    const EffectScale expected = shrinks ? EffectScale{12, -1} : EffectScale{6, 1};
    EXPECT_EQ(row.scaleX, expected);
    EXPECT_EQ(row.scaleY, expected);
    // From 3.0 down to nothing, or from 1.5 up to 4.5, over the twelve steps.
    EXPECT_EQ(row.scaleX.At(12), shrinks ? 0 : 18);
  }
}

// Emitters and trail points index fixed arrays in the effect state, and rule indexes the angle
// rules, so a row beyond these limits would read or write outside them.
TEST(ActionEffectTable, RowsStayInsideTheEffectState) {
  for (const EffectTableRow& row : EffectTableRows()) {
    SCOPED_TRACE(row.id);
    EXPECT_GE(row.emitters, 1);
    EXPECT_LE(row.emitters, kEffectEmitters);
    EXPECT_GE(row.trailLength, 1);
    EXPECT_LE(row.trailLength, kEffectTrailPoints);
    // Cells of 32 texels inside the 512 x 512 effect texture.
    EXPECT_GE(row.cellX, 0);
    // 512 divided by 32 gives 16 cells a side, so the last valid index is 15.
    EXPECT_LT(row.cellX, 16);
    EXPECT_GE(row.cellY, 0);
    EXPECT_LT(row.cellY, 16);
    EXPECT_TRUE(row.blendMode == 0 || row.blendMode == 1);
    EXPECT_LT(row.rule, kAngleRuleCount);
  }
}

// The two lookups differ only in phase and must find different rows; a lookup by id alone would
// keep the short orbit trail of 10 for the whole turn.
TEST(ActionEffectTable, IdSeventyFiveChangesFromOrbitToSprayAtPhaseFive) {
  const EffectTableRow* early = FindEffectRow(75, 4);
  const EffectTableRow* late = FindEffectRow(75, 5);
  ASSERT_NE(early, nullptr);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(early->motion, EffectMotion::kOrbit);
  EXPECT_EQ(early->trailLength, 10);
  EXPECT_EQ(early->rule, 25);
  EXPECT_EQ(late->motion, EffectMotion::kSpin);
  EXPECT_EQ(late->trailLength, 96);
  EXPECT_EQ(late->driftY, 16);
  EXPECT_EQ(late->rule, 34);
}

TEST(ActionEffectTable, CellsReadAsWritten) {
  const EffectTableRow* spark = FindEffectRow(80, 0);  // | 80 | 4 | 96 | S | 480 | 96 | -2, 2 | 1, 4 | 12, 8 | R26 |
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->radius, 480);
  EXPECT_EQ(spark->headY, 96);
  EXPECT_EQ(spark->driftX, -2);
  EXPECT_EQ(spark->driftY, 2);
  EXPECT_EQ(spark->cellX, 1);
  EXPECT_EQ(spark->cellY, 4);
  // A single number in a scale column is a fixed scale, so the step is 0.
  EXPECT_EQ(spark->scaleX, (EffectScale{12, 0}));
  EXPECT_EQ(spark->scaleY, (EffectScale{8, 0}));
  EXPECT_EQ(spark->rule, 26);
  const EffectTableRow* arrow = FindEffectRow(36, 0);  // flip 2
  ASSERT_NE(arrow, nullptr);
  // The flip is stored in the row itself here, unlike the flip that depends on an enemy acting.
  EXPECT_EQ(arrow->flip, 2);
  EXPECT_EQ(arrow->driftY, -1);
  const EffectTableRow* glow = FindEffectRow(51, 0);  // blend 1
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->blendMode, 1);
  const EffectTableRow* bolt = FindEffectRow(94, 0);  // projectile: "-" columns read as 0
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->motion, EffectMotion::kProjectile);
  EXPECT_EQ(bolt->radius, 0);
  EXPECT_EQ(bolt->driftX, 0);
  EXPECT_TRUE(bolt->sideAim);
}

// A step adds to an angle, sets it, or by default keeps it. Rule 0 keeps all five, so a row that
// uses it leaves the angles alone.
TEST(ActionEffectTable, AngleRulesReadAsWritten) {
  ASSERT_EQ(AngleRules().size(), 35u);
  const AngleStep keep{};
  auto add = [](int v) { return AngleStep{AngleOp::kAdd, v}; };
  auto set = [](int v) { return AngleStep{AngleOp::kSet, v}; };
  // {yaw, pitch, spinZ, spinY, spinX}
  EXPECT_EQ(AngleRules()[0], (AngleRule{keep, keep, keep, keep, keep}));
  EXPECT_EQ(AngleRules()[1], (AngleRule{add(11), set(20), keep, add(4), set(212)}));
  EXPECT_EQ(AngleRules()[14], (AngleRule{add(16), add(16), add(4), add(16), set(20)}));
  EXPECT_EQ(AngleRules()[28], (AngleRule{keep, set(11), set(0), keep, add(11)}));
  EXPECT_EQ(AngleRules()[31], (AngleRule{keep, keep, add(11), keep, keep}));
  EXPECT_EQ(AngleRules()[34], (AngleRule{keep, set(20), keep, add(11), set(20)}));
}

TEST(ActionEffectTable, SetsWithoutARow) {
  const EffectParams none = NoEffectParams();
  // Zero emitters is what makes this set draw nothing.
  EXPECT_EQ(none.emitters, 0);
  EXPECT_EQ(none.blendMode, BLEND_NORMAL);
  const EffectParams item = ItemEffectParams();
  // Four emitters with 15 points each make 60 particles for one target.
  EXPECT_EQ(item.emitters, 4);
  EXPECT_EQ(item.trailLength, 15);
  EXPECT_EQ(item.orbit, 1);
  EXPECT_EQ(item.radius, 72);
  EXPECT_EQ(item.cellX, 6);
  EXPECT_EQ(item.rule, AngleRules()[1]);
  EXPECT_EQ(item.blendMode, BLEND_NORMAL);
  const EffectParams fallback = DefaultEffectParams();
  EXPECT_EQ(fallback.trailLength, 96);
  EXPECT_EQ(fallback.orbit, 0);
  EXPECT_EQ(fallback.spin, 1);
  EXPECT_EQ(fallback.radius, 144);
  EXPECT_EQ(fallback.headY, 48);
  // The default set names no blend of its own, so the mode left by the previous action stays in
  // force.
  EXPECT_EQ(fallback.blendMode, kBlendUnchanged);
}

// Id 92 is mirrored only when an enemy acts, while id 36 keeps its own vertical flip even then, as
// it is not among the ids that mirror.
TEST(ActionEffectTable, RowSetFollowsTheActorAndTheSizeCounter) {
  const EffectTableRow& bolt = *FindEffectRow(92, 0);
  EXPECT_EQ(EffectParamsOf(bolt, 0, true).flip, FLIP_H);
  EXPECT_EQ(EffectParamsOf(bolt, 0, false).flip, FLIP_NONE);
  EXPECT_EQ(EffectParamsOf(*FindEffectRow(36, 0), 0, true).flip, FLIP_V);
  // Five steps down from 12 leave 7 quarters, on both axes.
  const EffectParams shrinking = EffectParamsOf(*FindEffectRow(95, 0), 5, false);
  EXPECT_EQ(shrinking.scaleX4, 7);
  EXPECT_EQ(shrinking.scaleY4, 7);
  // An orbiting row also spins, whereas a projectile does neither.
  const EffectParams orbit = EffectParamsOf(*FindEffectRow(1, 0), 0, false);
  EXPECT_EQ(orbit.orbit, 1);
  EXPECT_EQ(orbit.spin, 1);
  const EffectParams projectile = EffectParamsOf(bolt, 0, false);
  EXPECT_EQ(projectile.orbit, 0);
  EXPECT_EQ(projectile.spin, 0);
  EXPECT_EQ(EffectParamsOf(*FindEffectRow(64, 0), 0, false).noTilt, 1);
}

}  // namespace
