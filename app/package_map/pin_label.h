// A pin's label, fitted to its cell so that no label overlaps another: on one line at a font
// that shrinks with its length down to a floor; past that on two lines (a <tspan> each),
// broken before its last '[' ("ddr3_dq" "[12]"), else after the '_' nearest its middle, else
// at its middle character; a line still too long for the cell is squeezed to its width.
#pragma once

#include <string>

namespace app {

// Appends the label `label` under the shape of the pin in the cell of side `pitch` whose
// top is `y` and whose middle is `centreX`.
void AppendLabel(std::string& out, const std::string& label, double centreX, double y,
                 double pitch);

}  // namespace app
