#include "util/files/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "util/files/internal/platform.h"

namespace util {
namespace internal {

CFileReaderRecord::~CFileReaderRecord() {
  if (stream != nullptr) {
    files_platform::CloseStream(stream);
  }
}

}  // namespace internal

namespace {

// The line feeds in [begin, end). Counting in runs of at most 255 bytes into a byte-wide sum
// lets the compiler compare and add 16 or 32 bytes at a time; std::count widens every byte to
// a 64-bit count and takes several times longer, a tenth of the time of reading the file.
std::int32_t CountLineFeeds(const unsigned char* begin, const unsigned char* end) {
  std::int32_t total = 0;
  while (begin < end) {
    const unsigned char* runEnd = begin + std::min<std::ptrdiff_t>(end - begin, 255);
    unsigned char run = 0;
    for (; begin < runEnd; ++begin) {
      run += *begin == '\n';
    }
    total += run;
  }
  return total;
}

}  // namespace

CFileReader::CFileReader(const std::string& fileName)
    : record_(std::make_unique<internal::CFileReaderRecord>()) {
  record_->fileName = fileName;
  record_->stream = files_platform::OpenStream(fileName.c_str(), "rb");
  if (record_->stream == nullptr) {
    ThrowSystemError(errno);
  }
  next_ = limit_ = record_->buffer;
  ReadBlock();
}

CFileReader::~CFileReader() = default;

std::int32_t CFileReader::GetCharSlowly() {
  internal::CFileReaderRecord& record = *record_;
  if (record.pushed > 0) {
    const unsigned char c = record.pushback[--record.pushed];
    if (record.pushed == 0) {
      limit_ = record.buffer + record.filled;
    }
    return static_cast<signed char>(c);
  }
  if (Position() == internal::CFileReaderRecord::kBlockSize) {
    ReadBlock();
    if (record.filled == 0) {
      throw std::runtime_error("End of file");
    }
  }
  if (Position() >= record.filled) {
    throw std::runtime_error("Unexpected end of file");
  }
  return GetChar();
}

void CFileReader::UngetChar(std::int32_t c) {
  internal::CFileReaderRecord& record = *record_;
  if (record.pushed == internal::CFileReaderRecord::kPushBackCapacity) {
    throw std::runtime_error("Too many characters pushed back");
  }
  record.pushback[record.pushed++] = static_cast<unsigned char>(c);
  limit_ = record.buffer;
}

void CFileReader::Seek(std::int32_t offset) {
  internal::CFileReaderRecord& record = *record_;
  record.pushed = 0;
  limit_ = record.buffer + record.filled;
  if (std::fseek(record.stream, offset, SEEK_SET) != 0) {
    ThrowSystemError(errno);
  }
  ReadBlock();
}

std::int32_t CFileReader::Tell() const {
  const internal::CFileReaderRecord& record = *record_;
  const long streamOffset = std::ftell(record.stream);
  if (streamOffset < 0) {
    ThrowSystemError(errno);
  }
  const long long offset =
      static_cast<long long>(streamOffset) - record.filled + Position() - record.pushed;
  if (offset > std::numeric_limits<std::int32_t>::max()) {
    ThrowSystemError(EOVERFLOW);
  }
  return static_cast<std::int32_t>(offset);
}

std::int32_t CFileReader::GetLineNumber() const {
  CountLines();
  return record_->line;
}

void CFileReader::CountLines() const {
  internal::CFileReaderRecord& record = *record_;
  record.line += CountLineFeeds(record.counted, next_);
  record.counted = next_;
}

// Only called with nothing pushed back: from the constructor, from Seek, and from GetChar
// once the push-back stack is empty.
void CFileReader::ReadBlock() {
  CountLines();
  internal::CFileReaderRecord& record = *record_;
  next_ = limit_ = record.counted = record.buffer;
  std::clearerr(record.stream);
  record.filled = static_cast<std::int32_t>(
      std::fread(record.buffer, 1, internal::CFileReaderRecord::kBlockSize, record.stream));
  if (std::ferror(record.stream)) {
    const int error = errno;
    record.filled = 0;
    ThrowSystemError(error);
  }
  limit_ = record.buffer + record.filled;
}

std::int32_t CFileReader::Position() const {
  return static_cast<std::int32_t>(next_ - record_->buffer);
}

void CFileReader::ThrowSystemError(int error) const {
  throw std::runtime_error(record_->fileName + ": " + std::strerror(error));
}

}  // namespace util
