#include "util/text/rounding.h"

#include <cmath>
#include <limits>

namespace util {

std::int32_t RoundToInt(double value) {
  const double rounded = std::floor(value + 0.5 - 0.000001);
  if (std::isnan(rounded)) {
    return 0;
  }
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded < kLowest ? kLowest
                                                     : rounded > kHighest ? kHighest : rounded);
}

double RoundHalfUp(double value) {
  // floor(value + 0.5) would round 0.49999999999999994 up, and odd whole numbers above 2^52 to
  // the next even one, where the sum itself is rounded; the fraction below is exact.
  const double whole = std::floor(value);
  return value - whole >= 0.5 ? whole + 1.0 : whole;
}

}  // namespace util
