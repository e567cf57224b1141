// A design file's text in one buffer followed by the padding that simdjson reads past the end
// of a text (SIMDJSON_PADDING bytes), read in bounded form: at most the file limit and one byte
// more, so that an endless input (a pipe, /dev/zero) ends at the limit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {
class CReadableFile;
}

namespace host::design_file {

class CPaddedText {
 public:
  // The padding after the text, as simdjson asks for it.
  static const std::size_t kPadding;

  // A copy of `text`.
  explicit CPaddedText(std::string_view text);
  // Reads `file`, the file `fileName` (for messages), up to `maxSize` bytes and one more; stops
  // after a piece that holds a NUL byte, which no JSON text holds (the place of the fault is
  // then within what was read). A failed read throws CDesignLoadError with the system's text.
  CPaddedText(CReadableFile& file, const std::string& fileName, std::uint64_t maxSize);

  // The bytes read.
  std::string_view TextGet() const { return {data_.get(), size_}; }
  // The size of the buffer: the text and at least kPadding bytes after it.
  std::size_t CapacityGet() const { return capacity_; }
  // Whether the text is the whole file, within the limit and free of NUL bytes.
  bool IsWholeGet() const { return whole_; }
  // Frees the buffer; the text is empty after.
  void Release();

 private:
  // Makes room for at least `size` bytes of text and the padding, keeping the text.
  void Reserve(std::size_t size);
  // Zeroes the padding after the text.
  void EndText();

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool whole_ = true;
};

}  // namespace host::design_file
