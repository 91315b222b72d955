// The single-instance lock and the mark that the holder's window exists: two advisory file
// locks in the user's runtime folder. Both die with the process, so a crash leaves nothing.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock of this name; false when another process holds it.
  bool Acquire(std::string_view name);
  void Release();
  bool held() const { return fd_ >= 0; }

  // True when some process holds the named lock.
  static bool IsHeldElsewhere(std::string_view name);

 private:
  int fd_ = -1;
};

}  // namespace platform
