// The sizing rule that keeps the window's client area at 16:9 while an edge is dragged.
#pragma once

#include "platform/platform.h"

// The outer window rectangle adjusted for the dragged edge; any other edge value leaves it
// unchanged. frame is the non-client size (borders and caption) around the client area.
platform::Rect OnSizing(int edge, const platform::Rect& rect, const platform::FrameSizes& frame);
