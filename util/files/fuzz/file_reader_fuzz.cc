// CFileReader under any sequence of reads, push-backs, seeks and tells behaves like a plain
// in-memory model of the file: the same characters, offsets, line numbers and errors. The file
// is written in a folder of the run's own under the temporary folder and deleted at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/files/file_reader.h"
#include "util/files/testing/temp_folder.h"

namespace {

constexpr int kBlock = 8192;

// The file as the reader must show it.
struct Model {
  std::string content;
  std::int64_t next = 0;        // offset of the next byte of the file
  std::int64_t blockStart = 0;  // where the blocks start: 0 or the last seek's offset
  bool endReported = false;     // "End of file" was given since the last seek
  std::vector<unsigned char> pushed;
  int line = 1;

  std::string EndError() {
    const std::int64_t rest = static_cast<std::int64_t>(content.size()) - blockStart;
    if (!endReported && rest > 0 && rest % kBlock == 0) {
      endReported = true;
      return "End of file";
    }
    return "Unexpected end of file";
  }
};

void Check(bool condition) {
  if (!condition) std::abort();
}

template <typename Operation>
std::string ErrorOf(Operation operation) {
  try {
    operation();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

std::string FileContent(const uint8_t* data, size_t size) {
  static const std::int64_t kSizes[] = {0, 1, 8191, 8192, 8193, 2 * 8192, 2 * 8192 + 5, 20000};
  const std::int64_t length = size > 0 ? kSizes[data[0] % 8] : 0;
  const unsigned seed = size > 1 ? data[1] : 0;
  std::string content(static_cast<std::size_t>(length), '\0');
  for (std::int64_t i = 0; i < length; ++i) {
    content[i] = static_cast<char>(i % 37 == 0 ? '\n' : i * (seed | 1) + seed);
  }
  return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Model model;
  model.content = FileContent(data, size);
  // A folder of the run's own under the temporary folder, removed with the file at exit.
  static const util::testing::CTempFolder folder;
  static const std::string path = folder.PathGet("file");
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(model.content.data(), 1, model.content.size(), file);
    std::fclose(file);
  }
  util::CFileReader reader(path);
  for (size_t i = 2; i + 2 < size; i += 3) {
    const uint8_t argument = data[i + 1];
    switch (data[i] % 5) {
      case 0:
      case 1: {  // GetChar, up to 256 times or until the first error
        const int count = data[i] % 5 == 0 ? 1 : argument + 1;
        for (int n = 0; n < count; ++n) {
          std::int32_t c = 0;
          const std::string error = ErrorOf([&] { c = reader.GetChar(); });
          if (!model.pushed.empty()) {
            Check(error.empty() && c == static_cast<signed char>(model.pushed.back()));
            model.pushed.pop_back();
          } else if (model.next < static_cast<std::int64_t>(model.content.size())) {
            const char expected = model.content[static_cast<std::size_t>(model.next++)];
            model.line += expected == '\n';
            Check(error.empty() && c == static_cast<signed char>(expected));
          } else {
            Check(error == model.EndError());
            break;
          }
        }
        break;
      }
      case 2: {  // UngetChar
        const std::string error = ErrorOf([&] { reader.UngetChar(argument); });
        if (model.pushed.size() < 1024) {
          Check(error.empty());
          model.pushed.push_back(argument);
        } else {
          Check(error == "Too many characters pushed back");
        }
        break;
      }
      case 3: {  // Seek, sometimes before the start or past the end
        const std::int32_t offset = (argument << 8 | data[i + 2]) - 1000;
        const std::string error = ErrorOf([&] { reader.Seek(offset); });
        model.pushed.clear();
        if (offset < 0) {
          Check(error == path + ": Invalid argument");
        } else {
          Check(error.empty());
          model.next = model.blockStart = offset;
          model.endReported = false;
        }
        break;
      }
      case 4:  // Tell
        Check(reader.Tell() == model.next - static_cast<std::int64_t>(model.pushed.size()));
        break;
    }
    Check(reader.GetLineNumber() == model.line);
  }
  return 0;
}
