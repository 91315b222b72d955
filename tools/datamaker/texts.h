// The words of the sample world: talks, system words, character and monster names.
#pragma once

#include <string>
#include <vector>

#include "tools/datamaker/text_files.h"

namespace datamaker {

// "scn\talk0000.txt", entry = talk number; the chests' talks name what they hold, taken
// from the item names (row = item id).
std::vector<TextBlock> TalkTexts(const std::vector<std::u16string>& itemNames);
std::vector<std::u16string> SystemWords();        // rows 1..119
std::vector<std::u16string> CharacterNames();     // rows 0..47
std::vector<std::u16string> MonsterNames();       // rows 1..351

}  // namespace datamaker
