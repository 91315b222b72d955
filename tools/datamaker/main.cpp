// Writes the sample data directory: tesvi_datamaker <data directory> <VL Gothic font file>.
#include <cstdio>
#include <string>

#include "tools/datamaker/data_set.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tesvi_datamaker <data directory> <VL-Gothic-Regular.ttf>\n");
    return 2;
  }
  try {
    const datamaker::DataSet files = datamaker::BuildDataSet(argv[2]);
    if (!datamaker::WriteDataSet(files, argv[1])) return 1;
    std::printf("tesvi_datamaker: %zu files in %s\n", files.size(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tesvi_datamaker: %s\n", e.what());
    return 1;
  }
  return 0;
}
