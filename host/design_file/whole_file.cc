/*
 * Reads a file in 64 KiB pieces into one string until the bounded input reports its end, an error
 * or too much data, and words the size limit for messages. The limit itself is kept by the input
 * object, not by the loop here.
 */
#include "host/design_file/whole_file.h"

#include "util/files/bounded_input.h"

namespace host {

EReadOutcome ReadFileText(const std::string& path, std::uint64_t maxSize, std::string& content,
                          std::string& error) {
  util::CBoundedInput file(path, maxSize);
  content.clear();
  char piece[1 << 16];
  for (;;) {
    std::size_t count = 0;
    switch (file.Read(piece, sizeof piece, count)) {
      case util::CBoundedInput::EOutcome::eRead:
        content.append(piece, count);
        break;
      case util::CBoundedInput::EOutcome::eEnd:
        return EReadOutcome::eRead;
      case util::CBoundedInput::EOutcome::eUnreadable:
        // Here `content` keeps the pieces read before the error, unlike the too-large case, which
        // empties it.
        error = file.ErrorGet();
        return EReadOutcome::eUnreadable;
      case util::CBoundedInput::EOutcome::eTooLarge:
        content.clear();
        content.shrink_to_fit();
        return EReadOutcome::eTooLarge;
    }
  }
}

std::string SizeText(std::uint64_t bytes) {
  static const char* const kUnits[] = {"GiB", "MiB", "KiB"};
  for (int i = 0; i < 3; ++i) {
    // The units are 2^30, 2^20 and 2^10, and only an exact multiple counts: 1536 MiB is no whole
    // number of GiB, so it stays "1536 MiB", and 0 gives "0 bytes".
    const std::uint64_t unit = std::uint64_t{1} << (30 - 10 * i);
    if (bytes >= unit && bytes % unit == 0) return std::to_string(bytes / unit) + " " + kUnits[i];
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string TooLargeText(std::uint64_t maxSize) {
  return "the file is larger than " + SizeText(maxSize) + ", the limit for an input file";
}

}  // namespace host
