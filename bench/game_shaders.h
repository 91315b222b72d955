// The game's two shader programs as its folder holds them, for the benchmarks that draw
// with OpenGL outside the game's device.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

inline void ReadGameShaders(std::string& vertexShader, std::string& pixelShader) {
  for (auto [name, text] : {std::pair{"SampleVS.cso", &vertexShader}, std::pair{"SamplePS.cso", &pixelShader}}) {
    std::ifstream file(std::filesystem::path(TESVI_GAME_DIR) / name, std::ios::binary);
    *text = std::string(std::istreambuf_iterator<char>(file), {});
  }
}
