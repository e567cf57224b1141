// Made-up designs for the package drawing's tests and benchmark: the generated designs of
// host/design_file with what the drawing shows added (version 2): the kind of each power,
// ground and configuration pin, the P and N pins of pairs, and every signal placed on an I/O pin.
#pragma once

#include <cstddef>
#include <string>

namespace app::testing {

// The text of a ball-grid design with `pinCount` pins and `signalCount` signals (fewer than
// its I/O pins), signal i placed on the design's i-th I/O pin.
std::string MapTestDesignText(std::size_t pinCount, std::size_t signalCount);

}  // namespace app::testing
