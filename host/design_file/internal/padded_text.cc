#include "host/design_file/internal/padded_text.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>

#include "host/design_file/design_loader.h"
#include "host/design_file/internal/platform.h"
#include "host/lib/platform.h"

namespace host::design_file {

namespace {

// The first read of a file whose size is not known, and the least that a read asks for.
constexpr std::size_t kPiece = 64 * 1024;
// The least run of passed bytes given back at once.
constexpr std::ptrdiff_t kDropStep = 1 << 20;

}  // namespace

const std::size_t CPaddedText::kPadding = simdjson::SIMDJSON_PADDING;

CPaddedText::CPaddedText(std::string_view text) : mayDrop_(true) {
  Reserve(text.size());
  if (!text.empty()) std::memcpy(data_, text.data(), text.size());
  size_ = text.size();
  EndText();
}

CPaddedText::CPaddedText(CReadableFile& file, const std::string& fileName,
                         std::uint64_t maxSize, bool mayDrop)
    : mayDrop_(mayDrop) {
  // One byte past the limit tells a file of exactly the limit from a longer one.
  const std::uint64_t most = maxSize == UINT64_MAX ? maxSize : maxSize + 1;
  // A regular file is read into a buffer of its size (and a piece more, to see it end); a
  // file that grows meanwhile, a pipe or a device into a buffer that doubles.
  Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.SizeAtOpenGet() + kPiece, most)));
  while (size_ < most) {
    if (capacity_ - kPadding - size_ < kPiece) {
      const std::uint64_t grown = std::max<std::uint64_t>(std::uint64_t{size_} * 2, size_ + kPiece);
      Reserve(static_cast<std::size_t>(std::min(grown, most)));
    }
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(capacity_ - kPadding - size_, most - size_));
    const long got = file.Read(data_ + size_, wanted);
    if (got < 0) throw CDesignLoadError(fileName + ": cannot read: " + file.ErrorGet());
    if (got == 0) break;
    const char* piece = data_ + size_;
    size_ += static_cast<std::size_t>(got);
    if (std::memchr(piece, '\0', static_cast<std::size_t>(got)) != nullptr) {
      whole_ = false;
      break;
    }
  }
  if (size_ == most) whole_ = false;
  EndText();
}

CPaddedText::~CPaddedText() { Release(); }

void CPaddedText::EndText() { std::memset(data_ + size_, 0, kPadding); }

void CPaddedText::Reserve(std::size_t size) {
  const std::size_t capacity = std::max(size, kPiece) + kPadding;
  if (capacity <= capacity_) return;
  // A page is taken only when the text reaches it.
  char* data = static_cast<char*>(lib::TakeLargePages(capacity));
  const std::size_t kept = size_;
  if (kept > 0) std::memcpy(data, data_, kept);
  Release();
  data_ = data;
  size_ = kept;
  capacity_ = capacity;
}

void CPaddedText::Release() {
  if (data_ != nullptr) lib::GiveBackLargePages(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

void CPaddedText::Passed(const char* at) {
  if (!mayDrop_) return;
  const char* from = dropped_ == nullptr ? data_ : dropped_;
  if (at - from < kDropStep) return;
  DropPages(const_cast<char*>(from), const_cast<char*>(at));
  dropped_ = at;
}

}  // namespace host::design_file
