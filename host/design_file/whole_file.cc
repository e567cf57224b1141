#include "host/design_file/whole_file.h"

#include <algorithm>

#include "host/design_file/internal/platform.h"

namespace host {

EReadOutcome ReadFileText(const std::string& path, std::uint64_t maxSize, std::string& content,
                          std::string& error) {
  CReadableFile file(path);
  if (!file.IsOpen()) {
    error = file.ErrorGet();
    return EReadOutcome::eUnreadable;
  }
  content.clear();
  char piece[1 << 16];
  for (;;) {
    // One byte past the limit tells a file of exactly the limit from a longer one.
    const std::uint64_t room = maxSize - std::min<std::uint64_t>(maxSize, content.size()) + 1;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece, room));
    const long count = file.Read(piece, wanted);
    if (count < 0) {
      error = file.ErrorGet();
      return EReadOutcome::eUnreadable;
    }
    if (count == 0) return EReadOutcome::eRead;
    content.append(piece, static_cast<std::size_t>(count));
    if (content.size() > maxSize) {
      content.clear();
      content.shrink_to_fit();
      return EReadOutcome::eTooLarge;
    }
  }
}

std::string SizeText(std::uint64_t bytes) {
  static const char* const kUnits[] = {"GiB", "MiB", "KiB"};
  for (int i = 0; i < 3; ++i) {
    const std::uint64_t unit = std::uint64_t{1} << (30 - 10 * i);
    if (bytes >= unit && bytes % unit == 0) return std::to_string(bytes / unit) + " " + kUnits[i];
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string TooLargeText(std::uint64_t maxSize) {
  return "the file is larger than " + SizeText(maxSize) + ", the limit for an input file";
}

}  // namespace host
