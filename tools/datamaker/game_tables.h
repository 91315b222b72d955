// The rule tables of the sample world: items, magic, the characters' starting records, and
// the name and description texts that go with them.
#pragma once

#include <string>
#include <vector>

#include "tools/datamaker/bytes.h"
#include "tools/datamaker/text_files.h"

namespace datamaker {

Bytes MakeItemFile();       // "sys\item0003.dat", 304 records
Bytes MakeMagicFile();      // "sys\magi0001.dat", 121 records
Bytes MakeCharacterFile();  // "sys\stat0002.dat", 48 records

std::vector<std::u16string> ItemNames();   // rows 1..303
std::vector<std::u16string> MagicNames();  // rows 1..120
std::vector<TextBlock> ItemDescriptions();   // entry = item id + 1, 305 entries
std::vector<TextBlock> MagicDescriptions();  // entry = magic id + 1, 122 entries

}  // namespace datamaker
