// The box the game draws itself, on a real X server (run under Xvfb): its Japanese text is
// the game font's glyphs, pixel for pixel; its title is UTF-8; Enter, Space, Esc, a click
// on OK and the close button each dismiss it. The desktop's dialog program is preferred
// when it works, and the drawn box takes over when it does not.
// gtest goes before Xlib, whose macros (None, Bool) would break gtest's names.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/font/font.h"
#include "platform/path.h"
#include "platform/sdl/message_box.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Runs the blocking message box on a second thread while the test thread, over its own X
// connection, finds the window by its title, reads its pixels and sends it key, mouse and close
// events. ShowAndDismiss ties these steps together and reports whether the box returned in time.
// PATH points to an empty directory, so no dialog program is found there; the derived fixture
// writes scripts into that same directory to stand for zenity or kdialog and reads back the
// arguments they were given.
constexpr char16_t kSentence[] = u"セーブデータが壊れています";

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

class MessageBoxE2eTest : public ::testing::Test {
 protected:
  // Without DISPLAY the loop does not run and the test is skipped at once; with it, ten tries 50
  // ms apart give the server about half a second.
  void SetUp() override {
    // Xvfb turns a connection away now and then: a few tries.
    for (int attempt = 0; attempt < 10 && !display_ && std::getenv("DISPLAY") != nullptr; ++attempt) {
      display_.reset(XOpenDisplay(nullptr));
      if (!display_) std::this_thread::sleep_for(50ms);
    }
    if (!display_) GTEST_SKIP() << "no X display: run under xvfb-run (scripts/test.sh does)";
    int faceIndex = 0;
    font_ = platform::font::Font::OpenFile(platform::font::GameFaceFile(faceIndex), faceIndex,
                                           platform::kMessageBoxFontHeight, 0,
                                           platform::font::Quality::kAntialiased);
    ASSERT_TRUE(font_) << "no font for the box";
    // No desktop dialog program: these tests are about the drawn box.
    savedPath_ = std::getenv("PATH");
    // PATH belongs to the whole process, so the box's thread sees the change too. The old value is
    // copied beforehand because setenv may invalidate what getenv returned.
    setenv("PATH", emptyBin_.path().c_str(), 1);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, which has not saved anything yet; the empty string
    // then leaves PATH alone.
    if (!savedPath_.empty()) setenv("PATH", savedPath_.c_str(), 1);
  }

  // The UTF-8 _NET_WM_NAME of a window, empty when it has none.
  std::string NetWmName(Window window) {
    Display* d = display_.get();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length is in 32-bit units, so up to 1024 bytes of title are read. A property of another
    // type yields no items, and the name stays empty.
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
      if (format == 8) name.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    return name;
  }

  // The viewable top-level window titled `title`, waiting up to 10 s for it.
  Window WaitForBox(const std::string& title) {
    // Only direct children of the root are looked at, which relies on no window manager putting
    // the box inside a frame. The wait is 200 tries of 50 ms; 0 means that no box came.
    Display* d = display_.get();
    for (int attempt = 0; attempt < 200; ++attempt) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      Window found = 0;
      if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
          XWindowAttributes attributes;
          // A window can carry its title before it is mapped, and XGetImage needs a viewable one,
          // so both are required.
          if (XGetWindowAttributes(d, children[i], &attributes) != 0 &&
              attributes.map_state == IsViewable && NetWmName(children[i]) == title) {
            found = children[i];
          }
        }
        if (children != nullptr) XFree(children);
      }
      if (found != 0) return found;
      std::this_thread::sleep_for(50ms);
    }
    return 0;
  }

  // The box's picture as the screen shows it, 0xRRGGBB.
  std::vector<uint32_t> Screenshot(Window window, int width, int height) {
    // Pixels are stored row by row from the top, so (x, y) is at y * width + x. The result is
    // empty when the server gives no image.
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display_.get(), window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        // Moves the channel down to bit 0 and scales its top value to 255. With a 5-bit mask
        // 0xF800 the shift is 11 and the top 31, so 16 becomes 16 * 255 / 31 = 131; an 8-bit
        // channel is unchanged. The mask must not be zero.
        const auto channel = [&](unsigned long mask) {
          const int shift = __builtin_ctzl(mask);
          return static_cast<uint32_t>(((p & mask) >> shift) * 255 / (mask >> shift));
        };
        pixels.push_back(channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
                         channel(image->blue_mask));
      }
    }
    XDestroyImage(image);
    return pixels;
  }

  // The event goes straight to the window, so the box needs no keyboard focus. X events carry
  // keycodes, hence the translation from the symbol. The flush matters because Xlib otherwise
  // keeps the request in its buffer.
  void SendKey(Window window, KeySym symbol) {
    Display* d = display_.get();
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.display = d;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(d);
    event.xkey.keycode = XKeysymToKeycode(d, symbol);
    event.xkey.same_screen = True;
    XSendEvent(d, window, True, KeyPressMask, &event);
    XFlush(d);
  }

  // Sends the press and then the release at the same point, in window coordinates. Each goes out
  // under its own mask, since the server delivers it to clients that selected that kind of event.
  void SendClick(Window window, int x, int y) {
    Display* d = display_.get();
    for (const int type : {ButtonPress, ButtonRelease}) {
      XEvent event{};
      event.xbutton.type = type;
      event.xbutton.display = d;
      event.xbutton.window = window;
      event.xbutton.root = DefaultRootWindow(d);
      event.xbutton.button = Button1;
      event.xbutton.x = x;
      event.xbutton.y = y;
      event.xbutton.same_screen = True;
      XSendEvent(d, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    XFlush(d);
  }

  // Sends the WM_DELETE_WINDOW message a window manager sends for its close button. With an empty
  // event mask it goes to the client that created the window, whatever events that client
  // selected.
  void SendClose(Window window) {
    Display* d = display_.get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    XSendEvent(d, window, False, NoEventMask, &event);
    XFlush(d);
  }

  // Shows a box on its own thread; true when `dismiss` made it return within 5 s.
  bool ShowAndDismiss(std::u16string_view text, std::u16string_view title,
                      const std::function<void(Window)>& dismiss) {
    // The lambda may hold text and title by reference because no path leaves this function before
    // the call has returned.
    auto shown = std::async(std::launch::async, [&] { return platform::ShowDrawnMessageBox(text, title); });
    const Window box = WaitForBox(platform::ToUtf8(title));
    EXPECT_NE(box, 0u) << "no box titled " << platform::ToUtf8(title);
    if (box == 0) return shown.get();
    dismiss(box);
    if (shown.wait_for(5s) != std::future_status::ready) {
      XDestroyWindow(display_.get(), box);  // let the box's thread end
      XFlush(display_.get());
      shown.wait();
      return false;
    }
    return shown.get();
  }

  std::unique_ptr<Display, DisplayCloser> display_;
  std::unique_ptr<platform::font::Font> font_;
  // Stays empty for the drawn box's tests; DesktopDialogTest puts its scripts and their recorded
  // arguments here.
  tesvi_test::TempDir emptyBin_;
  std::string savedPath_;
};

TEST_F(MessageBoxE2eTest, JapaneseTextIsTheGameFontsGlyphsAndEnterDismissesTheBox) {
  // The same layout function gives the expected window size, text position and baseline. The
  // comparison below walks one line only, so the sentence must not wrap.
  const platform::MessageBoxLayout layout = platform::LayOutMessageBox(*font_, kSentence);
  ASSERT_EQ(layout.lines.size(), 1u);
  std::vector<uint32_t> shot;
  const bool done = ShowAndDismiss(kSentence, u"Message", [&](Window box) {
    // The picture may take a moment to arrive: wait until the text area is not blank.
    for (int attempt = 0; attempt < 100; ++attempt) {
      // Up to 100 shots, 50 ms apart, until one pixel differs from the background. The last shot
      // is kept either way, and the key is sent only afterwards because Enter takes the window
      // away.
      shot = Screenshot(box, layout.width, layout.height);
      if (!shot.empty() && std::count(shot.begin(), shot.end(), platform::kMessageBoxBackground) <
                               static_cast<long>(shot.size())) {
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    SendKey(box, XK_Return);
  });
  EXPECT_TRUE(done) << "Enter did not dismiss the box";
  // Guards the indexing below, as a failed screenshot is empty.
  ASSERT_EQ(shot.size(), static_cast<size_t>(layout.width) * layout.height);

  // The sentence as FreeType draws it: grey coverage over the box's background.
  const platform::MessageBoxLine& line = layout.lines[0];
  int pen = line.x;
  int inkPixels = 0, wrongPixels = 0;
  for (const char32_t c : line.text) {
    platform::font::GlyphImage glyph;
    ASSERT_TRUE(font_->Render(c, glyph)) << "the font lacks U+" << std::hex << static_cast<int>(c);
    for (int gy = 0; gy < glyph.rows; ++gy) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        const int coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx];
        if (coverage == 0) continue;
        // The glyph's top is its height above the baseline while y grows downwards: with baseline
        // 40 and top 18, row 0 lands on y 22.
        const int x = pen + glyph.left + gx, y = line.baseline - glyph.top + gy;
        const int background = platform::kMessageBoxBackground & 0xFF;
        // Black text over a grey background: full coverage gives 0. With a background byte of 240,
        // coverage 128 gives 240 - 120 = 120.
        const int want = background - background * coverage / 255;
        const uint32_t got = shot[static_cast<size_t>(y) * layout.width + x];
        for (const int shift : {16, 8, 0}) {
          // A difference of up to 2 allows for rounding in the blending. The break counts a pixel
          // once even when several channels are off.
          if (std::abs(static_cast<int>((got >> shift) & 0xFF) - want) > 2) {
            ++wrongPixels;
            break;
          }
        }
        ++inkPixels;
      }
    }
    pen += glyph.advance;
  }
  // Without this floor, glyphs that came out blank would pass with no wrong pixels.
  EXPECT_GT(inkPixels, 500);
  EXPECT_EQ(wrongPixels, 0) << "of " << inkPixels << " glyph pixels";
  // Nothing but background between the text and the button.
  const int gapRow = line.baseline + platform::kMessageBoxFontHeight / 2 + 4;
  for (int x = 0; x < layout.width; ++x) {
    EXPECT_EQ(shot[static_cast<size_t>(gapRow) * layout.width + x], platform::kMessageBoxBackground) << x;
  }
}

TEST_F(MessageBoxE2eTest, EveryWayOfDismissingEndsTheBox) {
  // Must be laid out from the same text the boxes below show, or the OK button's centre would be
  // somewhere else.
  const platform::MessageBoxLayout layout = platform::LayOutMessageBox(*font_, u"ファイルが見つかりません");
  const platform::Rect ok = layout.okButton;
  struct Way {
    const char* name;
    std::function<void(Window)> dismiss;
  };
  const Way ways[] = {
      {"Space", [&](Window box) { SendKey(box, XK_space); }},
      {"Esc", [&](Window box) { SendKey(box, XK_Escape); }},
      {"keypad Enter", [&](Window box) { SendKey(box, XK_KP_Enter); }},
      {"click on OK", [&](Window box) { SendClick(box, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2); }},
      {"close button", [&](Window box) { SendClose(box); }},
  };
  // Every way gets a fresh box, and a failure does not stop the ways after it.
  for (const Way& way : ways) {
    EXPECT_TRUE(ShowAndDismiss(u"ファイルが見つかりません", u"Error", way.dismiss)) << way.name;
  }
}

TEST_F(MessageBoxE2eTest, OtherKeysAndClicksBesideOkLeaveTheBoxOpen) {
  const bool done = ShowAndDismiss(u"失敗しました。", u"Message", [&](Window box) {
    SendKey(box, XK_a);
    SendClick(box, 2, 2);
    // Gives the box time to act on the key and the click; a check made at once could pass before
    // they were handled.
    std::this_thread::sleep_for(300ms);
    // The same window id shows that this is still the first box. The Enter that follows proves it
    // still answers.
    EXPECT_EQ(WaitForBox("Message"), box) << "the box went away";
    SendKey(box, XK_Return);
  });
  EXPECT_TRUE(done);
}

// The desktop's dialog program, replaced by a script that records its arguments.
class DesktopDialogTest : public MessageBoxE2eTest {
 protected:
  void WriteDialog(const std::string& name, int exitCode) {
    const std::filesystem::path script = emptyBin_.path() / name;
    // The script writes one argument per line, using shell built-ins since PATH holds no other
    // programs. The temporary stream closes at the end of the statement, so the file is complete
    // before it is run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (emptyBin_.path() / "args").string() << "'\nexit " << exitCode << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  // Gives an empty string when no script has run, which the last test relies on.
  std::string Arguments() {
    std::ifstream in(emptyBin_.path() / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(DesktopDialogTest, ZenityThatWorksShowsTheBoxWithTitleAndPlainText) {
  WriteDialog("zenity", 0);
  // The tags must arrive unchanged, with --no-markup to have them shown as plain text, while the
  // escape character is replaced by a question mark.
  EXPECT_TRUE(platform::ShowDesktopMessageBox(u"<b>壊れています</b>\x1b[2J", u"Error"));
  EXPECT_EQ(Arguments(), "--error\n--title=Error\n--text=<b>壊れています</b>?[2J\n--no-markup\n");
}

TEST_F(DesktopDialogTest, KdialogServesWhenThereIsNoZenity) {
  WriteDialog("kdialog", 0);
  EXPECT_TRUE(platform::ShowDesktopMessageBox(u"失敗しました。", u"Message"));
  EXPECT_EQ(Arguments(), "--title\nMessage\n--msgbox\n失敗しました。\n");
}

TEST_F(DesktopDialogTest, ADialogProgramThatFailsGivesWayToTheDrawnBox) {
  WriteDialog("zenity", 255);
  // Needs its own thread because the call falls back to the drawn box, which blocks until it is
  // dismissed.
  auto shown = std::async(std::launch::async, [] { return platform::ShowDesktopMessageBox(u"失敗", u"Message"); });
  const Window box = WaitForBox("Message");
  ASSERT_NE(box, 0u) << "no drawn box after the failed dialog";
  SendKey(box, XK_Return);
  ASSERT_EQ(shown.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(shown.get());
  EXPECT_NE(Arguments(), "");  // the program was tried first
}

}  // namespace
