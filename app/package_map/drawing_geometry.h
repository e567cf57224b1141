// Where the parts of a package drawing go: its measures in drawing units (one unit a CSS pixel
// at scale 1), the places of the grid and the legend, and the texts of the legend's lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/package_map/package_map.h"

namespace app {

inline constexpr double kMargin = 16;
inline constexpr double kTitleHeight = 36;
inline constexpr double kLegendFont = 13;
inline constexpr double kLegendLine = 20;
// A monospaced glyph's advance, in ems (DejaVu Sans Mono: 0.602).
inline constexpr double kCharWidth = 0.61;

// The places of a drawing's parts.
struct CGeometry {
  double pitch = 40;  // a cell's side
  double gridX = 0;   // the grid's top left corner
  double gridY = 0;
  double legendX = 0;
  double width = 0;
  double height = 0;
};

// The geometry of the drawing of `map`: cells sized to the package (small packages get larger
// cells, so that a drawing is never tiny), the legend beside the grid, wide and tall enough for
// its lines.
CGeometry GeometryGet(const CPackageMap& map);

// How far apart two cell rows or columns are.
inline std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// The legend's text of `bank`: "Bank NAME", with its supply when the design gives it
// ("Bank 14, 3.3 V"), or "No bank".
std::string BankText(const CMapBank& bank);

// A violation's text in lines of at most 60 characters (a longer word has a line of its own),
// broken at blanks.
std::vector<std::string> ViolationLines(const CMapViolation& violation);

}  // namespace app
