// A new content for a file, which replaces the old one whole or not at all.
//
//   util::CFileReplacer file("out/board.json");  // a temporary file beside it
//   file.Write(text);
//   file.Commit();                               // flushed, closed and renamed onto the path
//
// Until Commit succeeds the path keeps what it had; a replacer destroyed without a successful
// Commit removes its temporary file. Every failure throws std::system_error, whose what() is
// the system's error text alone, for example "No space left on device".
#pragma once

#include <string>
#include <string_view>

namespace util {

class CFileReplacer {
 public:
  // Creates the temporary file beside `path`: named after it with a random suffix
  // ("board.json.1a2b3c4d~"), never an existing file, with the permissions a new file created
  // there gets. Throws when it cannot be created.
  explicit CFileReplacer(const std::string& path);
  CFileReplacer(const CFileReplacer&) = delete;
  CFileReplacer& operator=(const CFileReplacer&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~CFileReplacer();

  // Appends `data` to the new content. Throws when it cannot be written, or after Commit.
  void Write(std::string_view data);

  // Flushes the new content to the disk, closes the temporary file and renames it onto the
  // path. Throws when any step fails; the path then keeps what it had.
  void Commit();

 private:
  std::string path_;
  std::string temporary_;  // empty once renamed
  int descriptor_ = -1;    // -1 once closed
};

}  // namespace util
