#include "app/package_map/pin_label.h"

#include <algorithm>
#include <string_view>

#include "app/output/xml_text.h"
#include "app/package_map/drawing_geometry.h"
#include "app/package_map/svg_writer.h"

namespace app {

namespace {

// A glyph line's height above and below its baseline, in ems (DejaVu Sans Mono).
constexpr double kAscent = 0.93;
constexpr double kDescent = 0.24;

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

// How a label is set in a cell of side `pitch` whose top is at 0.
struct CLabelSetting {
  std::string_view lines[2];  // the second empty for a label on one line
  double fontSize = 0;
  double baseline = 0;                // the first line's
  double lineStep = 0;                // from the first line's baseline to the second's
  double room = 0;                    // the widest a line may be
  bool squeezed[2] = {false, false};  // a line fitted to `room` by textLength
  double width = 0;                   // the widest line's
};

CLabelSetting Setting(const std::string& label, double pitch) {
  CLabelSetting s;
  s.room = 0.92 * pitch;
  const double oneLineFloor = 0.15 * pitch;
  const double characters = static_cast<double>(std::max<std::size_t>(1, CharCount(label)));
  s.fontSize = std::min(0.2 * pitch, s.room / (characters * kCharWidth));
  std::size_t cut = 0;
  if (s.fontSize < oneLineFloor) cut = LabelBreak(label);
  if (cut == 0 || cut >= label.size()) {
    s.lines[0] = label;
    s.fontSize = std::max(s.fontSize, oneLineFloor);
    s.baseline = 0.9 * pitch;
  } else {
    s.lines[0] = std::string_view(label).substr(0, cut);
    s.lines[1] = std::string_view(label).substr(cut);
    const double longest =
        static_cast<double>(std::max(CharCount(s.lines[0]), CharCount(s.lines[1])));
    s.fontSize = std::clamp(s.room / (longest * kCharWidth), 0.12 * pitch, 0.16 * pitch);
    s.baseline = 0.81 * pitch;
    s.lineStep = 0.16 * pitch;
  }
  for (int i = 0; i < 2; ++i) {
    const double width = static_cast<double>(CharCount(s.lines[i])) * kCharWidth * s.fontSize;
    s.squeezed[i] = width > s.room;
    s.width = std::max(s.width, std::min(width, s.room));
  }
  return s;
}

CLabelBox BoxOf(const CLabelSetting& s, double centreX, double y) {
  return {centreX - s.width / 2, y + s.baseline - kAscent * s.fontSize, centreX + s.width / 2,
          y + s.baseline + s.lineStep + kDescent * s.fontSize};
}

void AppendSqueeze(std::string& out, const CLabelSetting& s, int line) {
  if (!s.squeezed[line]) return;
  AppendAttribute(out, "textLength", s.room);
  out += " lengthAdjust=\"spacingAndGlyphs\"";
}

}  // namespace

CLabelBox LabelBox(const std::string& label, double centreX, double y, double pitch) {
  return BoxOf(Setting(label, pitch), centreX, y);
}

void AppendLabel(std::string& out, const std::string& label, double centreX, double y, double pitch,
                 bool ground) {
  const CLabelSetting s = Setting(label, pitch);
  if (ground) {
    // A little wider than the text, so that a line hidden under it stops short of the glyphs;
    // still narrower than the cell, so that it hides no neighbour.
    const double pad = 0.03 * pitch;
    const CLabelBox box = BoxOf(s, centreX, y);
    out += "<rect class=\"label-ground\"";
    AppendAttribute(out, "x", box.left - pad);
    AppendAttribute(out, "y", box.top);
    AppendAttribute(out, "width", box.right - box.left + 2 * pad);
    AppendAttribute(out, "height", box.bottom - box.top);
    out += "/>";
  }
  out += "<text class=\"label\"";
  AppendAttribute(out, "x", centreX);
  AppendAttribute(out, "y", y + s.baseline);
  AppendAttribute(out, "font-size", s.fontSize);
  if (s.lines[1].empty()) {
    AppendSqueeze(out, s, 0);
    out += '>';
    AppendXmlText(out, s.lines[0]);
    out += "</text>";
    return;
  }
  out += '>';
  for (int i = 0; i < 2; ++i) {
    out += "<tspan";
    AppendAttribute(out, "x", centreX);
    if (i == 1) AppendAttribute(out, "dy", s.lineStep);
    AppendSqueeze(out, s, i);
    out += '>';
    AppendXmlText(out, s.lines[i]);
    out += "</tspan>";
  }
  out += "</text>";
}

}  // namespace app
