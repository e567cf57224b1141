// A new content for a file, which replaces the old one whole or not at all.
//
//   util::CFileReplacer file("out/board.json");  // a temporary file beside it
//   file.Write(text);
//   file.Commit();                               // flushed, closed and renamed onto the path
//
// Until Commit succeeds the path keeps what it had; a replacer destroyed without a successful
// Commit removes its temporary file, and so does the process when SIGTERM, SIGINT or SIGHUP
// ends it (unless the program handles those signals itself). Only a regular file is ever
// replaced: a symbolic link is followed to the file it names (made there when missing), and a
// device, a FIFO or a socket (/dev/null, /dev/stdout, a named pipe) is written in place, as
// `cp` and `sort -o` do, so that it stays what it is. A folder is refused. Every failure throws
// std::system_error, whose what() is the system's error text alone, for example "No space left
// on device".
#pragma once

#include <string>
#include <string_view>

namespace util {

class CFileReplacer {
 public:
  // Creates the temporary file in the folder of the file that `path` names once its links are
  // followed: named after it with a random suffix ("board.json.1a2b3c4d~"), never an existing
  // file; it gets the old file's permissions (and, where the caller may, its owner and group),
  // or those a new file created there gets. A device, a FIFO or a socket is opened in place
  // instead. Throws when it cannot be created or opened, "Is a directory" for a folder.
  explicit CFileReplacer(const std::string& path);
  CFileReplacer(const CFileReplacer&) = delete;
  CFileReplacer& operator=(const CFileReplacer&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~CFileReplacer();

  // Appends `data`, of any size, to the new content; short writes are continued until all is
  // written. Throws when it cannot be written, or after Commit.
  void Write(std::string_view data);

  // Flushes the new content to the disk, closes the temporary file and renames it onto the
  // file. Throws when any step fails, and when something other than a regular file has taken
  // the file's name meanwhile; the path then keeps what it had. In place, flushes and closes.
  void Commit();

 private:
  std::string target_;     // the file written, links followed
  std::string temporary_;  // empty once renamed, and when writing in place
  int descriptor_ = -1;    // -1 once closed
  int signalSlot_ = -1;    // the temporary file's record for the signal handlers
};

}  // namespace util
