// The story events' door to the talk window: one call a frame while their talk runs.
#pragma once

#include "menu/menu_frame_state.h"
#include "world/records.h"

// Runs the talk window for this frame (CMenuZoDX::UpdateMessageWindow) with the event's
// talk: the leading page's talk row, the number of pages, whether it ends in the yes/no
// window and whether its last press closes it at once. A talk whose rows lie outside the
// talk texts shows nothing: the window is closed at once (WIN_CLOSED_HOLD, the answer no)
// so the event ends and gives control back.
void ShowEventMessage(const Records& records, MenuFrameState& frame, int startText, int pages,
                      int hasChoice, int autoClose);
