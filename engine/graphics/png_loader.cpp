/*
 * Reads a PNG through libpng in three guarded stages (header, row set-up, pixels), copies it into
 * a bottom-up picture and has the renderer build the texture. LoadPng runs the stages in order and
 * checks the header's sizes and formats between them, because the row pointers and the pictures
 * have fixed room for 512 x 512. Each failure goes through Report and returns false; the file and
 * the libpng structures are freed by their owners on every path.
 */
#include "engine/graphics/png_loader.h"

#include <cerrno>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/dib.h"
#include "engine/graphics/sprite_renderer.h"
#include "platform/file.h"
#include "platform/platform.h"

namespace {

constexpr int kMaxSide = 512;

// What the two libpng stages share. Only plain data lives here and in the stage functions,
// so libpng's error jump never skips a destructor.
struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0;
  size_t rowBytes = 0;
  std::array<png_bytep, kMaxSide> rows{};
};

// png_read_info and the header. False when libpng reported an error.
bool ReadHeader(PngJob& job, std::FILE* file) {
  // Each stage arms its own setjmp, since a jump back into a function that has already returned is
  // undefined. It has to come before the first libpng call that can fail.
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_init_io(job.png, file);
  png_read_info(job.png, job.info);
  int interlace = 0, compression = 0, filter = 0;
  png_get_IHDR(job.png, job.info, &job.width, &job.height, &job.bitDepth, &job.colorType,
               &interlace, &compression, &filter);
  return true;
}

bool SetUpRows(PngJob& job) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  if (job.bitDepth < 8) png_set_packing(job.png);  // 1, 2 and 4 bits become one byte each
  png_set_interlace_handling(job.png);
  // Makes the transforms count in png_get_rowbytes: a 4-bit row of 100 pixels is 50 bytes in the
  // file and 100 after packing.
  png_read_update_info(job.png, job.info);
  job.rowBytes = png_get_rowbytes(job.png, job.info);
  return true;
}

bool ReadRows(PngJob& job) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_read_image(job.png, job.rows.data());
  // Reads on to the end of the PNG data, so damage after the last row can still fail the load.
  png_read_end(job.png, nullptr);
  return true;
}

// Declared after the file in LoadPng, so it is destroyed first, while the file libpng reads from
// is still open.
struct PngStructs {
  PngJob job;
  ~PngStructs() {
    if (job.png != nullptr) png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
  }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void ShowFileMessage(std::u16string_view path, std::u16string_view message) {
  std::u16string text(path);
  text += u' ';
  text += message;
  platform::Current().ShowMessageBox(text, kTitleMessage);
}

}  // namespace


void CLoadTex::Report(std::u16string_view path, std::u16string_view message) const {
  if (reportFailures_) ShowFileMessage(path, message);
}

bool CLoadTex::LoadPng(int slot, std::u16string_view path) {
  std::unique_ptr<std::FILE, FileCloser> file(platform::OpenStdioRead(path));
  if (!file) {
    // errno is used before the message box, whose calls could overwrite it.
    if (reportFailures_) platform::PrintOpenFailureReason(path, errno);
    Report(path, kMsgFileNotFound);
    return false;
  }
  PngStructs structs;
  PngJob& job = structs.job;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (job.png == nullptr) {
    Report(path, kMsgPngReadStructFailed);
    return false;
  }
  job.info = png_create_info_struct(job.png);
  if (job.info == nullptr) {
    Report(path, kMsgPngInfoStructFailed);
    return false;
  }
  if (!ReadHeader(job, file.get())) {
    Report(path, kMsgPngCorrupt);
    return false;
  }
  if (job.bitDepth > 8) {
    Report(path, kMsgPngTooManyColors);
    return false;
  }
  // Greyscale and alpha types are refused, which leaves one byte a pixel for palette pictures and
  // three for RGB.
  const bool palette = job.colorType == PNG_COLOR_TYPE_PALETTE;
  if (!palette && job.colorType != PNG_COLOR_TYPE_RGB) {
    Report(path, kMsgPngUnsupportedType);
    return false;
  }
  // The surface is 512 x 512: a larger picture is refused rather than written past it.
  if (job.width == 0 || job.height == 0 || job.width > kMaxSide || job.height > kMaxSide) {
    Report(path, kMsgPngTooLarge);
    return false;
  }
  if (!SetUpRows(job)) {
    Report(path, kMsgPngCorrupt);
    return false;
  }
  const int width = static_cast<int>(job.width), height = static_cast<int>(job.height);
  const size_t bytesPerPixel = palette ? 1 : 3;
  // The copy loops below read bytesPerPixel * width bytes from each row, so a shorter row is
  // refused here.
  if (job.rowBytes < bytesPerPixel * job.width) {
    Report(path, kMsgPngCorrupt);
    return false;
  }
  std::vector<uint8_t> image(job.rowBytes * job.height);
  // ReadRows writes through these pointers, so image must not be resized after this.
  for (int i = 0; i < height; ++i) job.rows[i] = &image[job.rowBytes * i];
  if (!ReadRows(job)) {
    Report(path, kMsgPngCorrupt);
    return false;
  }

  // Image row i goes to surface row h - 1 - i with a stride of 512, so the picture sits at
  // the bottom-left of the texture.
  int built = 0;
  if (palette) {
    // Pixels outside the picture keep index 0, which the texture builder makes transparent.
    auto dib = std::make_unique<PaletteDib>();
    png_colorp colors = nullptr;
    int colorCount = 0;
    if (png_get_PLTE(job.png, job.info, &colors, &colorCount) != 0) {
      // A short colour table leaves the remaining entries black.
      for (int i = 0; i < colorCount && i < 256; ++i) {
        dib->colorTable[i] = {colors[i].red, colors[i].green, colors[i].blue};
      }
    }
    for (int i = 0; i < height; ++i) {
      const uint8_t* source = job.rows[i];
      uint8_t* target = &dib->At(0, height - 1 - i);
      for (int x = 0; x < width; ++x) target[x] = source[x];
    }
    if (bitDepth_ == 16) built = graphics_ != nullptr ? graphics_->CreateTextureFromDib8B5G5R5A1(slot, *dib) : 0;
  } else {
    auto dib = std::make_unique<RgbDib>();
    dib->imageWidth = width;
    dib->imageHeight = height;
    for (int i = 0; i < height; ++i) {
      const uint8_t* source = job.rows[i];
      uint8_t* target = &dib->pixels[static_cast<size_t>(height - 1 - i) * RgbDib::kSize * 3];
      for (int x = 0; x < width; ++x) {
        // PNG stores red first and the picture blue first, so the outer two bytes trade places.
        target[3 * x] = source[3 * x + 2];
        target[3 * x + 1] = source[3 * x + 1];
        target[3 * x + 2] = source[3 * x];
      }
    }
    if (bitDepth_ == 16) built = graphics_ != nullptr ? graphics_->CreateTextureFromDib24(slot, *dib) : 0;
  }
  if (built == 0) {
    Report(path, kMsgTextureFailed);
    return false;
  }
  return true;
}
