// A pin's label, fitted to its cell so that no label overlaps another: on one line at a font
// that shrinks with its length down to a floor; past that on two lines (a <tspan> each),
// broken before its last '[' ("ddr3_dq" "[12]"), else after the '_' nearest its middle, else
// at its middle character; a line still too long for the cell is squeezed to its width.
#pragma once

#include <string>

namespace app {

// The box a label's text takes: its lines' widths and their fonts' full height.
struct CLabelBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The box of the label `label` of the pin in the cell of side `pitch` whose top is `y` and
// whose middle is `centreX`.
CLabelBox LabelBox(const std::string& label, double centreX, double y, double pitch);

// Appends the label `label` under the shape of the pin in the cell of side `pitch` whose
// top is `y` and whose middle is `centreX`; when `ground`, on a rectangle of its box (class
// "label-ground", filled with the background), which hides a line drawn under it.
void AppendLabel(std::string& out, const std::string& label, double centreX, double y, double pitch,
                 bool ground);

}  // namespace app
