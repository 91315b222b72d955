/*
 * Draws batches of textured quads in a window and OpenGL context of its own, with little work
 * around the GL calls. Create builds the program, buffer, texture and draw tables once; Frames
 * then uploads the vertices, draws and swaps for each frame. Frames relies on the vertex array,
 * buffer binding and blend state that Create left in the context. Both hand back the context that
 * was current before once their GL work is done.
 */
#include "platform/gpu/bare_gl_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include <vector>

#include "platform/sdl/gl_sprite_program.h"
#include "platform/sdl/sdl_window.h"

namespace platform::gpu {

namespace {

// Sizes the vertex buffer and both draw tables, and caps the quads in Frames; these must agree.
constexpr int kMaxQuads = 14970;

class SdlBareGlLoop final : public BareGlLoop {
 public:
  ~SdlBareGlLoop() override {
    if (context_ != nullptr) {
      // GL deletes objects in the current context, so this one is made current first. Names still
      // 0 after a failed Create are ignored by GL.
      SDL_GL_MakeCurrent(window_, context_);
      glDeleteTextures(1, &texture_);
      glDeleteBuffers(1, &buffer_);
      glDeleteVertexArrays(1, &vertexArray_);
      glDeleteProgram(program_);
      SDL_GL_MakeCurrent(nullptr, nullptr);
      SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  bool Create(const DeviceDesc& shaders, std::span<const uint16_t> texels, std::string& error) {
    if (texels.size() < 512u * 512u) {
      error = "the texture needs 512 x 512 texels";
      return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      return false;
    }
    // Must come before the window is made, because SDL applies GL attributes at window creation.
    PrepareGlAttributes();
    // Beside the game's window, not over it: a covered window's swap copies less.
    int x = 0, y = 0;
    if (SDL_Window* main = MainSdlWindow(); main != nullptr) {
      int width = 0, height = 0;
      SDL_GetWindowPosition(main, &x, &y);
      SDL_GetWindowSize(main, &width, &height);
      x += width;
    }
    window_ = SDL_CreateWindow("bare loop", x, y, kTargetWidth, kTargetHeight, SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
      error = std::string("no window: ") + SDL_GetError();
      return false;
    }
    // Read before the new context is created, since SDL makes a new context current at once.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Swaps do not wait for the display's refresh. The setting belongs to the current context, so
    // it follows MakeCurrent.
    SDL_GL_SetSwapInterval(0);
    program_ = LinkSpriteProgram(shaders, error);
    if (program_ == 0) {
      SDL_GL_MakeCurrent(previousWindow, previousContext);
      return false;
    }

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    SetSpriteVertexLayout();
    texture_ = MakeSpriteTexture(512, 512, texels.data());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Colour is mixed by source alpha, but the target's alpha is replaced: a source alpha of 0.25
    // is stored as 0.25 whatever was there.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);

    firsts_.resize(kMaxQuads);
    counts_.assign(kMaxQuads, 4);
    // Each quad is a separate strip of four vertices, so quad 2 starts at vertex 8 and no
    // triangles join neighbours.
    for (int i = 0; i < kMaxQuads; ++i) firsts_[i] = 4 * i;
    SDL_GL_MakeCurrent(previousWindow, previousContext);
    return true;
  }

  void Frames(std::span<const Vertex> vertices, int frames) override {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    if (previousContext != context_) SDL_GL_MakeCurrent(window_, context_);
    // An incomplete last quad is dropped: 10 vertices draw 2 quads. Quads beyond kMaxQuads are
    // left out.
    const auto quads = static_cast<GLsizei>(std::min<size_t>(vertices.size() / 4, kMaxQuads));
    for (int frame = 0; frame < frames; ++frame) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      if (quads > 0) {
        // Asking for new storage each frame lets the driver keep the old data for a draw still in
        // progress instead of waiting for it.
        glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads) * 4 * sizeof(Vertex),
                        vertices.data());
        glMultiDrawArrays(GL_TRIANGLE_STRIP, firsts_.data(), counts_.data(), quads);
      }
      SDL_GL_SwapWindow(window_);
    }
    if (previousContext != context_) SDL_GL_MakeCurrent(previousWindow, previousContext);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint program_ = 0, vertexArray_ = 0, buffer_ = 0, texture_ = 0;
  std::vector<GLint> firsts_;
  std::vector<GLsizei> counts_;
};

}  // namespace

std::unique_ptr<BareGlLoop> CreateBareGlLoop(const DeviceDesc& shaders,
                                             std::span<const uint16_t> texels,
                                             std::string& error) {
  auto loop = std::make_unique<SdlBareGlLoop>();
  // On failure the loop is destroyed here, and its destructor frees whatever had been made.
  if (!loop->Create(shaders, texels, error)) return nullptr;
  return loop;
}

}  // namespace platform::gpu
