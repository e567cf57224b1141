/*
 * Reads through a platform descriptor while counting the bytes taken, and keeps the first outcome
 * other than eRead in ended_, which later reads return without touching the descriptor.
 */
#include "util/files/bounded_input.h"

#include <algorithm>

#include "util/files/internal/platform.h"

namespace util {

CBoundedInput::CBoundedInput(const std::string& path, std::uint64_t maxSize) : maxSize_(maxSize) {
  descriptor_ = files_platform::OpenForReading(path, error_);
  if (descriptor_ < 0) ended_ = EOutcome::eUnreadable;
}

CBoundedInput::~CBoundedInput() {
  if (descriptor_ >= 0) files_platform::CloseDescriptor(descriptor_);
}

CBoundedInput::EOutcome CBoundedInput::Read(char* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  if (ended_ != EOutcome::eRead) return ended_;
  // One byte past the limit tells a file of exactly the limit from a longer one.
  const std::uint64_t room = maxSize_ - std::min(maxSize_, taken_) + 1;
  // With a limit of 10 and 10 bytes taken, room is 1: getting nothing means the end, getting a
  // byte means too large.
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, room));
  const long got = files_platform::ReadSome(descriptor_, buffer, wanted, error_);
  if (got < 0) return ended_ = EOutcome::eUnreadable;
  if (got == 0) return ended_ = EOutcome::eEnd;
  taken_ += static_cast<std::uint64_t>(got);
  // count is still 0 here, although buffer already holds the bytes that crossed the limit.
  if (taken_ > maxSize_) return ended_ = EOutcome::eTooLarge;
  count = static_cast<std::size_t>(got);
  return EOutcome::eRead;
}

}  // namespace util
