// Frame pacing constants of the frame loop.
#pragma once

#include <cstdint>

// Extra milliseconds added to the 16-ms frame of the millisecond-clock timer. Any three
// entries from an index divisible by 3 sum to 2 (50 ms per 3 frames); all 27 sum to 18
// (450 ms per 27 frames): both cycles give exactly 60 frames per second.
inline constexpr int32_t kFramePattern[27] = {
    0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1,
};
inline constexpr uint32_t kBaseFrameMs = 16;
inline constexpr uint32_t kFramesPerSecond = 60;

// Window commands of the two accelerators.
inline constexpr int64_t CMD_CLOSE = 40;
inline constexpr int64_t CMD_TOGGLE_FULLSCREEN = 50;
