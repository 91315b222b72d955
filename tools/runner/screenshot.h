// The picture the window would show, written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgba: width x height words 0xAABBGGRR, top row first; written opaque (RGB). False when
// the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint32_t>& rgba, int width, int height);
