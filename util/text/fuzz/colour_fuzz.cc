// ParseColour reads back what ColourName writes, for any colour it accepts and any colour of
// components 0 to 255, and neither crashes on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/text/colour_names.h"

namespace {

bool Ordinary(std::int32_t component) { return component >= 0 && component <= 255; }

void ExpectRoundTrip(const util::RgbColour& colour) {
  util::RgbColour parsed{-7, -7, -7};
  if (!util::ParseColour(util::ColourName(colour), parsed) || parsed != colour) std::abort();
}

}  // namespace

// Input: the text to parse; its first twelve bytes are also read as a colour's components.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const util::RgbColour untouched{11, 22, 33};
  util::RgbColour parsed = untouched;
  if (util::ParseColour(text, parsed)) {
    const bool isDefault = parsed == util::RgbColour{-1, -1, -1};
    if (!isDefault && !(Ordinary(parsed.red) && Ordinary(parsed.green) && Ordinary(parsed.blue))) {
      std::abort();
    }
    ExpectRoundTrip(parsed);
  } else if (parsed != untouched) {
    std::abort();
  }
  if (size >= 12) {
    util::RgbColour colour;
    std::memcpy(&colour.red, data, 4);
    std::memcpy(&colour.green, data + 4, 4);
    std::memcpy(&colour.blue, data + 8, 4);
    if (Ordinary(colour.red) && Ordinary(colour.green) && Ordinary(colour.blue)) {
      ExpectRoundTrip(colour);
    } else {
      util::ColourName(colour);
    }
  }
  return 0;
}
