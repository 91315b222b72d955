/*
 * Collects messages in one list whatever their kind, so Tell can replay lines and boxes in the
 * order they were added.
 */
#include "engine/sound/sound_report.h"

#include <cstdio>

#include "platform/platform.h"

void SoundReport::Error(std::string line) { entries_.push_back({Kind::kError, std::move(line), {}, {}}); }

void SoundReport::Output(std::string line) { entries_.push_back({Kind::kOutput, std::move(line), {}, {}}); }

void SoundReport::Box(std::u16string text, std::u16string title) {
  entries_.push_back({Kind::kBox, {}, std::move(text), std::move(title)});
}

void SoundReport::Tell() {
  for (const Entry& entry : entries_) {
    switch (entry.kind) {
      case Kind::kError:
        std::fputs(entry.line.c_str(), stderr);
        break;
      case Kind::kOutput:
        std::fputs(entry.line.c_str(), stdout);
        break;
      case Kind::kBox:
        platform::Current().ShowMessageBox(entry.text, entry.title);
        break;
    }
  }
  // Emptied so that a second Tell, such as the one in ImmediateSoundReport's destructor, doesn't
  // repeat messages.
  entries_.clear();
}
