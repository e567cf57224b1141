#include "host/design_file/whole_file.h"

#include "host/design_file/internal/platform.h"

namespace host {

bool ReadFileText(const std::string& path, std::string& content, std::string& error) {
  CReadableFile file(path);
  if (!file.IsOpen()) {
    error = file.ErrorGet();
    return false;
  }
  content.clear();
  char piece[1 << 16];
  for (;;) {
    const long count = file.Read(piece, sizeof piece);
    if (count < 0) {
      error = file.ErrorGet();
      return false;
    }
    if (count == 0) return true;
    content.append(piece, static_cast<std::size_t>(count));
  }
}

}  // namespace host
