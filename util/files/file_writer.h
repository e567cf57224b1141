// Writing a new file with every write checked.
//
//   CFileWriter writer("report.txt");  // created or truncated
//   writer.PutString("bank 1\n");
//   writer.Close();                     // a failure to write the last block throws here
//
// Every failure throws a std::runtime_error whose message is the system's error text alone,
// for example "No space left on device". Writing after Close throws "Bad file descriptor".
#pragma once

#include <memory>
#include <string>

namespace util {

class CFileWriter {
 public:
  // Creates or truncates `fileName` for writing in text mode. Throws when it cannot be opened.
  explicit CFileWriter(const std::string& fileName);
  CFileWriter(const CFileWriter&) = delete;
  CFileWriter& operator=(const CFileWriter&) = delete;
  // Closes the file if it is still open; a failure at that point goes unreported, so callers
  // that need to know call Close.
  ~CFileWriter();

  // Writes the character `c` (its low 8 bits) and returns it as an unsigned char value.
  int PutChar(int c);

  // Writes the `length` bytes at `data` and returns `length`. A negative length, or a null
  // `data` with a positive length, throws "Invalid argument" and writes nothing.
  int Write(const void* data, int length);

  // Writes every character of `text`, zero characters included, and returns a non-negative
  // value.
  int PutString(const std::string& text);

  // Flushes and closes the file; throws when that fails. Does nothing when already closed.
  void Close();

 private:
  struct Record;
  std::unique_ptr<Record> record_;
};

}  // namespace util
