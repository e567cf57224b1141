// The check of a drive-strength text from the part library.
#pragma once

#include <string>

namespace db {

// Whether `text` is a drive strength: a whole number of milliamperes from 1 to 999, written
// in decimal digits, optionally followed by the unit "mA" in any letter case, with blanks
// allowed around the number and before the unit. On success `*strength` is set to the number
// alone, without leading zeros ("08 mA" => "8", " 12MA " => "12", "24" => "24"); otherwise it
// is left unchanged and false is returned ("", "0", "1000", "-4", "4 A", "fast" => false).
bool isCorrectStrength(std::string* strength, const std::string& text);

}  // namespace db
