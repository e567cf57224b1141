#include "util/files/file_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "util/files/internal/platform.h"

namespace util {
namespace {

[[noreturn]] void ThrowSystemError(int error) { throw std::runtime_error(std::strerror(error)); }

}  // namespace

struct CFileWriter::Record {
  std::FILE* stream = nullptr;  // null once the file is closed

  // The open stream; writing to a closed file is refused like writing to a closed descriptor.
  std::FILE* Open() const {
    if (stream == nullptr) {
      ThrowSystemError(EBADF);
    }
    return stream;
  }
};

CFileWriter::CFileWriter(const std::string& fileName) : record_(std::make_unique<Record>()) {
  record_->stream = files_platform::OpenStream(fileName.c_str(), "w");
  if (record_->stream == nullptr) {
    ThrowSystemError(errno);
  }
}

CFileWriter::~CFileWriter() {
  if (record_->stream != nullptr) {
    files_platform::CloseStream(record_->stream);
  }
}

int CFileWriter::PutChar(int c) {
  const int result = files_platform::PutStreamChar(c, record_->Open());
  if (result == EOF) {
    ThrowSystemError(errno);
  }
  return result;
}

int CFileWriter::Write(const void* data, int length) {
  std::FILE* stream = record_->Open();
  if (length < 0 || (data == nullptr && length > 0)) {
    ThrowSystemError(EINVAL);
  }
  const std::size_t count = length == 0 ? 0 : files_platform::WriteStream(data, 1, length, stream);
  if (count != static_cast<std::size_t>(length)) {
    ThrowSystemError(errno);
  }
  return length;
}

int CFileWriter::PutString(const std::string& text) {
  // fputs would stop at the first zero character; the whole text is written.
  std::FILE* stream = record_->Open();
  if (files_platform::WriteStream(text.data(), 1, text.size(), stream) != text.size()) {
    ThrowSystemError(errno);
  }
  return static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
}

void CFileWriter::Close() {
  std::FILE* stream = record_->stream;
  if (stream == nullptr) {
    return;
  }
  record_->stream = nullptr;  // a failed close is not retried by the destructor
  if (files_platform::CloseStream(stream) != 0) {
    ThrowSystemError(errno);
  }
}

}  // namespace util
