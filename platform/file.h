// Files by game path (UTF-16, "\" separators); every call maps the path through NativePath.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

bool FileExists(std::u16string_view path);

// A file opened for reading or writing; closes itself.
class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  // Regular files only: anything else (a named pipe, a device, a folder) is not opened,
  // as if it were missing. errno tells why a file was not opened.
  static File OpenRead(std::u16string_view path);
  // Creates or truncates.
  static File OpenWrite(std::u16string_view path);

  bool IsOpen() const { return fd_ >= 0; }
  // Reads up to size bytes; returns the count read (short at the end of the file, 0 on error).
  size_t Read(void* buffer, size_t size);
  bool Write(const void* data, size_t size);
  bool Seek(int64_t offset);  // from the start
  int64_t Size() const;       // -1 when unknown
  // Flushes to the disk; false on failure.
  bool Sync();
  void Close();

 private:
  explicit File(int fd) : fd_(fd) {}
  friend bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes);

// Removes the temporary files WriteFileAtomic may have left beside path when a run was cut
// short (only its own names: path + ".tmp" and path + ".tmp" + six characters).
void RemoveLeftoverTemporaryFiles(std::u16string_view path);
  friend std::FILE* OpenStdioRead(std::u16string_view path);
  int fd_ = -1;
};

// Reads at most maxBytes of the file. False when it cannot be opened.
bool ReadFileBytes(std::u16string_view path, size_t maxBytes, std::vector<uint8_t>& out);

// Writes the whole file through a temporary file of its own beside it that is renamed over
// the old one (the folder is synced after), so a crash or a full disk never leaves a
// truncated file. False on any failure, in which case the old file is untouched.
bool WriteFileAtomic(std::u16string_view path, std::span<const uint8_t> bytes);

// Removes the temporary files WriteFileAtomic may have left beside path when a run was cut
// short (only its own names: path + ".tmp" and path + ".tmp" + six characters).
void RemoveLeftoverTemporaryFiles(std::u16string_view path);

// One line on standard error: the file (control characters escaped) and the system's
// reason why it could not be opened (`error`, an errno value, e.g. too many open files).
void PrintOpenFailureReason(std::u16string_view path, int error);

// The C stream of a game path ("rb"), for libraries that read through FILE*; regular files
// only, as File::OpenRead.
std::FILE* OpenStdioRead(std::u16string_view path);

}  // namespace platform
