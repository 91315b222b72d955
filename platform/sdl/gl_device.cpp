// The OpenGL 3.3 core device. Sprites are drawn straight into the window, in the largest
// 16:9 rectangle of it (black bars around it); Present swaps.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/gpu/gpu.h"
#include "platform/sdl/gl_sprite_program.h"
#include "platform/sdl/sdl_window.h"

namespace platform::gpu {

namespace {

// The batch never holds more sprites than this (the renderer's cap plus its spare slot).
constexpr int kMaxSprites = 14970;
constexpr GLsizeiptr kVertexBufferBytes =
    static_cast<GLsizeiptr>(kMaxSprites) * kVerticesPerSprite * static_cast<GLsizeiptr>(sizeof(Vertex));

struct BlendFuncs {
  GLenum source;
  GLenum destination;
  bool usesFactor;
};
constexpr std::array<BlendFuncs, kBlendStateCount> kBlendFuncs = {{
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false},
    {GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, true},
    {GL_CONSTANT_COLOR, GL_ZERO, true},
    {GL_SRC_ALPHA, GL_DST_COLOR, false},
    {GL_CONSTANT_COLOR, GL_DST_COLOR, true},
    {GL_ONE_MINUS_CONSTANT_COLOR, GL_DST_COLOR, true},
}};

class GlDevice final : public Device {
 public:
  ~GlDevice() override { Destroy(); }

  // Makes the context on window (hardware first, then Mesa's software renderer) and every
  // pipeline object. False with the reason in error.
  bool Create(SDL_Window* window, bool ownsWindow, bool ownsVideo, const DeviceDesc& desc,
              std::string& error) {
    window_ = window;
    ownsWindow_ = ownsWindow;
    ownsVideo_ = ownsVideo;
    PrepareGlAttributes();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      std::string hardwareError = SDL_GetError();
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
      context_ = SDL_GL_CreateContext(window_);
      if (context_ == nullptr) {
        error = "no OpenGL 3.3 context: " + hardwareError + " / " + SDL_GetError();
        return false;
      }
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!CreatePipeline(desc, error)) return false;
    if (ownsWindow_ == false) {
      SDL_SetWindowFullscreen(window_, desc.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      fullScreen_ = desc.fullScreen;
    }
    return true;
  }

  Backend backend() const override { return Backend::kOpenGl; }

  bool CreateTexture(int slot, int width, int height, std::span<const uint16_t> texels) override {
    if (slot < 0 || slot >= kTextureSlots) return false;
    ReleaseTexture(slot);
    if (width <= 0 || height <= 0 ||
        texels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
      return false;
    }
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
      // errors of earlier calls are not this texture's
    }
    GLuint texture = MakeSpriteTexture(width, height, texels.data());
    if (texture == 0 || glGetError() != GL_NO_ERROR) {
      if (texture != 0) glDeleteTextures(1, &texture);
      return false;
    }
    textures_[slot] = texture;
    return true;
  }

  void ReleaseTexture(int slot) override {
    if (slot < 0 || slot >= kTextureSlots || textures_[slot] == 0) return;
    glDeleteTextures(1, &textures_[slot]);
    textures_[slot] = 0;
  }

  bool HasTexture(int slot) const override {
    return slot >= 0 && slot < kTextureSlots && textures_[slot] != 0;
  }

  void DrawFrame(std::span<const Vertex> vertices, std::span<const SpriteDraw> sprites) override {
    size_t spriteCount = std::min(sprites.size(), static_cast<size_t>(kMaxSprites));
    spriteCount = std::min(spriteCount, vertices.size() / kVerticesPerSprite);
    CollectRuns(vertices.first(spriteCount * kVerticesPerSprite), sprites.first(spriteCount));
    if (!runs_.empty()) {
      // Only the bytes this frame draws from, as a new store of that size: the driver
      // never waits for the previous frame's draws, and no 2 MB store is made a frame.
      const size_t usedVertices = static_cast<size_t>(drawFirsts_.back()) + kVerticesPerSprite;
      glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(usedVertices * sizeof(Vertex)), vertices.data(),
                   GL_STREAM_DRAW);
    }
    DrawRuns();
    presentedSinceDraw_ = false;
  }

  bool Present(bool vsync) override {
    int interval = vsync ? 1 : 0;
    if (interval != swapInterval_) {
      SDL_GL_SetSwapInterval(interval);
      swapInterval_ = interval;
    }
    SDL_GL_SwapWindow(window_);
    presentedSinceDraw_ = true;
    return Healthy();
  }

  bool Healthy() override { return glGetError() != GL_CONTEXT_LOST; }

  bool ReadTarget(std::vector<uint32_t>& rgba) override {
    // After a swap the back buffer holds nothing defined: the last frame is drawn again
    // (its vertices are still in the buffer) before it is read.
    if (presentedSinceDraw_) DrawRuns();
    const Picture& picture = picture_;
    if (picture.width <= 0 || picture.height <= 0) return false;
    std::vector<uint32_t> bottomUp(static_cast<size_t>(picture.width) * picture.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(picture.left, picture.bottom, picture.width, picture.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // Back to the 1280 x 720 screen, top row first (point sampled when the window is
    // another size).
    rgba.resize(static_cast<size_t>(kTargetWidth) * kTargetHeight);
    for (int row = 0; row < kTargetHeight; ++row) {
      const int sourceRow = picture.height - 1 - row * picture.height / kTargetHeight;
      const uint32_t* source = &bottomUp[static_cast<size_t>(sourceRow) * picture.width];
      uint32_t* target = &rgba[static_cast<size_t>(row) * kTargetWidth];
      if (picture.width == kTargetWidth) {
        std::memcpy(target, source, sizeof(uint32_t) * kTargetWidth);
        continue;
      }
      for (int x = 0; x < kTargetWidth; ++x) target[x] = source[x * picture.width / kTargetWidth];
    }
    return true;
  }

  void LeaveFullScreen() override {
    if (fullScreen_ && window_ != nullptr) SDL_SetWindowFullscreen(window_, 0);
    fullScreen_ = false;
  }

 private:
  // Sprites in a row that share texture, blend state and (where it counts) blend factor:
  // one multi-draw.
  struct Run {
    size_t first = 0;
    size_t count = 0;
    int textureSlot = 0;
    int state = 0;
    BlendFactor factor{};
  };
  // Where the 1280 x 720 picture lies in the window: the largest 16:9 rectangle, centred
  // (GL window coordinates, origin bottom left).
  struct Picture {
    int left = 0, bottom = 0, width = 0, height = 0;
  };

  // Leaves out the sprites that cannot change a pixel (an empty slot, a zero fade, a quad
  // off the screen), so that their neighbours can share a run.
  void CollectRuns(std::span<const Vertex> vertices, std::span<const SpriteDraw> sprites) {
    runs_.clear();
    drawFirsts_.clear();
    for (size_t i = 0; i < sprites.size(); ++i) {
      const SpriteDraw& sprite = sprites[i];
      const std::span<const Vertex, kVerticesPerSprite> quad(&vertices[i * kVerticesPerSprite], kVerticesPerSprite);
      if (!HasTexture(sprite.textureSlot) || LeavesPixelsUnchanged(quad, sprite)) continue;
      const int state = std::clamp(sprite.blendState, 0, kBlendStateCount - 1);
      const bool usesFactor = kBlendFuncs[state].usesFactor;
      if (!runs_.empty()) {
        Run& last = runs_.back();
        if (last.textureSlot == sprite.textureSlot && last.state == state &&
            (!usesFactor || last.factor == sprite.factor)) {
          ++last.count;
          drawFirsts_.push_back(static_cast<GLint>(i * kVerticesPerSprite));
          continue;
        }
      }
      runs_.push_back({drawFirsts_.size(), 1, sprite.textureSlot, state, sprite.factor});
      drawFirsts_.push_back(static_cast<GLint>(i * kVerticesPerSprite));
    }
  }

  // The picture goes straight into the window: one clear (the bars included), then the
  // runs in a 16:9 viewport.
  void DrawRuns() {
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    Picture& picture = picture_;
    picture.width = drawableWidth;
    picture.height = drawableWidth * 9 / 16;
    if (picture.height > drawableHeight) {
      picture.height = drawableHeight;
      picture.width = drawableHeight * 16 / 9;
    }
    picture.left = (drawableWidth - picture.width) / 2;
    picture.bottom = (drawableHeight - picture.height) / 2;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (runs_.empty() || picture.width <= 0 || picture.height <= 0) return;
    glViewport(picture.left, picture.bottom, picture.width, picture.height);
    // The window stays opaque: sprites blend their colour only.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    int boundState = -1;
    BlendFactor boundFactor{-1, -1, -1, -1};
    GLuint boundTexture = 0;
    for (const Run& run : runs_) {
      if (run.state != boundState) {
        glBlendFuncSeparate(kBlendFuncs[run.state].source, kBlendFuncs[run.state].destination,
                            GL_ONE, GL_ZERO);
        boundState = run.state;
      }
      if (kBlendFuncs[run.state].usesFactor && !(run.factor == boundFactor)) {
        glBlendColor(run.factor.r, run.factor.g, run.factor.b, run.factor.a);
        boundFactor = run.factor;
      }
      if (textures_[run.textureSlot] != boundTexture) {
        boundTexture = textures_[run.textureSlot];
        glBindTexture(GL_TEXTURE_2D, boundTexture);
      }
      glMultiDrawArrays(GL_TRIANGLE_STRIP, drawFirsts_.data() + run.first, counts_.data(),
                        static_cast<GLsizei>(run.count));
    }
  }

  bool CreatePipeline(const DeviceDesc& desc, std::string& error) {
    program_ = LinkSpriteProgram(desc, error);
    if (program_ == 0) return false;

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    SetSpriteVertexLayout();

    runs_.reserve(kMaxSprites);
    drawFirsts_.reserve(kMaxSprites);
    counts_.assign(kMaxSprites, kVerticesPerSprite);

    // No depth buffer and no depth clipping: depth never hides or clips a sprite.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_DEPTH_CLAMP);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    if (glGetError() != GL_NO_ERROR) {
      error = "OpenGL pipeline set-up failed";
      return false;
    }
    return true;
  }

  void Destroy() {
    if (context_ != nullptr) {
      SDL_GL_MakeCurrent(window_, context_);
      for (GLuint& texture : textures_) {
        if (texture != 0) glDeleteTextures(1, &texture);
        texture = 0;
      }
      if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
      if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
      if (program_ != 0) glDeleteProgram(program_);
      SDL_GL_MakeCurrent(window_, nullptr);
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    if (ownsWindow_ && window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The video subsystem an offscreen device started stays up for the process: closing
    // it unloads the GL driver, and tests make and drop many devices.
    ownsVideo_ = false;
  }

  SDL_Window* window_ = nullptr;
  bool ownsWindow_ = false;
  bool ownsVideo_ = false;
  bool fullScreen_ = false;
  SDL_GLContext context_ = nullptr;
  GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0;
  std::array<GLuint, kTextureSlots> textures_{};
  std::vector<Run> runs_;  // the last frame's runs, kept to draw it again for a read-back
  Picture picture_{};
  bool presentedSinceDraw_ = false;
  std::vector<GLint> drawFirsts_;  // the first vertex of each sprite drawn, run after run
  std::vector<GLsizei> counts_;    // four vertices each
  int swapInterval_ = -1;
};

}  // namespace

std::unique_ptr<Device> CreateWindowGlDevice(const DeviceDesc& desc, std::string& error) {
  SDL_Window* window = MainSdlWindow();
  if (window == nullptr) {
    error = "no main window";
    return nullptr;
  }
  auto device = std::make_unique<GlDevice>();
  if (!device->Create(window, false, false, desc, error)) return nullptr;
  return device;
}

std::unique_ptr<Device> CreateOffscreenGlDevice(const DeviceDesc& desc, std::string& error) {
  bool ownsVideo = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // No display needed: SDL's offscreen driver renders through EGL.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Nobody pumps this device's events: SDL's handlers would turn SIGINT and SIGTERM into a
    // quit event that is never read, and the process would go on.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no video driver: ") + SDL_GetError();
      return nullptr;
    }
    ownsVideo = true;
  }
  // Keep the GL library loaded between devices too (SDL unloads it with the last GL window).
  static bool libraryPinned = false;
  if (!libraryPinned) libraryPinned = SDL_GL_LoadLibrary(nullptr) == 0;
  PrepareGlAttributes();
  SDL_Window* window = SDL_CreateWindow("Tesvi", 0, 0, kTargetWidth, kTargetHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    error = std::string("no hidden GL window: ") + SDL_GetError();
    return nullptr;
  }
  auto device = std::make_unique<GlDevice>();
  if (!device->Create(window, true, ownsVideo, desc, error)) return nullptr;
  return device;
}

}  // namespace platform::gpu
