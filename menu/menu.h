// The base of every window screen (field menu, talks, shop, title, battle windows): the
// window frames drawn from the skin texture, their opening and closing forms, and the label
// text drawn from the glyph atlas. Built on the stack each frame; owns nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/graphics/sprite_builder.h"
#include "menu/menu_frame_state.h"
#include "world/records.h"

class MapSceneEntity;
class CDx_Gr;

// Columns of the window skin (texture 5), 16 pixels wide: 0..9 the selectable skins, then
// the cursor bars and the fixed window.
inline constexpr int kSkinColumnWidth = 16;
inline constexpr int kSkinColumnCursor = 10;
inline constexpr int kSkinColumnFixed = 11;

inline constexpr uint32_t kWindowBodyColor = 0x7FFFFFFF;
inline constexpr uint32_t kSkinnedFrameColor = 0xBFFFFFFF;
inline constexpr uint32_t kTextWhite = kOpaqueWhite;

// Label text: one glyph every 20 pixels to the right, each drawn 25 x 25.
inline constexpr int kLabelAdvance = 20;
inline constexpr int kLabelGlyphSize = 25;

class Menu {
 public:
  Menu(const Records& records, MenuFrameState& frame);
  virtual ~Menu() = default;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // A window in the skin the player chose (windowSkin): a half-transparent body inside a
  // frame.
  void DrawSkinnedWindow(int x, int y, int w, int h);
  // A cursor bar: the same shape from the cursor column, its frame pulsing with blinkAlpha.
  void DrawWindow(int x, int y, int w, int h);
  // The animated forms take the window's counter (0..8) and draw nothing while it is 0 or
  // less. Grows from the top-left corner.
  void DrawWindowGrow(int x, int y, int w, int h, int counter);
  // Grows from its centre.
  void DrawWindowGrowCentre(int x, int y, int w, int h, int counter);
  // A cursor bar of full width opening vertically from its centre line.
  void DrawWindowOpenV(int x, int y, int w, int h, int counter);
  // The marker window over the member panel: always at x 28, 158 wide, whatever x and w are;
  // its frame pulses with a latch of its own.
  void DrawFixedWindow(int x, int y, int w, int h);
  // The fixed window of full height 88 growing from its centre line; x, w and h are unused.
  void DrawFixedWindowAnimated(int x, int y, int w, int h, int counter);

  // One glyph of the atlas from its 25 x 25 cell, drawn w x h at (x, y).
  void DrawGlyph(int x, int y, char16_t ch, int w, int h, uint32_t color = kTextWhite);
  // Label text, one glyph every 20 pixels to the right.
  void DrawLabel(int x, int y, std::u16string_view text, uint32_t color = kTextWhite);

 protected:
  // Queues one sprite at scale 1 without rotation, blended normally.
  void QueueSprite(int texture, int x, int y, int w, int h, int srcX, int srcY, int srcW,
                   int srcH, uint32_t color);

  MapSceneEntity* mapScene;
  Records records_;
  MenuFrameState& frame_;

 private:
  // The nine pieces of a window from skin column `column`: body, four corners, four edges.
  void DrawNineSlice(int column, int x, int y, int w, int h, uint32_t frameColor);
  // The frame colour of the next pulsing window: alpha blinkAlpha + 64.
  uint32_t PulsedFrameColor() const;
};
