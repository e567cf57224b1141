/*
 * Reads a binary file in blocks, keeping the stream, buffer, read position and pushed-back
 * characters in one record. The constructor and Seek load a block at once; GetCharFromNextBlock
 * loads the following one when a full block is used up. Tell has to work back from the stream's
 * offset, which is already past the loaded block.
 */
#include "util/text/file_reader.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "util/text/platform.h"

namespace util {
namespace internal {

// The stream is null after a failed open: the constructor then throws, but the already built
// m_record is still destroyed.
CFileReaderRecord::~CFileReaderRecord() {
  if (stream != nullptr) {
    std::fclose(stream);
  }
}

}  // namespace internal

CFileReader::CFileReader(const std::string& fileName)
    : m_record(std::make_unique<internal::CFileReaderRecord>()) {
  m_record->fileName = fileName;
  m_record->stream = platform::OpenStream(fileName.c_str(), "rb");
  if (m_record->stream == nullptr) {
    ThrowSystemError(errno);
  }
  ReadBlock();
}

CFileReader::~CFileReader() = default;

std::int32_t CFileReader::GetCharFromNextBlock() {
  internal::CFileReaderRecord& record = *m_record;
  // A block shorter than kBlockSize was the last one, so running out of it skips the read and ends
  // in "Unexpected end of file" below.
  if (record.position == internal::CFileReaderRecord::kBlockSize) {
    ReadBlock();
    if (record.filled == 0) {
      throw std::runtime_error("End of file");
    }
  }
  if (record.position >= record.filled) {
    throw std::runtime_error("Unexpected end of file");
  }
  return GetChar();
}

void CFileReader::UngetChar(std::int32_t c) {
  internal::CFileReaderRecord& record = *m_record;
  if (record.pushed == internal::CFileReaderRecord::kPushBackCapacity) {
    throw std::runtime_error("Too many characters pushed back");
  }
  record.pushback[record.pushed++] = static_cast<unsigned char>(c);
}

void CFileReader::Seek(std::int32_t offset) {
  internal::CFileReaderRecord& record = *m_record;
  // Pushed-back characters belong to the old place; kept, they would also be subtracted from the
  // new offset in Tell.
  record.pushed = 0;
  if (std::fseek(record.stream, offset, SEEK_SET) != 0) {
    ThrowSystemError(errno);
  }
  ReadBlock();
}

std::int32_t CFileReader::Tell() const {
  const internal::CFileReaderRecord& record = *m_record;
  const long streamOffset = std::ftell(record.stream);
  if (streamOffset < 0) {
    ThrowSystemError(errno);
  }
  // With 100 bytes loaded from offset 0, 10 of them read and 1 pushed back, this gives 100 - 100 +
  // 10 - 1 = 9.
  const long long offset =
      static_cast<long long>(streamOffset) - record.filled + record.position - record.pushed;
  if (offset > std::numeric_limits<std::int32_t>::max()) {
    ThrowSystemError(EOVERFLOW);
  }
  return static_cast<std::int32_t>(offset);
}

void CFileReader::ReadBlock() {
  internal::CFileReaderRecord& record = *m_record;
  record.position = 0;
  // An error flag left by an earlier read would make the ferror test below throw after a good one.
  std::clearerr(record.stream);
  record.filled = static_cast<std::int32_t>(
      std::fread(record.buffer, 1, internal::CFileReaderRecord::kBlockSize, record.stream));
  if (std::ferror(record.stream)) {
    const int error = errno;
    record.filled = 0;
    ThrowSystemError(error);
  }
}

void CFileReader::ThrowSystemError(int error) const {
  throw std::runtime_error(m_record->fileName + ": " + std::strerror(error));
}

}  // namespace util
