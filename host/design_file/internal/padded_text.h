// A design file's text in one buffer followed by the padding that simdjson reads past the end
// of a text (SIMDJSON_PADDING bytes), read in bounded form: at most the file limit and one byte
// more, so that an endless input (a pipe, /dev/zero) ends at the limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {
class CReadableFile;
}

namespace host::design_file {

//
// A text that can be had again (a copy, a regular file read once more) may give back the pages
// that a reader has passed, so that the text does not stay whole in memory beside what is made
// of it; the text is then no longer whole, and its source must be read again for another pass.
class CPaddedText {
 public:
  // The padding after the text, as simdjson asks for it.
  static const std::size_t kPadding;

  // A copy of `text`, whose passed pages may be given back.
  explicit CPaddedText(std::string_view text);
  // Reads `file`, the file `fileName` (for messages), up to `maxSize` bytes and one more; stops
  // after a piece that holds a NUL byte, which no JSON text holds (the place of the fault is
  // then within what was read). A failed read throws CDesignLoadError with the system's text.
  // `mayDrop`: the passed pages may be given back (the file can be read again).
  CPaddedText(CReadableFile& file, const std::string& fileName, std::uint64_t maxSize,
              bool mayDrop);
  ~CPaddedText();
  CPaddedText(const CPaddedText&) = delete;
  CPaddedText& operator=(const CPaddedText&) = delete;

  // The bytes read.
  std::string_view TextGet() const { return {data_, size_}; }
  // The size of the buffer: the text and at least kPadding bytes after it.
  std::size_t CapacityGet() const { return capacity_; }
  // Whether the text is the whole file, within the limit and free of NUL bytes.
  bool IsWholeGet() const { return whole_; }
  // Frees the buffer; the text is empty after.
  void Release();
  // Tells that the bytes before `at`, a place in the text, will not be read again: when the
  // text may give back its pages, those it has passed by a step go back to the system.
  void Passed(const char* at);
  // Whether pages of the text have been given back: only its source still holds it whole.
  bool HasDroppedGet() const { return dropped_ != nullptr; }

 private:
  // Makes room for at least `size` bytes of text and the padding, keeping the text.
  void Reserve(std::size_t size);
  // Zeroes the padding after the text.
  void EndText();

  char* data_ = nullptr;  // from lib::TakeLargePages
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool whole_ = true;
  bool mayDrop_ = false;
  const char* dropped_ = nullptr;  // the end of the pages given back, if any
};

}  // namespace host::design_file
