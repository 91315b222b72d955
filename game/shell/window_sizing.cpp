/*
 * Fits a dragged window rectangle to 16:9 by working on the client size, which is the outer size
 * less the frame, and adding the frame back afterwards. A side drag sets the other dimension from
 * the dragged one; a corner drag first picks the dimension to follow and keeps the opposite corner
 * fixed.
 */
#include "game/shell/window_sizing.h"

namespace {

constexpr double kWide = 16.0 / 9.0;

int32_t HeightFor(int32_t clientW, int32_t frameH) {
  // The cast drops the fraction: a client width of 1000 gives 562, plus the frame.
  return static_cast<int32_t>(clientW * 0.5625) + frameH;
}

int32_t WidthFor(int32_t clientH, int32_t frameW) {
  return static_cast<int32_t>(clientH * 16.0 / 9.0) + frameW;
}

}  // namespace

platform::Rect OnSizing(int edge, const platform::Rect& rect, const platform::FrameSizes& frame) {
  platform::Rect r = rect;
  const int32_t clientW = r.right - r.left - frame.width;
  const int32_t clientH = r.bottom - r.top - frame.height;
  // A client area with no height counts as wide (and never divides by zero).
  const bool wide = clientH <= 0 || static_cast<double>(clientW) / clientH >= kWide;
  switch (edge) {
    case platform::kEdgeLeft:
    case platform::kEdgeRight:
      r.bottom = r.top + HeightFor(clientW, frame.height);
      break;
    case platform::kEdgeTop:
    case platform::kEdgeBottom:
      r.right = r.left + WidthFor(clientH, frame.width);
      break;
    case platform::kEdgeTopLeft:
      // Following the larger demand only enlarges the client area: 1000x500 is wide and becomes
      // 1000x562, while 800x600 is not and becomes 1066x600.
      if (wide) r.top = r.bottom - HeightFor(clientW, frame.height);
      else r.left = r.right - WidthFor(clientH, frame.width);
      break;
    case platform::kEdgeTopRight:
      if (wide) r.top = r.bottom - HeightFor(clientW, frame.height);
      else r.right = r.left + WidthFor(clientH, frame.width);
      break;
    case platform::kEdgeBottomLeft:
      if (wide) r.bottom = r.top + HeightFor(clientW, frame.height);
      else r.left = r.right - WidthFor(clientH, frame.width);
      break;
    case platform::kEdgeBottomRight:
      if (wide) r.bottom = r.top + HeightFor(clientW, frame.height);
      else r.right = r.left + WidthFor(clientH, frame.width);
      break;
    default:
      break;
  }
  return r;
}
