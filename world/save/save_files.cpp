#include "world/load_file.h"

bool CLoadFile::LoadSaveFile(std::u16string_view, int) { return true; }
