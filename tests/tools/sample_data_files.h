// The sample data folder the build writes, read as files: the validator's shared readers.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace sample_data {

namespace fs = std::filesystem;

inline const fs::path kDataDir = fs::path(TESVI_GAME_DIR) / "data";

inline std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A name of the game's lists ("btl\\bg0.png") as the game joins it to its data folder.
inline std::u16string GamePath(const std::u16string& relative) {
  return platform::FromUtf8(kDataDir.string()) + u"\\" + relative;
}

inline fs::path NativeFile(std::u16string_view relative) {
  return fs::path(platform::NativePath(GamePath(std::u16string(relative))));
}

inline std::string Utf8(std::u16string_view text) { return platform::ToUtf8(text); }

// libpng straight on a file: the palette indices of its rows (empty for any other picture).
inline std::vector<std::vector<uint8_t>> PaletteRows(const fs::path& file) {
  std::vector<std::vector<uint8_t>> rows;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, in);
  png_read_info(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8) {
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    rows.assign(height, std::vector<uint8_t>(width));
    for (auto& row : rows) png_read_row(png, row.data(), nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  return rows;
}

}  // namespace sample_data
