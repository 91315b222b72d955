// The single-instance lock: an advisory file lock in the game's own folder, so that every
// start of one folder finds it whatever its environment; else in the user's runtime folder.
// It dies with the process, so a crash leaves nothing behind.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FileLock {
 public:
  enum class Result {
    kAcquired,
    kHeld,         // another process holds it
    kUnavailable,  // no usable place for the lock file
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock of this name in `gameFolder` (".<name>.lock"; skipped when empty); when
  // that folder or the file there cannot be used (a read-only folder, say), in the runtime
  // folder ($XDG_RUNTIME_DIR, else /tmp with the user id in the name). A lock file reached
  // through a link, that is no regular file or that belongs to another user is never used.
  Result Acquire(std::string_view name, const std::string& gameFolder);
  void Release();
  bool held() const { return fd_ >= 0; }
  // Where the lock was taken (for tests and messages).
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace platform
