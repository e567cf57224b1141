// Test support: the process's current folder changed for one test and restored afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace util::testing {

class CScopedCurrentFolder {
 public:
  explicit CScopedCurrentFolder(const std::string& folder)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  CScopedCurrentFolder(const CScopedCurrentFolder&) = delete;
  CScopedCurrentFolder& operator=(const CScopedCurrentFolder&) = delete;
  ~CScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }

 private:
  const std::filesystem::path saved_;
};

}  // namespace util::testing
