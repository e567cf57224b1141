/*
 * Cuts a stream of bytes into lines inside one buffer. Next looks for a line feed among the unread
 * bytes and, finding none, has ReadPiece move them to the front and append another piece. A piece
 * of 0 bytes marks the end, after which leftover bytes form one last line without a feed.
 */
#include "app/import/input_lines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/design_file/whole_file.h"

namespace app {

util::CPieceSource FilePieces(const std::string& path, std::uint64_t maxSize) {
  return util::FilePieces(path, maxSize, [path, maxSize](util::EPieceFault fault,
                                                         const std::string& error) {
    if (fault == util::EPieceFault::eUnreadable) throw CFileFault(path, "cannot read: " + error);
    throw CFileFault(path, host::TooLargeText(maxSize) + "; --max-size SIZE raises it");
  });
}

CInputLines::CInputLines(std::string file, util::CPieceSource source, std::size_t bufferSize)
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
    // Taken before ReadPiece changes next_ and filled_. With "ab" unread and "c\n" read after it,
    // the search resumes at byte 2.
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
  // The unread part of a line fills the buffer: without growth no byte could be read, and a count
  // of 0 would pass for the end.
  if (filled_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  const std::size_t count = source_(buffer_.data() + filled_, buffer_.size() - filled_);
  filled_ += count;
  return count > 0;
}

}  // namespace app
