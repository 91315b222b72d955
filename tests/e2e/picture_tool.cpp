// tesvi_picture: what the end-to-end scripts need of pictures.
//   tesvi_picture shot WINDOW OUT.png       the X window's picture (its client area) as a PNG
//   tesvi_picture match A.png B.png X Y W H  prints the share (0..1) of the rectangle's
//                                           pixels whose colours are alike in both pictures
// Exit code 0 when it could do it, 1 (with a reason on standard error) when not.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, top row first
};

int Fail(const std::string& reason) {
  std::fprintf(stderr, "tesvi_picture: %s\n", reason.c_str());
  return 1;
}

bool ReadPng(const char* path, Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

bool WritePng(const char* path, const Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) != 0;
}

// The low bit of a mask and its width, to take a channel out of an X pixel.
int ChannelOf(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = mask >> shift;
  return static_cast<int>(value * 255 / top);
}

int Shot(const char* windowText, const char* out) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail("no X display");
  const Window window = std::strtoul(windowText, nullptr, 0);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    XCloseDisplay(display);
    return Fail(std::string("no window ") + windowText);
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    XCloseDisplay(display);
    return Fail("the window's picture cannot be read");
  }
  Picture picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      uint8_t* at = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
      at[0] = static_cast<uint8_t>(ChannelOf(pixel, image->red_mask));
      at[1] = static_cast<uint8_t>(ChannelOf(pixel, image->green_mask));
      at[2] = static_cast<uint8_t>(ChannelOf(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return WritePng(out, picture) ? 0 : Fail(std::string("cannot write ") + out);
}

int Match(char** argv) {
  Picture a, b;
  if (!ReadPng(argv[0], a)) return Fail(std::string("cannot read ") + argv[0]);
  if (!ReadPng(argv[1], b)) return Fail(std::string("cannot read ") + argv[1]);
  const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]);
  const int w = std::atoi(argv[4]), h = std::atoi(argv[5]);
  if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > a.width || x0 + w > b.width ||
      y0 + h > a.height || y0 + h > b.height) {
    return Fail("the rectangle is not inside both pictures");
  }
  constexpr int kAlike = 24;  // per channel: scaling and dithering, not another picture
  long alike = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* pa = &a.rgb[(static_cast<size_t>(y) * a.width + x) * 3];
      const uint8_t* pb = &b.rgb[(static_cast<size_t>(y) * b.width + x) * 3];
      bool same = true;
      for (int c = 0; c < 3; ++c) same = same && std::abs(pa[c] - pb[c]) <= kAlike;
      if (same) ++alike;
    }
  }
  std::printf("%.4f\n", static_cast<double>(alike) / (static_cast<double>(w) * h));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "shot") == 0) return Shot(argv[2], argv[3]);
  if (argc == 8 && std::strcmp(argv[1], "match") == 0) return Match(argv + 2);
  return Fail("usage: tesvi_picture shot WINDOW OUT.png | match A.png B.png X Y W H");
}
