// The package drawing as an SVG document.
//
// SVG: the pins on their grid (package_layout.h), one element per pin,
//   <g class="pin" data-number="A1" data-name="IO_L1P_34" data-bank="34" data-kind="io"
//      data-signals="led">  (data-signals: the placed signals, one a line; absent when free)
//     <title>its pin table row</title>  <circle|rect|polygon class="shape" fill="#rrggbb"/>
//     <circle|rect|polygon class="hole" fill="#ffffff"/> (when free)
//     <text class="bank-name">34</text> (when the banks are more than colours tell apart)
//     <circle class="ring"/> (when a violation names it)  <text class="label">led</text>
//   </g>
// filled with the bank's legend colour, hollow when free, shaped by kind (I/O a circle, power a
// square, ground a triangle, configuration a diamond), labelled with the placed signal (else the
// pin number; a label too long for its cell on two lines, <tspan> each),
// differential pairs joined by a line (class "pair"; a long one dashed, class "pair far", with
// the labels it crosses drawn on a <rect class="label-ground"> that hides it), the ball grid's
// row and column headers (<g class="row-headers|column-headers">, each on a white band), and
// beside the grid the legend
// (class "legend-bank" swatches with data-bank and fill) and the violation list (class
// "violation", data-pin). Labels are fitted to their cells, so none overlaps another.
#pragma once

#include <string>

#include "app/package_map/package_map.h"

namespace app {

// Appends the SVG document of `map` to `out`.
void AppendPackageSvg(std::string& out, const CPackageMap& map);

// Appends the grid part of the drawing of `map` (title, package, headers, pairs and pins), as
// an <svg id="package"> element of its own, for a page that shows it apart from the legend.
void AppendGridSvgElement(std::string& out, const CPackageMap& map);

// Appends the legend part of the drawing of `map` as an <svg id="legend-drawing"> element whose
// view box is the legend's place in the whole drawing (its coordinates are the drawing's).
void AppendLegendSvgElement(std::string& out, const CPackageMap& map);

}  // namespace app
