// The whole data directory as (game path, bytes) pairs, built in memory and then written out.
#pragma once

#include <map>
#include <string>

#include "tools/datamaker/bytes.h"

namespace datamaker {

using DataSet = std::map<std::u16string, Bytes>;

// Builds every file of the sample data from the VL Gothic font file (the one file that comes
// from outside: copied, and used for the pictures' labels). Without sounds the music and
// effects (and their list) are left out. Throws when the font file cannot be read.
DataSet BuildDataSet(const std::string& fontFile, bool withSounds = true);

// Writes the set under `directory` (a native path), creating folders as needed; files whose
// bytes are already on disk are left untouched, and pictures, records, lists, sounds and fonts
// the set no longer holds are removed. False (with a message) on the first failure.
bool WriteDataSet(const DataSet& files, const std::string& directory);

}  // namespace datamaker
