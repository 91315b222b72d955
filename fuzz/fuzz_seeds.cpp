// Writes small starting inputs for the fuzz targets: fuzz_seeds <folder> makes one
// sub-folder per target.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "world/save/save_layout.h"
#include "world/settings/settings_files.h"

namespace {

using namespace std::string_view_literals;

// Creates the target's folder first, so seeds can be written in any order into a root that does
// not exist yet. An existing file of the same name is replaced, and running the tool twice does
// not append. Binary mode keeps every byte as given, which the "\r\n" pairs and the zero bytes of
// the seeds depend on.
void WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Puts the little-endian byte order mark FF FE in front, then each unit with its low byte first:
// 'S' (0x0053) becomes 53 00. The length comes from the view, so zero characters inside the text
// are written too.
std::vector<uint8_t> Utf16(std::u16string_view text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t ch : text) {
    bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
    bytes.push_back(static_cast<uint8_t>(ch >> 8));
  }
  return bytes;
}

// Overwrites four bytes in place, lowest first, so 100 becomes 64 00 00 00. The vector must
// already reach at + 4, since nothing is grown here. The cast to unsigned makes the shift of a
// negative value plain bit movement.
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];

  // A new game's save.
  auto world = std::make_unique<MapSceneEntity>();
  auto system = std::make_unique<System>();
  world->NewGame();
  for (CharacterRecord& c : world->characters) c.level = 1;
  world->scene.currentMap = 901;
  world->inventory[0].itemId = 3;
  // Quantity and count go with the item set above: one filled slot, at index 0, and a count of 1.
  world->inventoryQuantity[0] = 2;
  world->inventoryCount = 1;
  auto image = std::make_unique<SaveImage>();
  CaptureSaveImage(*world, *system, *image);
  std::vector<uint8_t> save(kSaveFileBytes, 0);
  PackSaveImage(*image, save);
  WriteSeed(root / "fuzz_save_file", "new_game.dat", save);
  // Reuses the packed buffer, so new_game.dat has to be written before this line.
  save.resize(31000);
  WriteSeed(root / "fuzz_save_file", "short.dat", save);

  WriteSeed(root / "fuzz_name_table", "names.txt",
            Utf16(u"Sword\r\nShield\r\nABCDEFGHIJ\r\nABCDEFGHIJK\r\nX\r\n"));
  WriteSeed(root / "fuzz_text_table", "texts.txt",
            Utf16(u"##0001\r\na\r\nb\r\nc\r\nd\r\ne\r\n0002\r\nline\r\n"));
  // The sv suffix keeps the literal's full length. As a plain literal it would end at the first
  // \0, after the 13 characters of "grp\\title.png".
  WriteSeed(root / "fuzz_file_name_list", "list.txt",
            Utf16(u"grp\\title.png\0\0\0\r\nnull0000.png\0\0\0\0\r\n..\\x.png"sv));

  // The settings files a first start writes, and a loop file.
  auto settings = std::make_unique<System>();
  CLoadFile(settings.get(), nullptr).ReadGameIni(u"/nonexistent/Game.ini");
  uint8_t ini[kGameIniSize];
  BuildGameIniBytes(*settings, ini);
  WriteSeed(root / "fuzz_game_ini", "first_start.ini", std::vector<uint8_t>(ini, ini + kGameIniSize));
  WriteSeed(root / "fuzz_dir_txt", "dir.txt", Utf16(u"data\\"));
  WriteSeed(root / "fuzz_loop_info", "loop.sli",
            Utf16(u"; loop points\r\nLoopStart=44100\r\n\r\nLoopLength=88200\r\n"));

  // 48 blocks of 256 bytes, 12288 in all. Each block gets the same three values; the last one
  // starts at 12032, so its writes end well inside the buffer.
  std::vector<uint8_t> records(48 * 256, 0);
  for (size_t c = 0; c < 48; ++c) {
    PutI32(records, 256 * c, 5);
    PutI32(records, 256 * c + 8, 7);
    PutI32(records, 256 * c + 24, 1);
  }
  // These offsets lie below 256, so only the first block differs from the others.
  records[64] = 1;
  records[65] = 14;
  PutI32(records, 80, 100);
  WriteSeed(root / "fuzz_record_files", "records.dat", records);
  return 0;
}
