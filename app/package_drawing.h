// The package drawing as an SVG document and as a self-contained HTML page.
//
// SVG: the pins on their grid (package_layout.h), one element per pin,
//   <g class="pin" data-number="A1" data-name="IO_L1P_34" data-bank="34" data-kind="io"
//      data-signals="led">  (data-signals: the placed signals, one a line; absent when free)
//     <title>its pin table row</title>  <circle|rect|polygon class="shape" fill="#rrggbb"/>
//     <circle class="ring"/> (when a violation names it)  <text class="label">led</text>
//   </g>
// filled with the bank's legend colour, shaped by kind (I/O a circle, power a square, ground a
// triangle, configuration a diamond), labelled with the placed signal (else the pin number; a
// label too long for its cell on two lines, <tspan> each),
// differential pairs joined by a line (class "pair"), and beside the grid the legend
// (class "legend-bank" swatches with data-bank and fill) and the violation list (class
// "violation", data-pin). Labels are fitted to their cells, so none overlaps another.
//
// HTML: the same SVG inside one page with no outside resource (its content security policy
// forbids any), a details panel that shows a pin's row on hover, and a search box that
// highlights the pins whose number, name or signal matches (class "found"); the page opened as
// page.html#find=NAME searches for NAME. Once loaded, the page's script writes its layout into
// <script type="application/json" id="drawing-layout">: {"origin": [x, y] of the drawing in the
// page, "labels": [[x, y, width, height]...] of every label in drawing units}.
#pragma once

#include <string>

#include "app/package_map.h"

namespace app {

// Appends the SVG document of `map` to `out`.
void AppendPackageSvg(std::string& out, const CPackageMap& map);

// Appends the HTML page of `map` to `out`.
void AppendPackagePage(std::string& out, const CPackageMap& map);

}  // namespace app
