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
    PlacePicture();
    CollectRuns(vertices.first(spriteCount * kVerticesPerSprite), sprites.first(spriteCount));
    if (!runs_.empty()) {
      // Only the bytes this frame draws from, as a new store of that size: the driver
      // never waits for the previous frame's draws, and no 2 MB store is made a frame.
      glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(usedVertices_ * sizeof(Vertex)), vertices.data(),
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
  // Sprites drawn together that share texture, blend state and (where it counts) blend
  // factor: one multi-draw.
  struct Run {
    size_t first = 0;
    size_t count = 0;
    int textureSlot = 0;
    int state = 0;
    BlendFactor factor{};
    PixelSpan span{};  // every pixel centre its sprites may cover
  };
  // How many runs back a sprite may join a run of its own texture and blend.
  static constexpr size_t kRunsLookedBack = 16;
  // Where the 1280 x 720 picture lies in the window: the largest 16:9 rectangle, centred
  // (GL window coordinates, origin bottom left).
  struct Picture {
    int left = 0, bottom = 0, width = 0, height = 0;
  };

  // Leaves out the sprites that cannot change a pixel (an empty slot, a zero fade, a quad
  // off the screen), and draws a sprite with an earlier run of its texture and blend when
  // it shares no pixel with anything drawn since that run: the picture stays the same,
  // with fewer state changes (text of two glyph pages on one line, windows apart).
  void CollectRuns(std::span<const Vertex> vertices, std::span<const SpriteDraw> sprites) {
    runs_.clear();
    for (size_t i = 0; i < sprites.size(); ++i) {
      const SpriteDraw& sprite = sprites[i];
      const std::span<const Vertex, kVerticesPerSprite> quad(&vertices[i * kVerticesPerSprite], kVerticesPerSprite);
      if (!HasTexture(sprite.textureSlot) || BlendKeepsDestination(sprite)) continue;
      const PixelSpan span = CentresCovered(quad, picture_.width, picture_.height);
      if (span.empty()) continue;
      const int state = std::clamp(sprite.blendState, 0, kBlendStateCount - 1);
      const bool usesFactor = kBlendFuncs[state].usesFactor;
      Run* target = nullptr;
      for (size_t back = 0; back < std::min(runs_.size(), kRunsLookedBack); ++back) {
        Run& run = runs_[runs_.size() - 1 - back];
        if (run.textureSlot == sprite.textureSlot && run.state == state &&
            (!usesFactor || run.factor == sprite.factor)) {
          target = &run;
          break;
        }
        if (run.span.Meets(span)) break;
      }
      if (target == nullptr) {
        if (runs_.size() == runSprites_.size()) runSprites_.emplace_back();
        runs_.push_back({0, 0, sprite.textureSlot, state, sprite.factor, span});
        target = &runs_.back();
        runSprites_[runs_.size() - 1].clear();
      }
      target->span.Add(span);
      runSprites_[static_cast<size_t>(target - runs_.data())].push_back(static_cast<GLint>(i * kVerticesPerSprite));
    }
    // The runs' sprites one after the other, for the multi-draws.
    drawFirsts_.clear();
    usedVertices_ = 0;
    for (size_t k = 0; k < runs_.size(); ++k) {
      runs_[k].first = drawFirsts_.size();
      runs_[k].count = runSprites_[k].size();
      drawFirsts_.insert(drawFirsts_.end(), runSprites_[k].begin(), runSprites_[k].end());
      usedVertices_ = std::max(usedVertices_, static_cast<size_t>(runSprites_[k].back()) + kVerticesPerSprite);
    }
  }

  // The picture goes straight into the window, in its largest 16:9 rectangle.
  void PlacePicture() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Picture& picture = picture_;
    picture.width = drawableWidth_;
    picture.height = drawableWidth_ * 9 / 16;
    if (picture.height > drawableHeight_) {
      picture.height = drawableHeight_;
      picture.width = drawableHeight_ * 16 / 9;
    }
    picture.left = (drawableWidth_ - picture.width) / 2;
    picture.bottom = (drawableHeight_ - picture.height) / 2;
  }

  // The runs collected last, in the picture placed for them: one clear (the bars
  // included), then the runs in the picture's viewport.
  void DrawRuns() {
    const Picture& picture = picture_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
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
  int drawableWidth_ = 0, drawableHeight_ = 0;
  bool presentedSinceDraw_ = false;
  std::vector<std::vector<GLint>> runSprites_;  // the first vertex of each sprite of run k
  std::vector<GLint> drawFirsts_;  // the first vertex of each sprite drawn, run after run
  size_t usedVertices_ = 0;        // vertices up to the last one drawn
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
