#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path.h"

namespace platform {

bool FileExists(std::u16string_view path) {
  struct stat st {};
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

File File::OpenRead(std::u16string_view path) {
  return File(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
}

File File::OpenWrite(std::u16string_view path) {
  return File(::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

size_t File::Read(void* buffer, size_t size) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (done < size) {
    const ssize_t n = ::read(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool File::Write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  size_t done = 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool File::Seek(int64_t offset) {
  return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == offset;
}

int64_t File::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool File::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

void File::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ReadFileBytes(std::u16string_view path, size_t maxBytes, std::vector<uint8_t>& out) {
  File file = File::OpenRead(path);
  if (!file.IsOpen()) return false;
  out.assign(maxBytes, 0);
  out.resize(file.Read(out.data(), maxBytes));
  return true;
}

bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes) {
  const std::string target = NativePath(path);
  const std::string temp = target + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  File file(fd);
  const bool written = file.Write(bytes.data(), bytes.size()) && file.Sync();
  file.Close();
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::FILE* OpenStdioRead(std::u16string_view path) {
  return std::fopen(NativePath(path).c_str(), "rb");
}

}  // namespace platform
