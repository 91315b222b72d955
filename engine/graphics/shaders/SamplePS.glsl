#version 330 core
// Texture sample times vertex colour. Colour-keyed texels (alpha 0) never draw.
in vec4 vertexColor;
in vec2 texel;
out vec4 fragColor;
uniform sampler2D spriteTexture;
void main() {
  vec4 sampled = texture(spriteTexture, texel);
  if (sampled.a == 0.0) discard;
  fragColor = sampled * vertexColor;
}
