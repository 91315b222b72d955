// The renderer's numbered texture slots and what the fixed ranges hold.
#pragma once

inline constexpr int kTextureSlots = 1568;
// Slots below this sample a 512 x 512 texture; from here on the 128 x 128 glyph textures.
inline constexpr int kGlyphTextureMin = 528;

enum TextureSlot : int {
  TEX_TITLE_BG = 0,
  TEX_TITLE_ART = 2,
  TEX_GAME_OVER = 3,
  TEX_WINDOW_SKIN = 5,
  TEX_ASCII = 6,
  TEX_ASCII_OUTLINED = 7,
  TEX_BATTLE_SHEET = 72,
  TEX_UI = 120,
  TEX_ATTACK_POSE = 121,
  TEX_WEAPON_SLASH = 125,
  TEX_EFFECT = 129,
  TEX_PORTRAIT = 131,
  TEX_MAP_TILES = 160,
  TEX_FIELD_SHEET = 184,
  TEX_BACKDROP = 280,
  TEX_ENEMY = 296,
  TEX_GLYPH_PAGE = 424,
  TEX_TYPEWRITER = 528,
};

// Ranges of the slots the three texture name lists name (kNamedTextureSlots rows in all,
// world/map_scene_entity.h): the map's list and the common list.
inline constexpr int kMapTextureFirst = 160;
inline constexpr int kMapTextureLast = 183;
inline constexpr int kCommonTextureFirst = 184;
inline constexpr int kCommonTextureLast = 543;
inline constexpr int kGlyphPageCount = 96;
inline constexpr int kGlyphsPerPage = 400;
