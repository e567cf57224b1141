/*
 * Writes the legend from top to bottom with one running y: banks, pin shapes, placed and free
 * pins, the pair and violation marks, then the violations themselves. Each row first moves y down
 * by a line and then draws just above it, so rows can be added or reordered without recomputing
 * positions. The total advance has to stay within the height GeometryGet reserves.
 */
#include "app/package_map/drawing_legend.h"

#include <utility>
#include <vector>

#include "app/output/xml_text.h"
#include "app/package_map/svg_writer.h"

namespace app {

void AppendLegend(std::string& out, const CPackageMap& map, const CGeometry& g) {
  double y = kTitleHeight + kMargin;
  const double x = g.legendX;
  const double swatch = 14;
  // Moves y itself, unlike entryText, whose caller has to advance the line first.
  auto heading = [&](const std::string& text) {
    y += kLegendLine;
    AppendText(out, "legend-heading", x, y - 5, kLegendFont + 1, text);
  };
  auto entryText = [&](const std::string& text) {
    AppendText(out, "legend", x + swatch + 8, y - 5, kLegendFont, text);
  };
  heading("Banks");
  for (const CMapBank& bank : map.banks) {
    y += kLegendLine;
    out += "<rect class=\"legend-bank\"";
    AppendAttribute(out, "data-bank", bank.name);
    AppendAttribute(out, "x", x);
    // The swatch spans y - 16 to y - 2, so its centre is at y - 9, the height at which the keys
    // and marks below are centred too.
    AppendAttribute(out, "y", y - swatch - 2);
    AppendAttribute(out, "width", swatch);
    AppendAttribute(out, "height", swatch);
    out += " fill=\"" + bank.colour + "\" stroke=\"#333\"/>";
    entryText(BankText(bank));
  }
  y += kLegendLine / 2;
  heading("Pins");
  // AppendShape takes a cell's pitch, not the shape's size, so the keys are drawn as if in a cell
  // of 28 * 0.9 = 25.2 units.
  const double keyPitch = 2 * swatch;
  const std::pair<lib::EPinKind, const char*> kinds[] = {{lib::ePinIo, "I/O"},
                                                         {lib::ePinPower, "Power"},
                                                         {lib::ePinGround, "Ground"},
                                                         {lib::ePinConfig, "Configuration"}};
  const char* const keyFill = "#999999";
  const double keyY = -swatch / 2 - 2;  // a key's centre below the line's top
  for (const auto& [kind, text] : kinds) {
    y += kLegendLine;
    out += "<g stroke=\"#333\">";
    AppendShape(out, kind, x + swatch / 2, y + keyY, keyPitch * 0.9, keyFill, "shape legend-kind");
    out += "</g>";
    entryText(text);
  }
  for (const bool placed : {true, false}) {
    y += kLegendLine;
    out += placed ? "<g class=\"legend-placed\" stroke=\"#333\">"
                  : "<g class=\"legend-free\" stroke=\"#333\">";
    AppendShape(out, lib::ePinIo, x + swatch / 2, y + keyY, keyPitch * 0.9, keyFill, "shape");
    if (!placed) {
      // Half the pitch of the shape beneath it, the same proportion AppendPin uses for a free
      // pin's hole.
      AppendShape(out, lib::ePinIo, x + swatch / 2, y + keyY, keyPitch * 0.45, "#ffffff", "hole");
    }
    out += "</g>";
    entryText(placed ? kPlacedText : kFreeText);
  }
  y += kLegendLine;
  out += "<line class=\"pair\"";
  AppendAttribute(out, "x1", x);
  AppendAttribute(out, "y1", y - swatch / 2 - 2);
  AppendAttribute(out, "x2", x + swatch);
  AppendAttribute(out, "y2", y - swatch / 2 - 2);
  out += " stroke=\"#444\" stroke-width=\"3\"/>";
  entryText("Differential pair");
  y += kLegendLine;
  out += "<circle";
  AppendAttribute(out, "cx", x + swatch / 2);
  AppendAttribute(out, "cy", y - swatch / 2 - 2);
  AppendAttribute(out, "r", swatch / 2);
  // Fill and stroke are set on the element itself, so the mark needs none of the style rules
  // AppendGrid writes; AppendLegendSvgElement emits the legend without them.
  out += " fill=\"none\" stroke=\"#d00000\" stroke-width=\"2.5\"/>";
  entryText("Check violation");
  y += kLegendLine / 2;
  heading("Check violations (" + std::to_string(map.violations.size()) + ")");
  for (const CMapViolation& violation : map.violations) {
    y += kLegendLine;
    out += "<text class=\"violation\"";
    AppendAttribute(out, "data-pin", violation.pin);
    AppendAttribute(out, "x", x);
    AppendAttribute(out, "y", y - 5);
    AppendAttribute(out, "font-size", kLegendFont);
    out += '>';
    const std::vector<std::string> lines = ViolationLines(violation);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out += "<tspan";
      AppendAttribute(out, "x", i == 0 ? x : x + 12);  // the lines after the first indented
      // A dy is relative to the line before, so each continuation moves down 16 units and the
      // first stays at the y of the text element.
      AppendAttribute(out, "dy", i == 0 ? 0.0 : kLegendLine * 0.8);
      out += '>';
      AppendXmlText(out, lines[i]);
      out += "</tspan>";
    }
    out += "</text>";
    // Skips the continuation lines and leaves a gap of 6 units. A violation of three lines takes
    // 20 + 2 * 16 + 6 = 58 units in all, less than the 3.3 full lines, 66 units, that GeometryGet
    // counts for it.
    y += kLegendLine * (0.8 * static_cast<double>(lines.size() - 1) + 0.3);
  }
}

}  // namespace app
