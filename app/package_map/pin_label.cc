#include "app/package_map/pin_label.h"

#include <algorithm>
#include <string_view>

#include "app/output/xml_text.h"
#include "app/package_map/drawing_geometry.h"
#include "app/package_map/svg_writer.h"

namespace app {

namespace {

// Where a label too long for one line breaks: before its last '[' ("ddr3_dq" "[12]"), else
// after the '_' nearest its middle, else at its middle character.
std::size_t LabelBreak(const std::string& label) {
  const std::size_t bracket = label.rfind('[');
  if (bracket != std::string::npos && bracket > 0) return bracket;
  std::size_t best = std::string::npos;
  const std::size_t middle = label.size() / 2;
  for (std::size_t i = label.find('_'); i != std::string::npos; i = label.find('_', i + 1)) {
    if (i + 1 < label.size() &&
        (best == std::string::npos || Distance(i + 1, middle) < Distance(best, middle))) {
      best = i + 1;
    }
  }
  if (best != std::string::npos) return best;
  std::size_t cut = middle;
  while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

void AppendLabel(std::string& out, const std::string& label, double centreX, double y,
                 double pitch) {
  const double room = 0.92 * pitch;
  const double oneLineFloor = 0.15 * pitch;
  const double characters = static_cast<double>(std::max<std::size_t>(1, CharCount(label)));
  double fontSize = std::min(0.2 * pitch, room / (characters * kCharWidth));
  std::size_t cut = 0;
  if (fontSize < oneLineFloor) cut = LabelBreak(label);
  if (cut == 0 || cut >= label.size()) {
    fontSize = std::max(fontSize, oneLineFloor);
    out += "<text class=\"label\"";
    AppendAttribute(out, "x", centreX);
    AppendAttribute(out, "y", y + 0.9 * pitch);
    AppendAttribute(out, "font-size", fontSize);
    if (characters * kCharWidth * fontSize > room) {
      AppendAttribute(out, "textLength", room);
      out += " lengthAdjust=\"spacingAndGlyphs\"";
    }
    out += '>';
    AppendXmlText(out, label);
    out += "</text>";
    return;
  }
  const std::string_view lines[2] = {std::string_view(label).substr(0, cut),
                                     std::string_view(label).substr(cut)};
  const double longest = static_cast<double>(std::max(CharCount(lines[0]), CharCount(lines[1])));
  fontSize = std::clamp(room / (longest * kCharWidth), 0.12 * pitch, 0.16 * pitch);
  out += "<text class=\"label\"";
  AppendAttribute(out, "x", centreX);
  AppendAttribute(out, "y", y + 0.81 * pitch);
  AppendAttribute(out, "font-size", fontSize);
  out += '>';
  for (int i = 0; i < 2; ++i) {
    out += "<tspan";
    AppendAttribute(out, "x", centreX);
    if (i == 1) AppendAttribute(out, "dy", 0.16 * pitch);
    if (static_cast<double>(CharCount(lines[i])) * kCharWidth * fontSize > room) {
      AppendAttribute(out, "textLength", room);
      out += " lengthAdjust=\"spacingAndGlyphs\"";
    }
    out += '>';
    AppendXmlText(out, lines[i]);
    out += "</tspan>";
  }
  out += "</text>";
}

}  // namespace app
