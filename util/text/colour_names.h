// Colours and their texts: one of 80 fixed names ("Orange Red"), "default" for the default
// colour, or three decimal components separated by commas ("1, 2, 3").
//
// The name table is part of the interface; names compare exactly (case and blanks count).
// Its look-up tables are built on first use, safely from any thread, and kept for the life of
// the process.
#pragma once

#include <cstdint>
#include <string>

namespace util {

// A colour's red, green and blue components: 0 to 255 for ordinary colours, -1 in all three for
// the default colour.
struct RgbColour {
  std::int32_t red;
  std::int32_t green;
  std::int32_t blue;
};

bool operator==(const RgbColour& a, const RgbColour& b);
bool operator!=(const RgbColour& a, const RgbColour& b);

// Returns the table name of `colour` when all three components match a row, "default" for
// (-1, -1, -1), and otherwise the components in decimal separated by ", ":
//   (255, 69, 0) => "Orange Red"   (1, 2, 3) => "1, 2, 3"   (255, 0, -5) => "255, 0, -5"
std::string ColourName(const RgbColour& colour);

// Reads `text` into `colour` and returns true, or returns false and leaves `colour` unchanged.
// A text that starts with a letter after leading white space must be a table name or
// "default", exactly ("Red", "  Red" but not "red" or "Red "). Any other text must be three
// parts separated by ',', each a decimal number from 0 to 255 with an optional sign and white
// space around it: "1 , 2 , 3" and "+5,0,0" are read, "256,0,0", "1,,3", "1,2,3," and
// "-1,-1,-1" are not.
bool ParseColour(const std::string& text, RgbColour& colour);

}  // namespace util
