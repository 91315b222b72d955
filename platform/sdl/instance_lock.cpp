#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

std::string RuntimeLockPath(std::string_view name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime != nullptr && runtime[0] != '\0' ? runtime : "/tmp";
  // In the shared /tmp the user id keeps two users' games apart.
  return dir + "/" + std::string(name) + "-" + std::to_string(::getuid()) + ".lock";
}

// The lock file, or -1 when it cannot be had or must not be trusted: a link (another user
// could point it anywhere), no regular file, or a file of another user, who could hold it
// for ever and keep the game from starting.
int OpenOwnLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Acquire(std::string_view name, const std::string& gameFolder) {
  Release();
  std::string path;
  int fd = -1;
  if (!gameFolder.empty()) {
    path = gameFolder;
    if (path.back() != '/') path += '/';
    path += '.';
    path.append(name);
    path += ".lock";
    fd = OpenOwnLockFile(path);
  }
  if (fd < 0) {
    path = RuntimeLockPath(name);
    fd = OpenOwnLockFile(path);
  }
  if (fd < 0) return Result::kUnavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Result::kHeld : Result::kUnavailable;
  }
  fd_ = fd;
  path_ = std::move(path);
  return Result::kAcquired;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
