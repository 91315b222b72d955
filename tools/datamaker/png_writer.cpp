/*
 * Encodes an image in memory through libpng, with a callback that appends each chunk of output to
 * a byte vector. The header, palette and transparency are set on the info struct first, then
 * written out together, followed by the rows from top to bottom and the end marker. Failures
 * surface as std::runtime_error, after the libpng structs are freed.
 */
#include "tools/datamaker/png_writer.h"

#include <png.h>

#include <stdexcept>

namespace datamaker {

namespace {

void WriteToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

}  // namespace

Bytes EncodePalettePng(const Image& image) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) throw std::runtime_error("png_create_write_struct failed");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("png_create_info_struct failed");
  }
  // With no error handler given, libpng reports an error by jumping back here, where setjmp then
  // returns non-zero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed while writing a picture");
  }
  png_set_write_fn(png, &out, WriteToBytes, FlushNothing);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  const auto& palette = Palette();
  for (size_t i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colours, 256);
  // One alpha value covers index 0 only; PNG treats palette entries beyond the tRNS list as
  // opaque.
  png_byte alpha[1] = {0};
  png_set_tRNS(png, info, alpha, 1, nullptr);
  png_write_info(png, info);
  const std::vector<uint8_t>& pixels = image.pixels();
  for (int y = 0; y < image.height(); ++y) {
    // libpng takes a non-const row pointer but only reads it.
    auto* row = const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y * image.width()));
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace datamaker
