#define GL_GLEXT_PROTOTYPES 1
#include "platform/sdl/bare_gl_quads.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_window.h"

namespace platform::gpu {

namespace {

GLuint Compile(GLenum kind, const std::string& text) {
  GLuint shader = glCreateShader(kind);
  const GLchar* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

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

  bool Create(const std::string& vertexShader, const std::string& pixelShader, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video driver: ") + SDL_GetError();
        return false;
      }
    }
    PrepareGlAttributes();
    window_ = SDL_CreateWindow("bare", 0, 0, kTargetWidth, kTargetHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      error = std::string("no hidden GL window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
    program_ = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexShader);
    const GLuint pixel = Compile(GL_FRAGMENT_SHADER, pixelShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, pixel);
    glBindAttribLocation(program_, 0, "POSITION");
    glBindAttribLocation(program_, 1, "COLOR");
    glBindAttribLocation(program_, 2, "TEXCOORD");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
      error = "the shaders do not link";
      return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "spriteTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei kStride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(28));
    glGenTextures(1, &texture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    if (glGetError() != GL_NO_ERROR) {
      error = "GL set-up failed";
      return false;
    }
    return true;
  }

  void SetTexture(int width, int height, std::span<const uint16_t> texels) override {
    SDL_GL_MakeCurrent(window_, context_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB5_A1, width, height, 0, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }

  void DrawAndPresent(std::span<const Vertex> vertices) override {
    SDL_GL_MakeCurrent(window_, context_);
    glViewport(0, 0, kTargetWidth, kTargetHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    const GLsizei quads = static_cast<GLsizei>(vertices.size() / kVerticesPerSprite);
    if (static_cast<GLsizei>(firsts_.size()) < quads) {
      firsts_.resize(static_cast<size_t>(quads));
      counts_.assign(static_cast<size_t>(quads), kVerticesPerSprite);
      for (GLsizei i = 0; i < quads; ++i) firsts_[static_cast<size_t>(i)] = i * kVerticesPerSprite;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glMultiDrawArrays(GL_TRIANGLE_STRIP, firsts_.data(), counts_.data(), quads);
    SDL_GL_SwapWindow(window_);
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
                                                 std::string& error) {
  auto quads = std::make_unique<BareGlQuadsImpl>();
  if (!quads->Create(vertexShader, pixelShader, error)) return nullptr;
  return quads;
}

}  // namespace platform::gpu
