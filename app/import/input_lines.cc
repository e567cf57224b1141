#include "app/import/input_lines.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "host/design_file/whole_file.h"
#include "util/files/bounded_input.h"

namespace app {

CPieceSource FilePieces(const std::string& path, std::uint64_t maxSize) {
  auto input = std::make_shared<util::CBoundedInput>(path, maxSize);
  return [input, path, maxSize](char* buffer, std::size_t size) -> std::size_t {
    std::size_t count = 0;
    switch (input->Read(buffer, size, count)) {
      case util::CBoundedInput::EOutcome::eRead:
      case util::CBoundedInput::EOutcome::eEnd:
        break;
      case util::CBoundedInput::EOutcome::eUnreadable:
        throw CFileFault(path, "cannot read: " + input->ErrorGet());
      case util::CBoundedInput::EOutcome::eTooLarge:
        throw CFileFault(path, host::TooLargeText(maxSize) + "; --max-size SIZE raises it");
    }
    return count;
  };
}

CPieceSource TextPieces(std::string_view text) {
  return [text, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
    const std::size_t count = std::min(size, text.size() - at);
    std::memcpy(buffer, text.data() + at, count);
    at += count;
    return count;
  };
}

CInputLines::CInputLines(std::string file, CPieceSource source, std::size_t bufferSize)
    : file_(std::move(file)), source_(std::move(source)), buffer_(std::max<std::size_t>(bufferSize, 1)) {}

bool CInputLines::Next() {
  std::size_t searched = next_;  // no line feed in [next_, searched)
  for (;;) {
    const void* feed = std::memchr(buffer_.data() + searched, '\n', filled_ - searched);
    if (feed != nullptr || (ended_ && next_ < filled_)) {
      lineBegin_ = next_;
      lineEnd_ = feed != nullptr ? static_cast<const char*>(feed) - buffer_.data() : filled_;
      hasFeed_ = feed != nullptr;
      next_ = lineEnd_ + (hasFeed_ ? 1 : 0);
      ++number_;
      return true;
    }
    if (ended_) return false;
    const std::size_t unread = filled_ - next_;
    ended_ = !ReadPiece();
    searched = unread;  // the unread bytes now begin the buffer and hold no line feed
  }
}

bool CInputLines::ReadPiece() {
  const std::size_t unread = filled_ - next_;
  std::memmove(buffer_.data(), buffer_.data() + next_, unread);
  next_ = 0;
  filled_ = unread;
  if (filled_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  const std::size_t count = source_(buffer_.data() + filled_, buffer_.size() - filled_);
  filled_ += count;
  return count > 0;
}

}  // namespace app
