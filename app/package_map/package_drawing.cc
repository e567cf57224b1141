#include "app/package_map/package_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/output/xml_text.h"
#include "app/package_map/drawing_geometry.h"
#include "app/package_map/drawing_legend.h"
#include "app/package_map/pin_label.h"
#include "app/package_map/svg_writer.h"

namespace app {

namespace {

const char* KindName(lib::EPinKind kind) {
  switch (kind) {
    case lib::ePinPower:
      return "power";
    case lib::ePinGround:
      return "ground";
    case lib::ePinConfig:
      return "config";
    default:
      return "io";
  }
}

// Appends the bank's name `bank` centred on (x, y), fitted to the middle of a pin's shape.
void AppendBankName(std::string& out, const std::string& bank, double x, double y, double pitch) {
  const double room = 0.24 * pitch;
  const double characters = static_cast<double>(std::max<std::size_t>(1, CharCount(bank)));
  const double fontSize = std::clamp(room / (characters * kCharWidth), 0.09 * pitch, 0.14 * pitch);
  out += "<text class=\"bank-name\"";
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y + 0.35 * fontSize);
  AppendAttribute(out, "font-size", fontSize);
  if (characters * kCharWidth * fontSize > room) {
    AppendAttribute(out, "textLength", room);
    out += " lengthAdjust=\"spacingAndGlyphs\"";
  }
  out += '>';
  AppendXmlText(out, bank);
  out += "</text>";
}

// A pin's label: its placed signal ("led +1" for two), else its number.
std::string LabelText(const CMapPin& pin) {
  if (pin.signals.empty()) return pin.number;
  if (pin.signals.size() == 1) return pin.signals.front();
  return pin.signals.front() + " +" + std::to_string(pin.signals.size() - 1);
}

// Appends the pin `pin` of the bank `bank` in the cell whose top left corner is (x, y), with
// its bank's name in its shape when `bankName`, its label on a ground when `labelGround`.
void AppendPin(std::string& out, const CMapPin& pin, const CMapBank& bank, double x, double y,
               double pitch, bool bankName, bool labelGround) {
  out += "<g class=\"pin\"";
  AppendAttribute(out, "data-number", pin.number);
  AppendAttribute(out, "data-name", pin.name);
  AppendAttribute(out, "data-bank", pin.bank);
  out += " data-kind=\"";
  out += KindName(pin.kind);
  out += '"';
  if (!pin.signals.empty()) {
    out += " data-signals=\"";
    for (std::size_t i = 0; i < pin.signals.size(); ++i) {
      if (i != 0) out += "&#10;";
      AppendXmlAttribute(out, pin.signals[i]);
    }
    out += '"';
  }
  out += "><title>";
  AppendXmlText(out, pin.details);
  out += "</title>";
  const double centreX = x + pitch / 2;
  const double centreY = y + 0.38 * pitch;
  AppendLabel(out, LabelText(pin), centreX, y, pitch, labelGround);
  AppendShape(out, pin.kind, centreX, centreY, pitch, bank.colour, "shape");
  // A free pin is hollow: the shape at half size in white, about the shape's centroid.
  const double middleY = pin.kind == lib::ePinGround ? centreY - pitch / 15 : centreY;
  if (pin.signals.empty()) {
    AppendShape(out, pin.kind, centreX, (centreY + middleY) / 2, pitch / 2, "#ffffff", "hole");
  }
  if (bankName && !pin.bank.empty()) AppendBankName(out, pin.bank, centreX, middleY, pitch);
  if (pin.violated) {
    out += "<circle class=\"ring\"";
    AppendAttribute(out, "cx", centreX);
    AppendAttribute(out, "cy", centreY);
    AppendAttribute(out, "r", 0.35 * pitch);
    out += "/>";
  }
  out += "</g>";
}

// Whether the segment from (x1, y1) to (x2, y2) passes through `box` (Liang-Barsky clipping).
bool Crosses(double x1, double y1, double x2, double y2, const CLabelBox& box) {
  double enter = 0;
  double leave = 1;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double steps[4][2] = {
      {-dx, x1 - box.left}, {dx, box.right - x1}, {-dy, y1 - box.top}, {dy, box.bottom - y1}};
  for (const auto& [p, q] : steps) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

// Appends `<svg id="ID" width height viewBox>` showing the drawing's area from (x, y), of size
// width by height, with a white ground.
void AppendSvgStart(std::string& out, const char* id, double x, double y, double width,
                    double height) {
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"";
  out += id;
  out += '"';
  AppendAttribute(out, "width", width);
  AppendAttribute(out, "height", height);
  out += " viewBox=\"";
  for (const double value : {x, y, width}) {
    AppendNumber(out, value);
    out += ' ';
  }
  AppendNumber(out, height);
  out += "\" font-family=\"DejaVu Sans Mono, monospace\" fill=\"#222\">";
  out += "<rect";
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y);
  AppendAttribute(out, "width", width);
  AppendAttribute(out, "height", height);
  out += " fill=\"#ffffff\"/>";
}

// Appends the title, the package body, the headers, the pairs and the pins.
void AppendGrid(std::string& out, const CPackageMap& map, const CGeometry& g) {
  const CPackageLayout& layout = map.layout;
  const double pitch = g.pitch;
  const bool perimeter = layout.style == EPackageStyle::ePerimeter;
  out += "<style>.ring{fill:none;stroke:#d00000;stroke-width:";
  AppendNumber(out, std::max(2.0, 0.07 * pitch));
  out += "px}.label,.bank-name{text-anchor:middle;stroke:none}.label-ground{stroke:none;fill:";
  // The pins of a perimeter package sit on the white around its body, the others on the body.
  out += perimeter ? "#ffffff" : "#f2f2f2";
  out += "}.header-band{fill:#ffffff;stroke:none}</style>";
  std::string title = map.title + ": " + std::to_string(map.pins.size()) + " pins";
  AppendText(out, "title", kMargin, kMargin + 16, 18, title);

  // The package body: around the grid, or inside the ring of a perimeter package.
  const double columns = static_cast<double>(layout.columns);
  const double rows = static_cast<double>(layout.rows);
  out += "<rect class=\"body\"";
  if (perimeter) {
    AppendAttribute(out, "x", g.gridX + pitch);
    AppendAttribute(out, "y", g.gridY + pitch);
    AppendAttribute(out, "width", (columns - 2) * pitch);
    AppendAttribute(out, "height", (rows - 2) * pitch);
  } else {
    AppendAttribute(out, "x", g.gridX - 4);
    AppendAttribute(out, "y", g.gridY - 4);
    AppendAttribute(out, "width", columns * pitch + 8);
    AppendAttribute(out, "height", rows * pitch + 8);
  }
  out += " rx=\"6\" fill=\"#f2f2f2\" stroke=\"#888\"/>";

  auto cellX = [&](std::size_t pin) {
    return g.gridX + static_cast<double>(layout.cells[pin].column) * pitch;
  };
  auto cellY = [&](std::size_t pin) {
    return g.gridY + static_cast<double>(layout.cells[pin].row) * pitch;
  };
  // The pins by cell, for the labels that a long pair line crosses.
  std::vector<std::size_t> pinAt(layout.columns * layout.rows, kNoIndex);
  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    pinAt[layout.cells[i].row * layout.columns + layout.cells[i].column] = i;
  }
  std::vector<bool> labelGround(map.pins.size(), false);

  out += "<g class=\"pairs\" stroke=\"#444\" stroke-width=\"";
  AppendNumber(out, std::max(1.5, 0.08 * pitch));
  out += "\">";
  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    const std::size_t partner = map.pins[i].partner;
    if (partner == kNoIndex || partner < i) continue;
    const CPinCell& from = layout.cells[i];
    const CPinCell& to = layout.cells[partner];
    const double x1 = cellX(i) + pitch / 2;
    const double y1 = cellY(i) + 0.38 * pitch;
    const double x2 = cellX(partner) + pitch / 2;
    const double y2 = cellY(partner) + 0.38 * pitch;
    const bool far = std::max(Distance(from.column, to.column), Distance(from.row, to.row)) > 2;
    if (!far && from.column == to.column) {
      // One above the other: a bracket along the cells' right edge, clear of the labels.
      const double side = x1 + 0.47 * pitch;
      out += "<polyline class=\"pair\" fill=\"none\" points=\"";
      for (const auto& [x, y] : {std::pair{x1, y1}, {side, y1}, {side, y2}, {x2, y2}}) {
        AppendNumber(out, x);
        out += ',';
        AppendNumber(out, y);
        out += ' ';
      }
      out.back() = '"';
      out += "/>";
      continue;
    }
    // A pair whose pins are not neighbours is joined by a thin dashed line, which lets the
    // pins it passes stay readable; the labels it crosses are drawn on a ground that hides it.
    out += far ? "<line class=\"pair far\" stroke-width=\"1\" stroke-dasharray=\"4 4\""
               : "<line class=\"pair\"";
    AppendAttribute(out, "x1", x1);
    AppendAttribute(out, "y1", y1);
    AppendAttribute(out, "x2", x2);
    AppendAttribute(out, "y2", y2);
    out += "/>";
    if (!far) continue;
    // The cells the line passes through, column by column, and the row above each (a label
    // reaches a little below its cell).
    for (std::size_t column = std::min(from.column, to.column);
         column <= std::max(from.column, to.column); ++column) {
      const double left = std::max(std::min(x1, x2), g.gridX + static_cast<double>(column) * pitch);
      const double right =
          std::min(std::max(x1, x2), g.gridX + static_cast<double>(column + 1) * pitch);
      if (left > right) continue;
      auto yAt = [&](double x) { return x1 == x2 ? y1 : y1 + (x - x1) / (x2 - x1) * (y2 - y1); };
      const double top = x1 == x2 ? std::min(y1, y2) : std::min(yAt(left), yAt(right));
      const double bottom = x1 == x2 ? std::max(y1, y2) : std::max(yAt(left), yAt(right));
      const auto rowOf = [&](double y) {
        return static_cast<std::size_t>(
            std::clamp(std::floor((y - g.gridY) / pitch), 0.0, rows - 1));
      };
      for (std::size_t row = rowOf(top - pitch); row <= rowOf(bottom); ++row) {
        const std::size_t pin = pinAt[row * layout.columns + column];
        if (pin == kNoIndex || labelGround[pin]) continue;
        const CLabelBox box =
            LabelBox(LabelText(map.pins[pin]), cellX(pin) + pitch / 2, cellY(pin), pitch);
        labelGround[pin] = Crosses(x1, y1, x2, y2, box);
      }
    }
  }
  out += "</g><g class=\"pins\" stroke=\"#333\" stroke-width=\"";
  AppendNumber(out, std::max(1.0, pitch / 40));
  out += "\">";
  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    AppendPin(out, map.pins[i], map.banks[map.pins[i].bankIndex], cellX(i), cellY(i), pitch,
              map.bankNamesInPins, labelGround[i]);
  }
  out += "</g>";

  // The headers last, each set on a white band, which the page keeps in view as it scrolls.
  if (layout.rowHeaders.empty()) return;
  const double headerFont = 0.28 * pitch;
  out += "<g class=\"row-headers\"><rect class=\"header-band\" x=\"0\"";
  AppendAttribute(out, "y", g.gridY - 4);
  AppendAttribute(out, "width", g.gridX - 4);
  AppendAttribute(out, "height", rows * pitch + 8);
  out += "/>";
  for (std::size_t i = 0; i < layout.rowHeaders.size(); ++i) {
    AppendText(out, "header", g.gridX - 0.15 * pitch,
               g.gridY + (static_cast<double>(i) + 0.48) * pitch, headerFont, layout.rowHeaders[i],
               "end");
  }
  out += "</g><g class=\"column-headers\"><rect class=\"header-band\" x=\"0\"";
  AppendAttribute(out, "y", g.gridY - 0.6 * pitch);
  AppendAttribute(out, "width", g.gridWidth);
  AppendAttribute(out, "height", 0.6 * pitch - 4);
  out += "/>";
  for (std::size_t i = 0; i < layout.columnHeaders.size(); ++i) {
    AppendText(out, "header", g.gridX + (static_cast<double>(i) + 0.5) * pitch,
               g.gridY - 0.2 * pitch, headerFont, layout.columnHeaders[i], "middle");
  }
  // The corner where the bands meet, above both.
  out += "</g><rect class=\"header-band header-corner\" x=\"0\"";
  AppendAttribute(out, "y", g.gridY - 0.6 * pitch);
  AppendAttribute(out, "width", g.gridX - 4);
  AppendAttribute(out, "height", 0.6 * pitch - 4);
  out += "/>";
}

void Reserve(std::string& out, const CPackageMap& map) {
  std::size_t expected = 8192;
  for (const CMapPin& pin : map.pins) expected += 480 + pin.details.size();
  out.reserve(out.size() + expected);
}

}  // namespace

void AppendGridSvgElement(std::string& out, const CPackageMap& map) {
  const CGeometry g = GeometryGet(map);
  Reserve(out, map);
  AppendSvgStart(out, "package", 0, 0, g.gridWidth, g.gridHeight);
  AppendGrid(out, map, g);
  out += "</svg>";
}

void AppendLegendSvgElement(std::string& out, const CPackageMap& map) {
  const CGeometry g = GeometryGet(map);
  const double left = g.legendX - kMargin;
  AppendSvgStart(out, "legend-drawing", left, kTitleHeight, g.width - left,
                 g.legendHeight - kTitleHeight);
  AppendLegend(out, map, g);
  out += "</svg>";
}

void AppendPackageSvg(std::string& out, const CPackageMap& map) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const CGeometry g = GeometryGet(map);
  Reserve(out, map);
  AppendSvgStart(out, "package", 0, 0, g.width, g.height);
  AppendGrid(out, map, g);
  AppendLegend(out, map, g);
  out += "</svg>\n";
}

}  // namespace app
