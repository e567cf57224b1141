#include "util/files/file_content.h"

#include <fstream>

#include "util/files/internal/platform.h"

namespace util {
namespace {

// A piece of a line holds at most this many characters besides its line feed: what a buffer
// of 4096 characters with its terminating zero holds.
constexpr std::size_t kLinePieceLength = 4095;

}  // namespace

bool FilesEqual(const std::string& first, const std::string& second) {
  std::ifstream a(first);
  std::ifstream b(second);
  if (!a || !b) {
    return false;
  }
  for (;;) {
    const auto ca = a.get();
    const auto cb = b.get();
    if (ca != cb) {
      return false;
    }
    if (ca == std::ifstream::traits_type::eof()) {
      return true;
    }
  }
}

bool AppendFile(const std::string& source, const std::string& destination) {
  std::ifstream in(source);
  if (!in) {
    return false;
  }
  // Appending a file to itself would never reach its end.
  if (files_platform::AreSameFile(source, destination)) {
    return false;
  }
  std::ofstream out(destination, std::ios::app);
  if (!out) {
    return false;
  }
  for (auto c = in.get(); c != std::ifstream::traits_type::eof(); c = in.get()) {
    out.put(static_cast<char>(c));
  }
  return true;
}

bool ReadLine(std::string& line, std::FILE* stream) {
  std::string piece;
  while (piece.size() < kLinePieceLength) {
    const int c = std::getc(stream);
    if (c == EOF) {
      break;
    }
    piece += static_cast<char>(c);
    if (c == '\n') {
      break;
    }
  }
  // A line of exactly the piece's length ends here when its line feed comes next.
  if (piece.size() == kLinePieceLength && piece.back() != '\n') {
    const int next = std::getc(stream);
    if (next == '\n') {
      piece += '\n';
    } else if (next != EOF) {
      std::ungetc(next, stream);
    }
  }
  if (std::ferror(stream) || piece.empty()) {
    return false;
  }
  const std::size_t end = piece.find_last_not_of("\r\n");
  line = end == std::string::npos ? std::string() : piece.substr(0, end + 1);
  return true;
}

}  // namespace util
