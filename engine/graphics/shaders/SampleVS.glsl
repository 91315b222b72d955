#version 330 core
// Sprite vertices arrive in clip space; colour and texel coordinates pass through.
in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vertexColor;
out vec2 texel;
void main() {
  gl_Position = vec4(POSITION, 1.0);
  vertexColor = COLOR;
  texel = TEXCOORD;
}
