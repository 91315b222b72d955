// A "dir.txt" of any content: at most 80 code units of path are taken, the data folder is
// made from them without running past its buffer, and the file written back at exit reads
// again as the same path.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/system.h"
#include "fuzz_file.h"
#include "world/load_file.h"
#include "world/settings/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string input = WriteFuzzFile("dir.txt", data, size);
  const std::u16string written = FuzzFilePath("dir.txt.written");
  auto system = std::make_unique<System>();
  if (!CLoadFile(system.get(), nullptr).ReadDirTxt(input)) __builtin_trap();
  const std::u16string text(BufferText(system->dirTxtWork));
  if (text.size() > kDirTxtReadUnits || text != BufferText(system->dirTxtSetting)) __builtin_trap();
  SetBufferText(system->exeDir, u"/games/tesvi/");
  system->dataDirRelative = 1;
  ComposeDataDir(*system);
  if (BufferText(system->dataDir) != u"/games/tesvi/" + text) __builtin_trap();

  if (!CLoadFile(system.get(), nullptr).WriteDirTxt(written)) __builtin_trap();
  auto again = std::make_unique<System>();
  if (!CLoadFile(again.get(), nullptr).ReadDirTxt(written)) __builtin_trap();
  if (BufferText(again->dirTxtWork) != text) __builtin_trap();
  return 0;
}
