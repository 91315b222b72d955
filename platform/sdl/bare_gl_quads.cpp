// Draws textured quads straight through OpenGL in a separate window, hidden unless it is placed
// beside the main one. The static Create builds the window, context and program; SetTexture then
// supplies the image, and DrawAndPresent uploads, draws and swaps. Each of these switches to its
// own context under a CurrentContext guard, so a caller's context comes back on return from
// SetTexture and DrawAndPresent. The macro must precede the GL headers, which declare the newer
// entry points only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/sdl/bare_gl_quads.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/gl_sprite_program.h"
#include "platform/sdl/sdl_window.h"

namespace platform::gpu {

namespace {

// Gives back at the end of a scope the context that was current at its start.
class CurrentContext {
 public:
  CurrentContext() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
  ~CurrentContext() {
    // With no context current at the start, nothing is switched and the one used in the scope
    // stays current.
    if (context_ != nullptr && context_ != SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window_, context_);
  }
  // A copy would switch contexts a second time when it is destroyed.
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

class BareGlQuadsImpl final : public BareGlQuads {
 public:
  ~BareGlQuadsImpl() override {
    if (context_ != nullptr) {
      SDL_GL_MakeCurrent(window_, context_);
      glDeleteTextures(1, &texture_);
      glDeleteBuffers(1, &buffer_);
      glDeleteVertexArrays(1, &vertexArray_);
      glDeleteProgram(program_);
      SDL_GL_MakeCurrent(window_, nullptr);
      SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  bool Create(const std::string& vertexShader, const std::string& pixelShader, std::string& error,
              bool besideMainWindow) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      // SDL reads the hint when video starts, so it is set before that. A driver named in the
      // environment is left to apply, and video that is already running is used as it is.
      if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video driver: ") + SDL_GetError();
        return false;
      }
    }
    PrepareGlAttributes();
    int x = 0, y = 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // Without a main window the request to sit beside it is ignored and the window stays hidden at
    // 0, 0. With one at x = 100 and 1280 wide, this window opens at x = 1380.
    if (SDL_Window* main = MainSdlWindow(); besideMainWindow && main != nullptr) {
      int width = 0, height = 0;
      SDL_GetWindowPosition(main, &x, &y);
      SDL_GetWindowSize(main, &width, &height);
      x += width;
      flags = SDL_WINDOW_OPENGL;
    }
    // Taken before the new context exists, because creating it makes it current. As a scoped
    // object it also covers the early error returns.
    const CurrentContext previous;
    window_ = SDL_CreateWindow("bare", x, y, kTargetWidth, kTargetHeight, flags);
    if (window_ == nullptr) {
      error = std::string("no GL window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
    DeviceDesc shaders;
    shaders.vertexShader = vertexShader;
    shaders.pixelShader = pixelShader;
    program_ = LinkSpriteProgram(shaders, error);
    if (program_ == 0) return false;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    SetSpriteVertexLayout();
    // Only reserves a name; there is no image to sample until SetTexture has run.
    glGenTextures(1, &texture_);
    glEnable(GL_BLEND);
    // Alpha uses the same factors as colour: a source alpha of 0.5 over a cleared 0 stores 0.25.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // GL keeps an error until it is read, so one check covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
      error = "GL set-up failed";
      return false;
    }
    return true;
  }

  void SetTexture(int width, int height, std::span<const uint16_t> texels) override {
    const CurrentContext previous;
    SDL_GL_MakeCurrent(window_, context_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows of 16-bit texels follow each other without padding. With the default alignment of 4, a
    // row of 3 texels (6 bytes) would be read as 8 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    // The top bit is alpha, then five bits each of red, green and blue: 0xFC00 is opaque red. GL
    // gets only a pointer, so texels must hold width * height values.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB5_A1, width, height, 0, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }

  void DrawAndPresent(std::span<const Vertex> vertices, int frames) override {
    const CurrentContext previous;
    SDL_GL_MakeCurrent(window_, context_);
    const GLsizei quads = static_cast<GLsizei>(vertices.size() / kVerticesPerSprite);
    // The tables only grow. Entry i does not depend on the batch size, so a smaller batch uses the
    // front of them.
    if (static_cast<GLsizei>(firsts_.size()) < quads) {
      firsts_.resize(static_cast<size_t>(quads));
      counts_.assign(static_cast<size_t>(quads), kVerticesPerSprite);
      for (GLsizei i = 0; i < quads; ++i) firsts_[static_cast<size_t>(i)] = i * kVerticesPerSprite;
    }
    for (int frame = 0; frame < frames; ++frame) {
      glViewport(0, 0, kTargetWidth, kTargetHeight);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      glUseProgram(program_);
      glBindVertexArray(vertexArray_);
      glBindBuffer(GL_ARRAY_BUFFER, buffer_);
      // The whole span is uploaded again for every frame, even when the vertices are unchanged;
      // the buffer takes its size from the span, so there is no fixed quad limit.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                   GL_STREAM_DRAW);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture_);
      glMultiDrawArrays(GL_TRIANGLE_STRIP, firsts_.data(), counts_.data(), quads);
      SDL_GL_SwapWindow(window_);
    }
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint program_ = 0, vertexArray_ = 0, buffer_ = 0, texture_ = 0;
  std::vector<GLint> firsts_;
  std::vector<GLsizei> counts_;
};

}  // namespace

std::unique_ptr<BareGlQuads> BareGlQuads::Create(const std::string& vertexShader, const std::string& pixelShader,
                                                 std::string& error, bool besideMainWindow) {
  auto quads = std::make_unique<BareGlQuadsImpl>();
  // The reason is already in error; dropping the object releases the window and any GL objects
  // made so far.
  if (!quads->Create(vertexShader, pixelShader, error, besideMainWindow)) return nullptr;
  return quads;
}

}  // namespace platform::gpu
