// Linux implementation of the part library's platform interface: anonymous memory advised into
// transparent huge pages.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "host/lib/platform.h"

namespace lib {

void* TakeLargePages(std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t length = (size + page - 1) / page * page;
  // A large page more than asked for, so that a run of `length` bytes beginning at a large page
  // lies within; the ends beside it go back at once.
  const std::uintptr_t mapped = length + kLargePageSize;
  void* pages = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(pages);
  const std::uintptr_t aligned = (start + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
  if (aligned > start) ::munmap(pages, aligned - start);
  if (const std::uintptr_t tail = start + mapped - (aligned + length); tail > 0) {
    ::munmap(reinterpret_cast<void*>(aligned + length), tail);
  }
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void GiveBackLargePages(void* pages, std::size_t size) { ::munmap(pages, size); }

}  // namespace lib
