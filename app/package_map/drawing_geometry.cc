/*
 * Measures the drawing before it is written: the cell size from the package's larger dimension,
 * the grid's corner, and the legend's place and extent from the texts it will hold. BankText and
 * ViolationLines also supply the texts AppendLegend writes, so the measured and the drawn lines
 * agree. The height, however, is a line count kept in step with AppendLegend by hand, so a row
 * added there needs room here too.
 */
#include "app/package_map/drawing_geometry.h"

#include <algorithm>
#include <cmath>

#include "app/package_map/svg_writer.h"

namespace app {

namespace {

constexpr std::size_t kViolationColumns = 60;

// The lines of the legend column, for its width.
std::vector<std::string> LegendLines(const CPackageMap& map) {
  std::vector<std::string> lines = {"Banks", "Pins", "Differential pair", "Check violation"};
  for (const CMapBank& bank : map.banks) lines.push_back(BankText(bank));
  lines.push_back("Check violations (" + std::to_string(map.violations.size()) + ")");
  for (const CMapViolation& violation : map.violations) {
    for (std::string& line : ViolationLines(violation)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

// An empty name marks the entry for pins outside the banks.
std::string BankText(const CMapBank& bank) {
  if (bank.name.empty()) return "No bank";
  return "Bank " + bank.name + (bank.supply.empty() ? "" : ", " + bank.supply + " V");
}

std::vector<std::string> ViolationLines(const CMapViolation& violation) {
  std::string text = violation.severity + " " + violation.rule;
  if (!violation.pin.empty()) text += " pin " + violation.pin;
  if (!violation.signal.empty()) text += " " + violation.signal;
  text += ": " + violation.message;
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the joining blank: 56 characters and a word of 3 make 60 and fit, 57 make 61 and
    // wrap. The test for an empty line lets an overlong word stand alone instead of pushing an
    // empty line.
    if (!line.empty() && CharCount(line) + 1 + CharCount(word) > kViolationColumns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    start = end + 1;
  }
  // The text holds at least the colon, so the result has one line or more; AppendLegend subtracts
  // 1 from the count and relies on that.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

CGeometry GeometryGet(const CPackageMap& map) {
  const CPackageLayout& layout = map.layout;
  const bool headers = layout.style == EPackageStyle::eBallGrid;
  CGeometry g;
  // At least 1, so that an empty layout does not divide by zero.
  const double cells =
      static_cast<double>(std::max<std::size_t>(1, std::max(layout.columns, layout.rows)));
  // Small packages get larger cells, so that a drawing is never tiny; text scales with them.
  g.pitch = std::clamp(std::round(720.0 / cells), 48.0, 96.0);
  g.gridX = kMargin + (headers ? 0.9 * g.pitch : 0);
  g.gridY = kTitleHeight + kMargin + (headers ? 0.6 * g.pitch : 0);
  const double gridRight = g.gridX + static_cast<double>(layout.columns) * g.pitch;
  const double gridBottom = g.gridY + static_cast<double>(layout.rows) * g.pitch;
  g.legendX = gridRight + 2 * kMargin;
  std::size_t widest = 0;
  const std::vector<std::string> lines = LegendLines(map);
  for (const std::string& line : lines) widest = std::max(widest, CharCount(line));
  const double legendWidth = 36 + static_cast<double>(widest) * kCharWidth * kLegendFont;
  // The headings and entries of the legend, its violation lines, and a gap after each violation.
  const double legendLines =
      4.0 + static_cast<double>(lines.size()) + 0.3 * static_cast<double>(map.violations.size());
  // With two banks and no violations, lines holds 7 texts, so 4 + 7 + 4 = 15 lines are reserved,
  // and AppendLegend uses 14.
  const double legendBottom = kTitleHeight + kMargin + legendLines * kLegendLine + 4 * kLegendLine;
  g.width = std::ceil(g.legendX + legendWidth + kMargin);
  g.height = std::ceil(std::max(gridBottom, legendBottom) + kMargin);
  return g;
}

}  // namespace app
