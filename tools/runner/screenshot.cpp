/*
 * Writes pixels as an RGB PNG, first to a temporary file beside the target and then by rename, so
 * a half-written picture never stands under the final name.
 */
#include "tools/runner/screenshot.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace {

// libpng reports a failure by a long jump back here.
bool EncodeRgb(png_structp png, png_infop info, std::FILE* file, const std::vector<uint32_t>& rgba, int width,
               int height, std::vector<png_byte>& row) {
  // Locals with destructors must stay out of this function, since the jump would skip them; the
  // row buffer therefore belongs to the caller.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = rgba[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      // Red is the lowest byte and alpha is dropped: 0xFF112233 gives 0x33, 0x22, 0x11.
      row[3 * static_cast<size_t>(x)] = static_cast<png_byte>(pixel & 0xFF);
      row[3 * static_cast<size_t>(x) + 1] = static_cast<png_byte>((pixel >> 8) & 0xFF);
      row[3 * static_cast<size_t>(x) + 2] = static_cast<png_byte>((pixel >> 16) & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const std::vector<uint32_t>& rgba, int width, int height) {
  // Checked before any file is opened, because the encoder reads width * height pixels without
  // further tests.
  if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  bool ok = png != nullptr && info != nullptr && EncodeRgb(png, info, file, rgba, width, height, row);
  png_destroy_write_struct(&png, &info);
  // fclose stands first so that the file is closed even after a failed encode; its result counts
  // because the last buffered bytes are written there.
  ok = std::fclose(file) == 0 && ok;
  std::error_code error;
  // Comes after the close, so the file is complete when it takes the place of an earlier picture.
  if (ok) std::filesystem::rename(temporary, path, error);
  if (!ok || error) std::filesystem::remove(temporary, error);
  return ok && !error;
}
