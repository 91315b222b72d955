#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

std::string LockPath(std::string_view name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime != nullptr && runtime[0] != '\0' ? runtime : "/tmp";
  // In the shared /tmp the user id keeps two users' games apart.
  return dir + "/" + std::string(name) + "-" + std::to_string(::getuid()) + ".lock";
}

int OpenLockFile(std::string_view name) {
  return ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

FileLock::~FileLock() { Release(); }

bool FileLock::Acquire(std::string_view name) {
  Release();
  const int fd = OpenLockFile(name);
  if (fd < 0) return true;  // no place for a lock: run rather than refuse to start
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool FileLock::IsHeldElsewhere(std::string_view name) {
  const int fd = OpenLockFile(name);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace platform
