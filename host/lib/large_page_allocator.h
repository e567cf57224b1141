// An allocator for the large arrays of a design (indexes, pin tables): an array of a large page
// or more is taken in large pages (platform.h), a smaller one from the heap.
#pragma once

#include <cstddef>
#include <new>

#include "host/lib/platform.h"

namespace lib {

template <typename T>
class CLargePageAllocator {
 public:
  using value_type = T;

  CLargePageAllocator() = default;
  template <typename U>
  CLargePageAllocator(const CLargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLargePageSize) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(TakeLargePages(bytes));
  }
  void deallocate(T* array, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLargePageSize) {
      ::operator delete(array);
    } else {
      GiveBackLargePages(array, bytes);
    }
  }

  template <typename U>
  bool operator==(const CLargePageAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const CLargePageAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace lib
