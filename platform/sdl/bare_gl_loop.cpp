#define GL_GLEXT_PROTOTYPES 1
#include "platform/gpu/bare_gl_loop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <vector>

#include "platform/sdl/sdl_window.h"

namespace platform::gpu {

namespace {

constexpr int kMaxQuads = 14970;

GLuint Compile(GLenum kind, const std::string& text) {
  GLuint shader = glCreateShader(kind);
  const GLchar* source = text.c_str();
  const auto length = static_cast<GLint>(text.size());
  glShaderSource(shader, 1, &source, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

class SdlBareGlLoop final : public BareGlLoop {
 public:
  ~SdlBareGlLoop() override {
    if (context_ != nullptr) {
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
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, shaders.vertexShader);
    const GLuint pixelShader = Compile(GL_FRAGMENT_SHADER, shaders.pixelShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader);
    glAttachShader(program_, pixelShader);
    glBindAttribLocation(program_, 0, "POSITION");
    glBindAttribLocation(program_, 1, "COLOR");
    glBindAttribLocation(program_, 2, "TEXCOORD");
    glLinkProgram(program_);
    glDeleteShader(vertexShader);
    glDeleteShader(pixelShader);
    glUseProgram(program_);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(28));

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB5_A1, 512, 512, 0, GL_BGRA,
                 GL_UNSIGNED_SHORT_1_5_5_5_REV, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);

    firsts_.resize(kMaxQuads);
    counts_.assign(kMaxQuads, 4);
    for (int i = 0; i < kMaxQuads; ++i) firsts_[i] = 4 * i;
    SDL_GL_MakeCurrent(previousWindow, previousContext);
    return true;
  }

  void Frames(std::span<const Vertex> vertices, int frames) override {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    if (previousContext != context_) SDL_GL_MakeCurrent(window_, context_);
    const auto quads = static_cast<GLsizei>(std::min<size_t>(vertices.size() / 4, kMaxQuads));
    for (int frame = 0; frame < frames; ++frame) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      if (quads > 0) {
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
  if (!loop->Create(shaders, texels, error)) return nullptr;
  return loop;
}

}  // namespace platform::gpu
