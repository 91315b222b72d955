#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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
  // Only regular files are read: a named pipe or a device would block the open or the
  // read for ever, so it is opened without blocking, looked at, and refused.
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return File();
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = ENOENT;
    return File();
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return File(fd);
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
  // No more room than the file can fill.
  const int64_t size = file.Size();
  if (size >= 0 && static_cast<uint64_t>(size) < maxBytes) maxBytes = static_cast<size_t>(size);
  out.assign(maxBytes, 0);
  out.resize(file.Read(out.data(), maxBytes));
  return true;
}

namespace {

// Temporary files are the target's name, this mark and six letters or digits.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr size_t kTemporaryUniqueChars = 6;

std::pair<std::string, std::string> SplitFolder(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return {".", file};
  return {slash == 0 ? "/" : file.substr(0, slash), file.substr(slash + 1)};
}

// The rename is on the disk only once the folder itself is.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Six letters or digits, different at every call in this process and, through the process
// id, from other processes' (a clash is still possible and is met by trying again).
std::string UniqueTemporarySuffix() {
  static std::atomic<uint32_t> counter{0};
  constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  uint64_t value = (static_cast<uint64_t>(::getpid()) << 20) ^ counter.fetch_add(1);
  std::string suffix;
  for (size_t i = 0; i < kTemporaryUniqueChars; ++i) {
    suffix += kDigits[value % kDigits.size()];
    value /= kDigits.size();
  }
  return suffix;
}

// A new temporary file beside `target` that no other writer uses; its name goes to `temp`.
// Created with O_EXCL and the usual mode, so the umask applies as to any file.
int CreateTemporaryFile(const std::string& target, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + std::string(kTemporaryMark) + UniqueTemporarySuffix();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view name) {
  if (entry.size() < name.size() + kTemporaryMark.size()) return false;
  if (entry.substr(0, name.size()) != name) return false;
  entry.remove_prefix(name.size());
  if (entry.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
  entry.remove_prefix(kTemporaryMark.size());
  // The bare mark is what earlier versions of the game left.
  if (entry.empty()) return true;
  if (entry.size() != kTemporaryUniqueChars) return false;
  for (const char c : entry) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes) {
  const std::string target = NativePath(path);
  // A name of its own for every write: two copies of the game closing at once never
  // write into the same temporary file.
  std::string temp;
  const int fd = CreateTemporaryFile(target, temp);
  if (fd < 0) return false;
  File file(fd);
  const bool written = file.Write(bytes.data(), bytes.size()) && file.Sync();
  file.Close();
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(SplitFolder(target).first);
  return true;
}

void RemoveLeftoverTemporaryFiles(std::u16string_view path) {
  const auto [folder, name] = SplitFolder(NativePath(path));
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryNameOf(entry->d_name, name)) continue;
    const std::string file = folder + "/" + entry->d_name;
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(file.c_str());
  }
  ::closedir(dir);
}

void PrintOpenFailureReason(std::u16string_view path, int error) {
  std::fprintf(stderr, "%s: %s\n", EscapeForTerminal(NativePath(path)).c_str(), std::strerror(error));
}

std::FILE* OpenStdioRead(std::u16string_view path) {
  File file = File::OpenRead(path);
  if (!file.IsOpen()) return nullptr;
  std::FILE* stream = ::fdopen(file.fd_, "rb");
  if (stream != nullptr) file.fd_ = -1;  // the stream owns it now
  return stream;
}

}  // namespace platform
