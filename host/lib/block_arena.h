// A memory resource that hands out memory from blocks of a fixed size and gives it all back at
// once, for containers that grow to hold a whole design and are dropped with it.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

#include "host/lib/platform.h"

namespace lib {

// Takes blocks of kBlockSize bytes from the heap, and once it holds kSmallBlocks of them blocks
// of kLargeBlockSize in large pages (platform.h), so that a large design fills its memory with
// one fault a large page while a small one stays small; a request larger than the current block
// size gets a block of its own. Never reuses what it handed out before it is destroyed: unlike
// std::pmr::monotonic_buffer_resource, whose blocks grow geometrically, at most about one block
// is left unused. Not thread-safe.
class CBlockArena : public std::pmr::memory_resource {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;
  static constexpr std::size_t kSmallBlocks = 2;
  static constexpr std::size_t kLargeBlockSize = kLargePageSize;

  CBlockArena() = default;
  CBlockArena(const CBlockArena&) = delete;
  CBlockArena& operator=(const CBlockArena&) = delete;
  ~CBlockArena() override;

 private:
  struct CBlock {
    void* memory;
    std::size_t size;
    bool largePages;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
  // Takes a block of `size` bytes, in large pages or from the heap.
  void* TakeBlock(std::size_t size, bool largePages);

  std::vector<CBlock> blocks_;
  std::size_t filledBlocks_ = 0;  // the blocks taken at the block size, of their own none
  char* next_ = nullptr;          // the free part of the last of them
  std::size_t left_ = 0;
};

}  // namespace lib
