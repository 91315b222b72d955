// A 1280 x 720 screen picture read from or written to a PNG file, as RGBA bytes, top row first.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tesvi_test {

inline constexpr int kPictureWidth = 1280;
inline constexpr int kPictureHeight = 720;

// False when the file cannot be read or is not a picture of the screen's size.
inline bool ReadPicture(const std::filesystem::path& file, std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  if (image.width != kPictureWidth || image.height != kPictureHeight) {
    png_image_free(&image);
    return false;
  }
  rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

inline bool WritePicture(const std::filesystem::path& file, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.format = PNG_FORMAT_RGBA;
  std::filesystem::create_directories(file.parent_path());
  return png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace tesvi_test
