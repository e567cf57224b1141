// A memory resource that hands out memory from blocks of a fixed size and gives it all back at
// once, for containers that grow to hold a whole design and are dropped with it.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace lib {

// Takes blocks of kBlockSize bytes (a larger request gets a block of its own) and never reuses
// what it handed out before it is destroyed: unlike std::pmr::monotonic_buffer_resource, whose
// blocks grow geometrically, at most about one block is left unused. Not thread-safe.
class CBlockArena : public std::pmr::memory_resource {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  CBlockArena() = default;
  CBlockArena(const CBlockArena&) = delete;
  CBlockArena& operator=(const CBlockArena&) = delete;
  ~CBlockArena() override;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  std::vector<void*> blocks_;
  char* next_ = nullptr;  // the free part of the last block of kBlockSize
  std::size_t left_ = 0;
};

}  // namespace lib
