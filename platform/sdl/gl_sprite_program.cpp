/*
 * Builds the GL objects a sprite draw needs and leaves them bound: the linked program is in use,
 * and a new texture stays bound on the active unit. The attribute numbers 0, 1 and 2 tie the
 * program to the vertex layout, so a change to one must be made in the other. Shader failures come
 * back as text in error, while texture failures stay in GL's error flag for the caller to read.
 */
#include "platform/sdl/gl_sprite_program.h"

#include <array>

namespace platform::gpu {

namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* BufferOffset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

bool CompileShader(GLuint shader, const std::string& text, std::string& error) {
  const GLchar* source = text.c_str();
  GLint length = static_cast<GLint>(text.size());
  glShaderSource(shader, 1, &source, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  std::array<char, 1024> log{};
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("shader compile failed: ") + log.data();
  return false;
}

}  // namespace

GLuint LinkSpriteProgram(const DeviceDesc& shaders, std::string& error) {
  GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
  GLuint pixelShader = glCreateShader(GL_FRAGMENT_SHADER);
  // A failed vertex shader skips the second compile, so error keeps the first reason.
  const bool compiled = CompileShader(vertexShader, shaders.vertexShader, error) &&
                        CompileShader(pixelShader, shaders.pixelShader, error);
  GLuint program = 0;
  if (compiled) {
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, pixelShader);
    // The input layout: position at byte 0, colour at 12, texel coordinates at 28.
    glBindAttribLocation(program, 0, "POSITION");
    // Attribute locations take effect only at the next link, so they are bound before it.
    glBindAttribLocation(program, 1, "COLOR");
    glBindAttribLocation(program, 2, "TEXCOORD");
    glLinkProgram(program);
  }
  // A shader still attached is only marked here and goes when the program is deleted.
  glDeleteShader(vertexShader);
  glDeleteShader(pixelShader);
  if (!compiled) return 0;
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    std::array<char, 1024> log{};
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader link failed: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  // glUniform1i writes to the program in use, so this comes first.
  glUseProgram(program);
  GLint samplerLocation = glGetUniformLocation(program, "spriteTexture");
  if (samplerLocation >= 0) glUniform1i(samplerLocation, 0);
  return program;
}

// The vertex array records the buffer bound at each pointer call, so both must be bound
// beforehand.
void SetSpriteVertexLayout() {
  constexpr GLsizei kStride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, BufferOffset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, BufferOffset(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, BufferOffset(28));
}

GLuint MakeSpriteTexture(int width, int height, const uint16_t* texels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed two-byte texels: a width of 3 gives 6 bytes, where GL's default alignment of 4
  // would step 8 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  // Blue sits in the low five bits and alpha in the top one, so 0x8000 is opaque black and 0 is
  // transparent.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB5_A1, width, height, 0, GL_BGRA,
               GL_UNSIGNED_SHORT_1_5_5_5_REV, texels);
  // Point sampling with wrap, one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

}  // namespace platform::gpu
