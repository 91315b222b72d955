// The readers of the data directory's tables.
#include <cerrno>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "world/data/record_decoders.h"
#include "world/data/text_table_readers.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"

namespace {


// Reads at most `limit` bytes of the file; the not-found box when it cannot be opened.
bool ReadTableFile(std::u16string_view path, size_t limit, std::vector<uint8_t>& bytes) {
  if (!platform::ReadFileBytes(path, limit, bytes)) {
    // Runs first after the failed read, because errno can be changed by any later call, the
    // message box included.
    platform::PrintOpenFailureReason(path, errno);
    CLoadFile::ShowNotFound(path);
    return false;
  }
  return true;
}

// Every name of a file-name list must stay inside the data directory.
bool NamesAreContained(std::u16string_view path, std::span<const FileNameRow> rows) {
  for (const FileNameRow& row : rows) {
    const std::u16string_view name = row.Name();
    // Empty names pass, since rows the file does not reach are empty. The first name that fails
    // ends the check with one message.
    if (!name.empty() && !platform::IsContainedRelativeName(name)) {
      CLoadFile::ShowFileMessage(path, kMsgNameOutsideData);
      return false;
    }
  }
  return true;
}

// The table type supplies the column width, and with it the read limit. A file that cannot be
// opened leaves the table as it was.
template <class Table>
bool LoadNameTable(std::u16string_view path, Table& table, int firstRow, int rowCount) {
  std::vector<uint8_t> bytes;
  if (!ReadTableFile(path, NameRowsByteLimit(Table::kWidth, rowCount), bytes)) return false;
  ReadNameRows(bytes, Table::kWidth, firstRow, rowCount, table.text, table.lengths);
  return true;
}

// The number of entries in the span sets how much of the file is read, so the caller's table size
// governs the limit.
bool LoadTextEntries(std::u16string_view path, std::span<TextEntry> entries) {
  std::vector<uint8_t> bytes;
  if (!ReadTableFile(path, TextEntriesByteLimit(entries.size()), bytes)) return false;
  ReadTextEntries(bytes, entries);
  return true;
}

bool LoadFileNameList(std::u16string_view path, std::span<FileNameRow> rows) {
  return CLoadFile::ReadFileNameList(path, rows);
}

}  // namespace

// When the file cannot be opened the rows keep their old content. When a name fails the check they
// already hold the new names, so a caller must not use the rows after a false return.
bool CLoadFile::ReadFileNameList(std::u16string_view path, std::span<FileNameRow> rows) {
  std::vector<uint8_t> bytes;
  if (!ReadTableFile(path, FileNameRowsByteLimit(rows.size()), bytes)) return false;
  // Rows the file does not reach are empty, never what an earlier list left there.
  for (FileNameRow& row : rows) row = FileNameRow{};
  ReadFileNameRows(bytes, rows);
  // Has to come last, as it judges the decoded rows and not the raw bytes.
  return NamesAreContained(path, rows);
}

// Drops the cells of the current map and its size. Until the next allocation, reads of the
// passability layer answer blocked and other layers 0.
bool CLoadFile::FreeMap() {
  mapScene_->mapCells.Release();
  return true;
}


// The message is the path, a space and the text, so the player sees which file is meant.
void CLoadFile::ShowFileMessage(std::u16string_view path, std::u16string_view text) {
  std::u16string message(path);
  message += u' ';
  message += text;
  platform::Current().ShowMessageBox(message, kTitleMessage);
}

void CLoadFile::ShowNotFound(std::u16string_view path) { ShowFileMessage(path, kMsgFileNotFound); }

// Table rows start at 1 here, so the count is one less than kItemRows to end on the last row.
bool CLoadFile::LoadNameTable12Item(std::u16string_view path) {
  return LoadNameTable(path, mapScene_->itemNames, 1, kItemRows - 1);
}

bool CLoadFile::LoadNameTable12Magi(std::u16string_view path) {
  return LoadNameTable(path, mapScene_->magicNames, 1, kMagicRows - 1);
}

bool CLoadFile::LoadNameTable12Mons(std::u16string_view path) {
  return LoadNameTable(path, mapScene_->monsterNames, 1, kMonsterNameRows);
}

bool CLoadFile::LoadNameTable18(std::u16string_view path) {
  return LoadNameTable(path, mapScene_->systemWords, 1, kSystemWordRows);
}

// Starts at row 0, unlike the other name tables, because character ids count from 0.
bool CLoadFile::LoadNameTable10(std::u16string_view path) {
  return LoadNameTable(path, mapScene_->characterNames, 0, kCharacterCount);
}

bool CLoadFile::LoadTextBlocksItem(std::u16string_view path) {
  return LoadTextEntries(path, mapScene_->itemDescriptions);
}

bool CLoadFile::LoadTextBlocksMagi(std::u16string_view path) {
  return LoadTextEntries(path, mapScene_->magicDescriptions);
}

bool CLoadFile::LoadTextBlocksTalk(std::u16string_view path) {
  return LoadTextEntries(path, mapScene_->talkTexts);
}

// This list and the four below go through ReadFileNameList, so their names are all checked to stay
// inside the data directory.
bool CLoadFile::LoadSoundList(std::u16string_view path) {
  return LoadFileNameList(path, mapScene_->soundList);
}

bool CLoadFile::LoadTextureList(std::u16string_view path) {
  return LoadFileNameList(path, mapScene_->textureNames);
}

bool CLoadFile::LoadSceneTextureList1(std::u16string_view path) {
  return LoadFileNameList(path, mapScene_->mapTextureNames);
}

bool CLoadFile::LoadSceneTextureList2(std::u16string_view path) {
  return LoadFileNameList(path, mapScene_->commonTextureNames);
}

bool CLoadFile::LoadFixedLines960(std::u16string_view path) {
  return LoadFileNameList(path, mapScene_->scenarioList);
}

// Fails only when the file cannot be opened. At most the buffer's size is read and the count is
// not passed on, so callers hand in a zeroed buffer to give a short file a defined tail.
bool CLoadFile::LoadRaw(std::u16string_view path, std::span<uint8_t> buffer) {
  platform::File file = platform::File::OpenRead(path);
  if (!file.IsOpen()) {
    ShowNotFound(path);
    return false;
  }
  file.Read(buffer.data(), buffer.size());
  return true;
}

// Every item row is replaced, even those past the end of a short file, which decode from zeros. If
// the file cannot be opened the old records stay.
bool CLoadFile::LoadItemRecords(std::u16string_view path) {
  std::vector<uint8_t> bytes(kRecordFileBufferBytes, 0);
  if (!LoadRaw(path, bytes)) return false;
  for (int r = 0; r < kItemRows; ++r) mapScene_->items[r] = DecodeItemRecord(bytes, r);
  return true;
}

bool CLoadFile::LoadMagicRecords(std::u16string_view path) {
  std::vector<uint8_t> bytes(kRecordFileBufferBytes, 0);
  if (!LoadRaw(path, bytes)) return false;
  // Decoding starts only after the load succeeded, so a failure leaves the magic records
  // unchanged.
  for (int r = 0; r < kMagicRows; ++r) mapScene_->magic[r] = DecodeMagicRecord(bytes, r);
  return true;
}

// Adds no message box of its own, unlike the loaders.
bool CLoadFile::FileExists(std::u16string_view path) { return platform::FileExists(path); }
