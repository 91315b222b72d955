// The drawn message box: a fixed-size X window of its own connection, titled in UTF-8,
// showing the box's picture until it is dismissed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/path.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/message_box.h"

namespace platform {

namespace {

// The deleter for the connection's unique_ptr. Closing a connection also makes the server drop
// what was created on it, so an early return needs no cleanup of its own.
struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
// XDestroyImage frees the pixel buffer along with the structure, so the buffer has to come from
// malloc or calloc and must not be freed separately.
struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// One 8-bit channel scaled into the bits of a visual's colour mask.
unsigned long ToMask(uint32_t channel, unsigned long mask) {
  // A zero mask has no lowest set bit: countr_zero would give the full width of the type, and
  // shifting by that is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;
  // Adding 127 rounds to the nearest step. With mask 0xF800, shift is 11 and top is 31; channel
  // 128 gives (3968 + 127) / 255 = 16, stored as 0x8000, and 255 gives the full 31.
  return ((channel * top + 127) / 255) << shift;
}

// The picture as an image of the display's own pixel format.
XImage* MakeImage(Display* display, const std::vector<uint32_t>& picture, int width, int height) {
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  // Created without pixels first: the 0 for the line length lets Xlib work out the padded row
  // size, which the allocation below needs.
  XImage* image = XCreateImage(display, visual, static_cast<unsigned>(DefaultDepth(display, screen)),
                               ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return nullptr;
  image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), static_cast<size_t>(height)));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return nullptr;
  }
  // On other visuals a pixel value is an index into a colour map, so the masks say nothing. There
  // each pixel becomes black or white by its mean brightness: the background 0xF0F0F0 averages 240
  // and turns white, the ink 0 turns black.
  const bool trueColour = visual->c_class == TrueColor || visual->c_class == DirectColor;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = picture[static_cast<size_t>(y) * width + x];
      const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
      unsigned long pixel = 0;
      if (trueColour) {
        pixel = ToMask(r, visual->red_mask) | ToMask(g, visual->green_mask) | ToMask(b, visual->blue_mask);
      } else {
        pixel = (r + g + b) / 3 >= 128 ? WhitePixel(display, screen) : BlackPixel(display, screen);
      }
      XPutPixel(image, x, y, pixel);
    }
  }
  return image;
}

void SetTitles(Display* display, Window window, std::u16string_view title) {
  const std::string utf8 = ToUtf8(title);
  XStoreName(display, window, utf8.c_str());
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
    // Format 8 counts bytes, so the length is that of the UTF-8 text without its terminator.
    XChangeProperty(display, window, XInternAtom(display, name, False), utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
  }
  XClassHint classHint{const_cast<char*>("tesvi"), const_cast<char*>("Ruvo")};
  XSetClassHint(display, window, &classHint);
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  // Xlib reads format 32 data as an array of longs, even where a long has 64 bits; an Atom is that
  // wide, so its address can be passed directly.
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
}

// A box of one size, centred on the screen.
void FixSize(Display* display, Window window, int x, int y, int width, int height) {
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  hints->flags = PPosition | PMinSize | PMaxSize;
  hints->x = x;
  hints->y = y;
  // Equal minimum and maximum sizes ask the window manager not to offer resizing; the picture is
  // made once, for this size alone.
  hints->min_width = hints->max_width = width;
  hints->min_height = hints->max_height = height;
  XSetWMNormalHints(display, window, hints);
  XFree(hints);
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A busy X server may turn a connection away for a moment: a few more tries before the box
// gives up (standard error has the text in any case).
Display* OpenDisplay() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    // Without DISPLAY no later try can succeed, so the waits, up to 100 ms in all, are skipped.
    if (std::getenv("DISPLAY") == nullptr) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

// The box takes the keyboard, as a modal box does. A window manager may have unmapped it
// again in the meantime; the refusal is then no reason to end the game (Xlib's default
// handler would), so it is waited for and dropped here.
void TakeFocus(Display* display, Window window) {
  const auto previous = XSetErrorHandler(&IgnoreXError);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  // The focus request is only queued, and its error would arrive later. XSync waits for the server
  // to handle it while the ignoring handler is still set; False keeps the waiting events for the
  // main loop.
  XSync(display, False);
  XSetErrorHandler(previous);
}

// The right and bottom edges lie outside: left 10 and right 90 cover x from 10 to 89.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool IsDismissKey(XKeyEvent& key) {
  // Index 0 is the key's unshifted symbol, so Shift with Enter dismisses the box too.
  const KeySym symbol = XLookupKeysym(&key, 0);
  return symbol == XK_Return || symbol == XK_KP_Enter || symbol == XK_space || symbol == XK_Escape;
}

}  // namespace

bool ShowDrawnMessageBox(std::u16string_view text, std::u16string_view title) {
  int faceIndex = 0;
  const std::string faceFile = font::GameFaceFile(faceIndex);
  std::unique_ptr<font::Font> face =
      font::Font::OpenFile(faceFile, faceIndex, kMessageBoxFontHeight, 0, font::Quality::kAntialiased);
  if (!face) return false;
  std::unique_ptr<Display, DisplayCloser> connection(OpenDisplay());
  if (!connection) return false;
  Display* display = connection.get();

  const MessageBoxLayout layout = LayOutMessageBox(*face, text);
  const std::unique_ptr<XImage, ImageDestroyer> image(
      MakeImage(display, DrawMessageBox(*face, layout), layout.width, layout.height));
  if (!image) return false;

  const int screen = DefaultScreen(display);
  // A box larger than the screen starts at 0, so its top left corner stays visible. A 400 pixel
  // box on a 1920 pixel screen starts at 760.
  const int x = std::max(0, (DisplayWidth(display, screen) - layout.width) / 2);
  const int y = std::max(0, (DisplayHeight(display, screen) - layout.height) / 2);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y,
                                            static_cast<unsigned>(layout.width),
                                            static_cast<unsigned>(layout.height), 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  // Selected before the window is mapped, or the first MapNotify and Expose could be missed,
  // leaving the box without focus and picture.
  XSelectInput(display, window,
               ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  SetTitles(display, window, title);
  FixSize(display, window, x, y, layout.width, layout.height);
  // With this protocol the close button sends a ClientMessage. Otherwise a window manager may cut
  // the connection, on which Xlib by default ends the process.
  Atom closeRequest = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &closeRequest, 1);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XMapRaised(display, window);

  bool pressedOnOk = false;
  bool open = true;
  while (open) {
    // The box waits for its events and for an ending signal of the game, which closes it.
    if (XPending(display) == 0) {
      // Checked once the queue is empty. XPending has also flushed the queued requests and read
      // what had arrived, so the poll below cannot sleep on events Xlib already holds.
      if (EndSignalReceived()) break;
      pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {EndSignalFd(), POLLIN, 0}};
      ::poll(waits, 2, -1);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapNotify:
        TakeFocus(display, window);
        break;
      case Expose:
        // The count tells how many Expose events still follow; only the last of a run redraws, and
        // it redraws the whole picture.
        if (event.xexpose.count == 0) {
          XPutImage(display, window, gc, image.get(), 0, 0, 0, 0, static_cast<unsigned>(layout.width),
                    static_cast<unsigned>(layout.height));
        }
        break;
      case KeyPress:
        if (IsDismissKey(event.xkey)) open = false;
        break;
      case ButtonPress:
        // A click needs press and release both on OK. Pressing there and letting go elsewhere
        // leaves the box open.
        pressedOnOk = event.xbutton.button == Button1 && Inside(layout.okButton, event.xbutton.x, event.xbutton.y);
        break;
      case ButtonRelease:
        if (pressedOnOk && event.xbutton.button == Button1 &&
            Inside(layout.okButton, event.xbutton.x, event.xbutton.y)) {
          open = false;
        }
        pressedOnOk = false;
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == closeRequest) open = false;
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == window) {
          // The window is already gone, so this path skips XDestroyWindow, whose BadWindow error
          // would reach Xlib's default handler and end the game.
          XFreeGC(display, gc);
          return true;
        }
        break;
      default:
        break;
    }
  }
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XSync(display, False);
  // True means the box was put up, not how it ended: an ending signal leads here as well.
  return true;
}

}  // namespace platform
