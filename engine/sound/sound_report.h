// What a sound file step has to say (lines for the standard streams, message boxes), kept
// in order. The data load opens its sound files side by side and tells each file's report
// in row order afterwards, so the messages come out as a load one file after another would
// give them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SoundReport {
 public:
  void Error(std::string line);   // to the standard error stream
  void Output(std::string line);  // to the standard output stream
  void Box(std::u16string text, std::u16string title);
  // Prints the lines and shows the boxes, in the order they were made, and forgets them.
  void Tell();
  bool empty() const { return entries_.empty(); }

 private:
  enum class Kind { kError, kOutput, kBox };
  struct Entry {
    Kind kind;
    std::string line;
    std::u16string text, title;
  };
  std::vector<Entry> entries_;
};

// A report told as soon as its step is done (the callers that open one file at a time).
class ImmediateSoundReport : public SoundReport {
 public:
  ImmediateSoundReport() = default;
  ImmediateSoundReport(const ImmediateSoundReport&) = delete;
  ImmediateSoundReport& operator=(const ImmediateSoundReport&) = delete;
  ~ImmediateSoundReport() { Tell(); }
};
