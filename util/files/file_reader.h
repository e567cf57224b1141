// Reading a file byte by byte, with push-back, a line count, and absolute offsets.
//
//   CFileReader reader("pins.csv");            // throws "pins.csv: No such file or directory"
//   const std::int32_t c = reader.GetChar();   // bytes 0x80 to 0xFF come back as -128 to -1
//   reader.UngetChar(c);                       // the next GetChar returns c again
//
// Every failure throws a std::runtime_error; callers need no checks of their own. The file is
// read in blocks of 8192 bytes; GetChar is inline and answers from the current block, so
// reading a byte costs no call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace util {
namespace internal {

// The reader's state but for its position in the block. It is declared here only so that
// GetChar can be inline; nothing outside CFileReader may touch it.
struct CFileReaderRecord {
  static constexpr std::int32_t kBlockSize = 8192;
  static constexpr std::int32_t kPushBackCapacity = 1024;

  CFileReaderRecord() = default;
  CFileReaderRecord(const CFileReaderRecord&) = delete;
  CFileReaderRecord& operator=(const CFileReaderRecord&) = delete;
  ~CFileReaderRecord();  // closes the stream if it is open

  std::string fileName;
  std::FILE* stream = nullptr;
  unsigned char buffer[kBlockSize];
  std::int32_t filled = 0;  // valid bytes in buffer, the result of the last block read
  std::int32_t line = 1;    // 1 plus the line feeds in the file before `counted`
  const unsigned char* counted = buffer;
  unsigned char pushback[kPushBackCapacity];
  std::int32_t pushed = 0;  // characters on the push-back stack
};

}  // namespace internal

class CFileReader {
 public:
  // Opens `fileName` for reading in binary mode and reads its first block; an empty file is no
  // error. Throws "<fileName>: <system error text>" when the file cannot be opened or read.
  explicit CFileReader(const std::string& fileName);
  CFileReader(const CFileReader&) = delete;
  CFileReader& operator=(const CFileReader&) = delete;
  ~CFileReader();

  // Returns the next character as a signed 8-bit value widened to 32 bits: the last pushed-back
  // character if any, otherwise the next byte of the file, counting line feeds. At the end of
  // the data throws "End of file" when the last block was full and "Unexpected end of file"
  // when it was not (an empty file included); a read error throws "<fileName>: <error text>".
  std::int32_t GetChar() {
    if (next_ < limit_) {
      return static_cast<signed char>(*next_++);
    }
    return GetCharSlowly();
  }

  // Pushes the low 8 bits of `c` back, to be returned by the next GetChar; the line count stays.
  // Throws "Too many characters pushed back" when 1024 are already waiting.
  void UngetChar(std::int32_t c);

  // Moves to the absolute byte `offset`, drops pushed-back characters and reads the block
  // there; the line count stays. An offset past the end gives an end-of-file error at the
  // next GetChar. Throws "<fileName>: <error text>" when the system refuses the offset (a
  // negative one) or the read.
  void Seek(std::int32_t offset);

  // Returns the file offset of the next character GetChar takes from the file, pushed-back
  // characters counted as not yet read. Throws "<fileName>: <error text>" when the offset
  // cannot be had or does not fit in 32 bits.
  std::int32_t Tell() const;

  // Returns the line number: 1 plus the line feeds read from the file.
  std::int32_t GetLineNumber() const;

  // Returns the name given to the constructor.
  std::string GetFileName() const { return record_->fileName; }

 private:
  // GetChar where the block cannot answer: a pushed-back character, or the next block.
  std::int32_t GetCharSlowly();
  // Adds the line feeds delivered from the block since the last count to the line number.
  void CountLines() const;
  void ReadBlock();
  [[noreturn]] void ThrowSystemError(int error) const;
  // The index in the block of the next byte to deliver.
  std::int32_t Position() const;

  // The position in the block lives in the object, as pointers, so that the byte path neither
  // goes through the record nor reloads a 32-bit index; either makes it markedly slower.
  // limit_ is the end of the block's valid bytes while nothing is pushed back, and the start
  // of the block while something is, so that GetChar needs one test per byte.
  const unsigned char* next_ = nullptr;
  const unsigned char* limit_ = nullptr;
  std::unique_ptr<internal::CFileReaderRecord> record_;
};

}  // namespace util
