// Writes the sample data directory: tesvi_datamaker <data directory> <VL Gothic font file>.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/path.h"
#include "tools/datamaker/data_set.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tesvi_datamaker <data directory> <VL-Gothic-Regular.ttf>\n");
    return 2;
  }
  std::vector<uint8_t> font;
  if (!platform::ReadFileBytes(platform::FromUtf8(argv[2]), 64u << 20, font) || font.empty()) {
    std::fprintf(stderr, "cannot read the font file %s (install fonts-vlgothic)\n", argv[2]);
    return 1;
  }
  try {
    const datamaker::DataSet files = datamaker::BuildDataSet(font);
    if (!datamaker::WriteDataSet(files, argv[1])) return 1;
    std::printf("tesvi_datamaker: %zu files in %s\n", files.size(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tesvi_datamaker: %s\n", e.what());
    return 1;
  }
  return 0;
}
