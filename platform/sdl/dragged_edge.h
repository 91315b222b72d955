// Which edge of the window the user dragged, told from the rectangle before and after: a
// window system that reports only the new size still gets the 16:9 rule of the edge.
#pragma once

#include "platform/platform.h"

namespace platform {

// A SizingEdge, or 0 when the size did not change.
inline int DraggedEdge(const Rect& before, const Rect& after) {
  const bool widthChanged = after.right - after.left != before.right - before.left;
  const bool heightChanged = after.bottom - after.top != before.bottom - before.top;
  const bool leftMoved = after.left != before.left;
  const bool topMoved = after.top != before.top;
  if (widthChanged && heightChanged) {
    if (topMoved) return leftMoved ? kEdgeTopLeft : kEdgeTopRight;
    return leftMoved ? kEdgeBottomLeft : kEdgeBottomRight;
  }
  if (widthChanged) return leftMoved ? kEdgeLeft : kEdgeRight;
  if (heightChanged) return topMoved ? kEdgeTop : kEdgeBottom;
  return 0;
}

}  // namespace platform
