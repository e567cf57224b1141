#include "host/design_file/whole_file.h"

#include "host/design_file/internal/platform.h"

namespace host {

bool ReadFileText(const std::string& path, std::string& content, std::string& error) {
  return ReadWholeFile(path, content, error);
}

}  // namespace host
