// Linux implementation of the part library's platform interface: anonymous memory advised into
// transparent huge pages.
#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "host/lib/platform.h"

namespace lib {

void* TakeLargePages(std::size_t size) {
  // A large page more than asked for, so that an aligned run of `size` bytes lies within; the
  // ends beside it go back at once.
  const std::size_t mapped = size + kLargePageSize;
  void* pages = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(pages);
  const std::uintptr_t aligned = (start + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
  if (aligned > start) ::munmap(pages, aligned - start);
  if (const std::uintptr_t tail = start + mapped - (aligned + size); tail > 0) {
    ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  }
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void GiveBackLargePages(void* pages, std::size_t size) { ::munmap(pages, size); }

}  // namespace lib
