/*
 * Serves requests by moving a pointer through the current block and taking a new block when the
 * rest is too short. Every block is recorded with its size and origin, which the destructor needs
 * to return it the right way.
 */
#include "host/lib/block_arena.h"

#include <cstdint>
#include <new>

#include "host/lib/platform.h"

namespace lib {

CBlockArena::~CBlockArena() {
  for (const CBlock& block : blocks_) {
    if (block.largePages) {
      GiveBackLargePages(block.memory, block.size);
    } else {
      ::operator delete(block.memory);
    }
  }
}

void* CBlockArena::TakeBlock(std::size_t size, bool largePages) {
  // Making room first means the push_back below cannot throw and leak the block just taken.
  blocks_.reserve(blocks_.size() + 1);
  void* memory = largePages ? TakeLargePages(size) : ::operator new(size);
  blocks_.push_back({memory, size, largePages});
  return memory;
}

void* CBlockArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  // The outer remainder turns a full `alignment` into 0: an address 3 past a multiple of 8 skips
  // 5, an aligned one skips 0.
  const std::size_t skip = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) %
                           alignment;
  if (next_ == nullptr || skip + bytes > left_) {
    const bool large = filledBlocks_ >= kSmallBlocks;
    const std::size_t blockSize = large ? kLargeBlockSize : kBlockSize;
    // Counting the whole alignment leaves room for the worst skip, so the retry below always fits
    // its fresh block and recurses only once.
    if (bytes + alignment > blockSize) {
      // A block of its own: the last block of the block size keeps its free part.
      void* block = TakeBlock(bytes + alignment, false);
      const auto start = reinterpret_cast<std::uintptr_t>(block);
      return static_cast<char*>(block) + (alignment - start % alignment) % alignment;
    }
    next_ = static_cast<char*>(TakeBlock(blockSize, large));
    left_ = blockSize;
    ++filledBlocks_;
    return do_allocate(bytes, alignment);
  }
  void* result = next_ + skip;
  next_ += skip + bytes;
  left_ -= skip + bytes;
  return result;
}

}  // namespace lib
