// The tables the data load computes rather than reads.
#pragma once

class MapSceneEntity;

// cos and sin of i x pi / 128 for the 256 angle steps.
void WriteAngleTables(MapSceneEntity& world);
// expPerLevel[i] = 2 i^2 and the running totals expTotal.
void WriteExperienceTables(MapSceneEntity& world);
// The 21,728 character codes of the glyph atlas, then zeros.
void WriteGlyphCodes(MapSceneEntity& world);
