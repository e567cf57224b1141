#include "host/lib/block_arena.h"

#include <cstdint>
#include <new>

namespace lib {

CBlockArena::~CBlockArena() {
  for (void* block : blocks_) ::operator delete(block);
}

void* CBlockArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  const std::size_t skip = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) %
                           alignment;
  if (next_ == nullptr || skip + bytes > left_) {
    const std::size_t size = bytes + alignment > kBlockSize ? bytes + alignment : kBlockSize;
    blocks_.reserve(blocks_.size() + 1);
    void* block = ::operator new(size);
    blocks_.push_back(block);
    if (size != kBlockSize) {
      // A block of its own: the last block of kBlockSize keeps its free part.
      const auto start = reinterpret_cast<std::uintptr_t>(block);
      return static_cast<char*>(block) + (alignment - start % alignment) % alignment;
    }
    next_ = static_cast<char*>(block);
    left_ = kBlockSize;
    return do_allocate(bytes, alignment);
  }
  void* result = next_ + skip;
  next_ += skip + bytes;
  left_ -= skip + bytes;
  return result;
}

}  // namespace lib
