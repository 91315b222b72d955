/*
 * Opens Ogg Vorbis files through the platform's file layer, checks their format, words their
 * errors and decodes them to PCM. The vorbisfile library reaches the file only through the read,
 * seek and tell callbacks here, which share the position kept in OggFileSource. A caller opens the
 * file, checks it with HasPlayableFormat, then pulls samples with ReadPcm.
 */
#include "engine/sound/ogg_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/audio/mixer.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

size_t ReadSource(void* buffer, size_t size, size_t count, void* datasource) {
  auto* source = static_cast<OggFileSource*>(datasource);
  if (size == 0 || count == 0) return 0;
  const size_t bytes = source->file.Read(buffer, size * count);
  source->position += static_cast<int64_t>(bytes);
  // The library expects a count of whole items, while position advances by the bytes really read.
  return bytes / size;
}

int SeekSource(void* datasource, ogg_int64_t offset, int whence) {
  auto* source = static_cast<OggFileSource*>(datasource);
  int64_t target = offset;
  if (whence == SEEK_CUR) target += source->position;
  if (whence == SEEK_END) target += source->size;
  // The position changes only after a successful seek, so a failed one leaves it as it was. With
  // SEEK_END, offset -100 in a 5000-byte file targets 4900.
  if (target < 0 || !source->file.Seek(target)) return -1;
  source->position = target;
  return 0;
}

long TellSource(void* datasource) {
  return static_cast<long>(static_cast<OggFileSource*>(datasource)->position);
}

}  // namespace

OggOpen OpenOggFile(std::u16string_view path, OggVorbis_File& vf,
                    std::unique_ptr<OggFileSource>& source) {
  // Lives on the heap because the library keeps this pointer as its data source; moving the
  // unique_ptr later leaves the address unchanged.
  auto opened = std::make_unique<OggFileSource>();
  opened->file = platform::File::OpenRead(path);
  if (!opened->file.IsOpen()) return OggOpen::kNoFile;
  opened->size = opened->file.Size();
  // With no close callback, ov_clear leaves the file open; it closes with the OggFileSource, which
  // must therefore outlive its use by vf.
  const ov_callbacks callbacks{&ReadSource, &SeekSource, nullptr, &TellSource};
  // On failure the local owner releases the file and the caller's source is left untouched.
  if (ov_open_callbacks(opened.get(), &vf, nullptr, 0, callbacks) < 0) return OggOpen::kNotOgg;
  source = std::move(opened);
  return OggOpen::kOk;
}

bool OpenOggFileOrReport(std::u16string_view path, OggVorbis_File& vf,
                         std::unique_ptr<OggFileSource>& source, SoundReport& report) {
  switch (OpenOggFile(path, vf, source)) {
    case OggOpen::kNoFile:
      ReportOpenError(path, report);
      return false;
    case OggOpen::kNotOgg:
      ReportNotOgg(report);
      return false;
    case OggOpen::kOk:
      break;
  }
  return true;
}

bool HasPlayableFormat(OggVorbis_File& vf) {
  const long links = ov_streams(&vf);
  if (links < 1) return false;
  // A chained Ogg file can change rate or channel count from link to link, so a single mismatch
  // rejects the whole file.
  for (long link = 0; link < links; ++link) {
    const vorbis_info* info = ov_info(&vf, static_cast<int>(link));
    if (info == nullptr || info->channels != platform::kMixerChannels ||
        info->rate != platform::kMixerRate) {
      return false;
    }
  }
  return true;
}

void ReportNotOgg(SoundReport& report) {
  report.Error("Input does not appear to be an Ogg bitstream.\n");
}

void ReportOpenError(std::u16string_view path, SoundReport& report) {
  // Saved before any string is built, since those calls may overwrite errno.
  const int error = errno;
  report.Error("Open Error : " + platform::EscapeForTerminal(platform::ToUtf8(path)) + "\n");
  // Why the file did not open, as the file layer words it (the message text is made here,
  // where errno belongs to the thread that tried).
  report.Error(platform::EscapeForTerminal(platform::NativePath(path)) + ": " +
               std::error_code(error, std::generic_category()).message() + "\n");
}

void ReportWrongFormat(std::u16string_view path, SoundReport& report) {
  report.Error("Not a 44,100 Hz stereo Vorbis stream: " +
               platform::EscapeForTerminal(platform::ToUtf8(path)) + "\n");
}

void ReportNotContained(std::u16string_view name, SoundReport& report) {
  report.Error("Sound file outside the data folder: " +
               platform::EscapeForTerminal(platform::ToUtf8(name)) + "\n");
}

long ReadPcm(OggVorbis_File& vf, uint8_t* buffer, int bytes, int* section) {
  // Asks for little-endian, 16-bit, signed samples. One call may return fewer bytes than
  // requested, 0 at the end of the stream and a negative value on an error, so filling a buffer
  // takes repeated calls.
  return ov_read(&vf, reinterpret_cast<char*>(buffer), bytes, 0, 2, 1, section);
}
