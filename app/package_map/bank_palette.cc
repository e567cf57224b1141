#include "app/package_map/bank_palette.h"

#include <iterator>

namespace app {

namespace {

// The palette's colours before it repeats, made at build time by make_bank_palette
// (bank_palette_maker.cc).
constexpr const char* kPalette[] = {
#include "app/package_map/bank_palette_table.inc"
};

}  // namespace

std::vector<std::string> BankPalette(std::size_t count) {
  std::vector<std::string> colours;
  colours.reserve(count);
  for (std::size_t i = 0; i < count; ++i) colours.emplace_back(kPalette[i % std::size(kPalette)]);
  return colours;
}

}  // namespace app
