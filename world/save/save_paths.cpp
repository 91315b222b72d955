/*
 * Turns a zero-based slot number into its save file's name and joins that name to the program's
 * folder.
 */
#include "world/save/save_paths.h"

#include <string>

#include "engine/system.h"
#include "world/settings/settings_files.h"

std::u16string SaveFileName(int slot) {
  std::u16string number;
  for (int n = slot + 1; n > 0 || number.empty(); n /= 10) {
    number.insert(number.begin(), static_cast<char16_t>(u'0' + n % 10));
  }
  if (number.size() < 4) number.insert(0, 4 - number.size(), u'0');
  return u"save" + number + u".dat";
}

std::u16string SaveFilePath(const System& system, int slot) {
  // No separator is added here, so exeDir has to end with one already.
  return std::u16string(BufferText(system.exeDir)) + SaveFileName(slot);
}
