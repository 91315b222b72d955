/*
 * Draws window frames and label text as queued sprites. The window calls choose a skin column and
 * a frame colour and end in DrawNineSlice; labels go through DrawGlyph and the glyph lookup; both
 * reach the renderer through QueueSprite. The animated forms scale a window by counter / 8 first.
 * The two pulsing frame colours live in the referenced MenuFrameState, so they outlast this
 * object.
 */
#include "menu/menu.h"

#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "menu/glyph_lookup.h"
#include "world/map_scene_entity.h"

namespace {

// Skin cells within a column: the body, then 4 x 4 pieces below it.
constexpr int kBodyCell = 16;
constexpr int kPiece = 4;
constexpr int kFrameTop = 16;     // corner and edge row of the top
constexpr int kFrameMiddle = 20;  // the side edges
constexpr int kFrameBottom = 28;
constexpr int kPieceRight = 12;

// The fixed window's place: the member panel's column.
constexpr int kFixedX = 28;
constexpr int kFixedWidth = 158;
constexpr int kFixedFullHeight = 88;
constexpr int kFixedHeightPerStep = 11;

constexpr int kPulseAlphaBase = 64;

}  // namespace

Menu::Menu(const Records& records, MenuFrameState& frame)
    : mapScene(&records.mapScene), records_(records), frame_(frame) {}

void Menu::QueueSprite(int texture, int x, int y, int w, int h, int srcX, int srcY, int srcW,
                       int srcH, uint32_t color) {
  const SpriteParams p = MakeSprite(texture, x, y, w, h, srcX, srcY, srcW, srcH, color);
  records_.graphics.DrawSprite(&p);
}

// Corners keep their 4 x 4 size while the edges and body stretch to fill the rest. Pieces are
// queued after the body, and only they take frameColor, so the body never pulses.
void Menu::DrawNineSlice(int column, int x, int y, int w, int h, uint32_t frameColor) {
  const int innerW = w - 2 * kPiece, innerH = h - 2 * kPiece;
  const int right = x + w - kPiece, bottom = y + h - kPiece;
  // A window smaller than its frame has no body: a negative size would mirror the quad.
  const bool hasInnerW = innerW >= 0, hasInnerH = innerH >= 0;
  auto piece = [&](int px, int py, int pw, int ph, int sx, int sy) {
    QueueSprite(TEX_WINDOW_SKIN, px, py, pw, ph, column + sx, sy, kPiece, kPiece, frameColor);
  };
  if (hasInnerW && hasInnerH) {
    QueueSprite(TEX_WINDOW_SKIN, x + kPiece, y + kPiece, innerW, innerH, column, 0, kBodyCell,
                kBodyCell, kWindowBodyColor);
  }
  // Corners are drawn at any size and may overlap: at w = 5 the right ones start at x + 1, innerW
  // is -3 and the top and bottom edges are left out.
  piece(x, y, kPiece, kPiece, 0, kFrameTop);
  piece(right, y, kPiece, kPiece, kPieceRight, kFrameTop);
  piece(x, bottom, kPiece, kPiece, 0, kFrameBottom);
  piece(right, bottom, kPiece, kPiece, kPieceRight, kFrameBottom);
  if (hasInnerW) piece(x + kPiece, y, innerW, kPiece, kPiece, kFrameTop);
  if (hasInnerH) piece(x, y + kPiece, kPiece, innerH, 0, kFrameMiddle);
  if (hasInnerW) piece(x + kPiece, bottom, innerW, kPiece, kPiece, kFrameBottom);
  if (hasInnerH) piece(right, y + kPiece, kPiece, innerH, kPieceRight, kFrameMiddle);
}

uint32_t Menu::PulsedFrameColor() const {
  const int alpha = mapScene->scene.blinkAlpha + kPulseAlphaBase;
  // The sum must stay within 0..255, as higher bits are shifted out: blinkAlpha 100 gives
  // 0xA4FFFFFF, but 192 would give alpha 0.
  return static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
}

void Menu::DrawSkinnedWindow(int x, int y, int w, int h) {
  DrawNineSlice(kSkinColumnWidth * mapScene->scene.windowSkin, x, y, w, h, kSkinnedFrameColor);
}

void Menu::DrawWindow(int x, int y, int w, int h) {
  DrawNineSlice(kSkinColumnWidth * kSkinColumnCursor, x, y, w, h, frame_.windowFrameColor);
  // Set after drawing, so a second bar in the same frame already uses the blinkAlpha read here.
  frame_.windowFrameColor = PulsedFrameColor();
}

void Menu::DrawWindowGrow(int x, int y, int w, int h, int counter) {
  if (counter <= 0) return;
  DrawSkinnedWindow(x, y, w * counter / 8, h * counter / 8);
}

void Menu::DrawWindowGrowCentre(int x, int y, int w, int h, int counter) {
  if (counter <= 0) return;
  // The offset is half of the missing size: with w = 160 and counter 2, x moves by 60 and the
  // width is 40, leaving 60 on the right.
  DrawSkinnedWindow(x + (8 - counter) * w / 16, y + (8 - counter) * h / 16, w * counter / 8,
                    h * counter / 8);
}

void Menu::DrawWindowOpenV(int x, int y, int w, int h, int counter) {
  if (counter <= 0) return;
  DrawWindow(x, y + (8 - counter) * h / 16, w, h * counter / 8);
}

void Menu::DrawFixedWindow(int, int y, int, int h) {
  DrawNineSlice(kSkinColumnWidth * kSkinColumnFixed, kFixedX, y, kFixedWidth, h,
                frame_.fixedFrameColor);
  frame_.fixedFrameColor = PulsedFrameColor();
}

void Menu::DrawFixedWindowAnimated(int x, int y, int w, int, int counter) {
  if (counter <= 0) return;
  // At counter 4 the window starts 22 below y and is 44 high; at 8 it fills all 88.
  DrawFixedWindow(x, y + (8 - counter) * kFixedFullHeight / 16, w,
                  counter * kFixedHeightPerStep);
}

void Menu::DrawGlyph(int x, int y, char16_t ch, int w, int h, uint32_t color) {
  GlyphCell cell;
  cell.ch = ch;
  LookUpGlyph(cell);
  // The source is always the whole cell, so w and h only scale the glyph.
  QueueSprite(cell.texture, x, y, w, h, cell.srcX, cell.srcY, kLabelGlyphSize, kLabelGlyphSize,
              color);
}

void Menu::DrawLabel(int x, int y, std::u16string_view text, uint32_t color) {
  for (char16_t ch : text) {
    DrawGlyph(x, y, ch, kLabelGlyphSize, kLabelGlyphSize, color);
    // The advance is less than the glyph size, so neighbouring cells overlap by 5 pixels.
    x += kLabelAdvance;
  }
}
