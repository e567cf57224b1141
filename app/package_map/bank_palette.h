// The fill colours of a package drawing's banks: a palette chosen in CIELAB, where distance is
// what the eye sees, so that bank colours stay apart in hue and lightness.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

// How many banks the palette tells apart by colour alone: its first colours are at least 25
// CIE76 units apart from each other and from kNoBankColour. A design with more banks has its
// bank names written in the pins.
inline constexpr std::size_t kDistinctBankColours = 28;

// The fill of the pins outside any bank.
inline constexpr const char* kNoBankColour = "#c8c8c8";

// The first `count` bank colours, "#rrggbb", in legend order: each the colour of the sRGB grid
// (steps of 15) farthest from the colours before it, from the grey of kNoBankColour, from white
// and from the violation ring's red, and at least 15 units of lightness from the one before it,
// so that neighbouring entries differ in lightness as well as hue. Lightness stays between 50
// and 88 (dark outlines and labels read on every fill), chroma between 20 and 70 (no greys, no
// glaring colours). The first colours are the same for any count; past 256 the palette repeats.
std::vector<std::string> BankPalette(std::size_t count);

}  // namespace app
