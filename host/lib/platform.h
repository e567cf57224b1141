// What the part library and the design database ask of the operating system: memory in large
// pages for what grows to the size of a whole design. One implementation per platform
// (platform_linux.cc here).
#pragma once

#include <cstddef>

namespace lib {

// The size of a large page.
inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

// Memory of at least `size` bytes, zeroed, beginning at a large page and asked for in large
// pages where the system has them, so that filling it takes one fault a large page rather than
// one for every small page (a last part shorter than a large page comes in small pages); throws
// std::bad_alloc when the system has none. Given back by GiveBackLargePages with the same size.
void* TakeLargePages(std::size_t size);
void GiveBackLargePages(void* pages, std::size_t size);

}  // namespace lib
