/*
 * Draws a chip package's pins as an SVG picture, either as a stand-alone document or inside an
 * HTML page that can search it. AppendSvgElement first has GeometryGet work out cell size, grid
 * origin and overall size, then appends the body, headers, pair lines, pins and legend in that
 * order, since what comes later in SVG is painted over what came before. The helpers append to one
 * output string, and texts from the map go through AppendEscaped. Lengths of text are estimated
 * from character counts, so the legend must be measured by the same text functions that draw it.
 * The page's style and script find pins by the class names and data- attributes written here, so
 * both sides must change together.
 */
#include "app/package_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {

// The drawing's measures, in drawing units (one unit a CSS pixel at scale 1).
constexpr double kMargin = 16;
// The grid and the legend both start below this band, at 36 + 16 = 52 units before any room for
// column headers.
constexpr double kTitleHeight = 36;
constexpr double kLegendFont = 13;
constexpr double kLegendLine = 20;
// Slightly more than the real advance, so that an estimated width errs on the wide side. Another
// font needs another value, as legend width and label fitting both rest on it.
constexpr double kCharWidth =
    0.61;  // a monospaced glyph's advance, in ems (DejaVu Sans Mono: 0.602)

// Filled once by GeometryGet and then only read. The legend lies to the right of the grid, from
// legendX on.
struct CGeometry {
  double pitch = 40;  // a cell's side
  double gridX = 0;   // the grid's top left corner
  double gridY = 0;
  double legendX = 0;
  double width = 0;
  double height = 0;
};

// A number with at most one decimal.
void AppendNumber(std::string& out, double value) {
  // Rounding to whole tenths first leaves only integer work: 12.34 becomes 123 and is written
  // 12.3, while 40.0 becomes 400 and is written 40, without a point.
  const long tenths = std::lround(value * 10);
  char text[24];
  char* end = std::to_chars(text, text + sizeof text, tenths / 10).ptr;
  // -0.4 gives -4 tenths, whose whole part is 0 and has lost the sign, so the minus is added here.
  // For -1.2 to_chars already writes it with the -1.
  if (tenths < 0 && tenths / 10 == 0) out += '-';
  out.append(text, end);
  if (tenths % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + std::labs(tenths % 10));
  }
}

// `text` as XML character data or attribute value. Control characters, which XML 1.0 cannot
// hold, become U+FFFD; a line feed in an attribute stays one (&#10;).
// Which bytes AppendEscaped replaces: the five of markup and the control characters but tab.
struct CEscapedBytes {
  // Bytes from 0x80 up stay false, so UTF-8 sequences are copied unchanged. The apostrophe is not
  // marked either, so an attribute value must stand between double quotes.
  bool replaced[256] = {};
  constexpr CEscapedBytes() {
    for (int c = 0; c < 0x20; ++c) replaced[c] = c != '\t';
    replaced[0x7f] = true;
    for (const char c : {'&', '<', '>', '"'}) replaced[static_cast<unsigned char>(c)] = true;
  }
};
constexpr CEscapedBytes kEscapedBytes;

// Copies the bytes between replacements in one piece; run marks the first byte not yet written.
// For a<b the loop appends a, then &lt;, moves run to b, and the append after the loop writes b.
// The switch must keep pace with the table: a byte marked there without a case here comes out as
// U+FFFD.
void AppendEscaped(std::string& out, std::string_view text) {
  const char* run = text.data();
  const char* const end = run + text.size();
  for (const char* c = run; c != end; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (!kEscapedBytes.replaced[byte]) continue;
    out.append(run, c);
    run = c + 1;
    switch (byte) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      default:
        out += "\xEF\xBF\xBD";
    }
  }
  out.append(run, end);
}

// Appends ` name="value"` with a number value.
void AppendAttribute(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

// The overload for texts escapes the value but writes the name as it is, so the name must be a
// plain attribute name.
void AppendAttribute(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendEscaped(out, value);
  out += '"';
}

// The number of characters (UTF-8 code points) of `text`.
std::size_t CharCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte é counts as one
    // character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The larger minus the smaller, because an unsigned difference below zero would wrap to a huge
// number.
std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Gives the data-kind value of a pin. A kind without a case of its own is reported as io, just as
// AppendShape draws it as a circle.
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

// Used both to measure the legend and to draw it, so the width always fits the words shown.
std::string BankText(const CMapBank& bank) {
  return bank.name.empty() ? std::string("No bank") : "Bank " + bank.name;
}

// A violation's text in lines of at most kViolationColumns characters (a longer word has a
// line of its own), broken at blanks.
constexpr std::size_t kViolationColumns = 60;

std::vector<std::string> ViolationLines(const CMapViolation& violation) {
  // Builds the whole sentence first, leaving out an absent pin or signal, and wraps it afterwards.
  // The colon is always there, so the result has at least one line, which AppendLegend relies on
  // when it subtracts 1 from the count.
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
    // The 1 is the blank that would join the word to the line. After 50 characters a word of 9
    // still fits, making exactly 60, and a word of 10 starts a new line. An empty line takes a
    // word of any length, so an overlong word cannot loop or be lost.
    if (!line.empty() && CharCount(line) + 1 + CharCount(word) > kViolationColumns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Steps over the blank. When the last word ended the text, start passes its size and the loop
    // stops.
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The shape of a pin of `kind` centred on (x, y) in a cell of side `pitch`.
void AppendShape(std::string& out, lib::EPinKind kind, double x, double y, double pitch,
                 const std::string& fill, const char* extraClass) {
  // Writes one "x,y" pair of a points list; the last one leaves out the separating blank.
  auto point = [&](double px, double py, bool last) {
    AppendNumber(out, px);
    out += ',';
    AppendNumber(out, py);
    if (!last) out += ' ';
  };
  // Each case adds the element's name, class and geometry and leaves the tag open, because the
  // fill and the closing of the tag are shared below. extraClass follows "shape" directly, so it
  // must be empty or begin with a blank.
  out += "<";
  switch (kind) {
    case lib::ePinPower:
      out += "rect class=\"shape";
      out += extraClass;
      out += '"';
      AppendAttribute(out, "x", x - 0.25 * pitch);
      AppendAttribute(out, "y", y - 0.25 * pitch);
      AppendAttribute(out, "width", 0.5 * pitch);
      AppendAttribute(out, "height", 0.5 * pitch);
      break;
    case lib::ePinGround:
    case lib::ePinConfig:
      out += "polygon class=\"shape";
      out += extraClass;
      out += "\" points=\"";
      // SVG's y grows downwards, so ground is a triangle with its flat side up and its tip down;
      // config is a diamond.
      if (kind == lib::ePinGround) {
        point(x - 0.3 * pitch, y - 0.24 * pitch, false);
        point(x + 0.3 * pitch, y - 0.24 * pitch, false);
        point(x, y + 0.28 * pitch, true);
      } else {
        point(x, y - 0.3 * pitch, false);
        point(x + 0.3 * pitch, y, false);
        point(x, y + 0.3 * pitch, false);
        point(x - 0.3 * pitch, y, true);
      }
      out += '"';
      break;
    default:
      out += "circle class=\"shape";
      out += extraClass;
      out += '"';
      AppendAttribute(out, "cx", x);
      AppendAttribute(out, "cy", y);
      AppendAttribute(out, "r", 0.28 * pitch);
  }
  out += " fill=\"";
  out += fill;
  out += "\"/>";
}

// A text element of `className` at (x, y).
void AppendText(std::string& out, const char* className, double x, double y, double fontSize,
                const std::string& text, const char* anchor = nullptr) {
  out += "<text class=\"";
  out += className;
  out += '"';
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y);
  AppendAttribute(out, "font-size", fontSize);
  // Without an anchor SVG starts the text at x. Headers pass "middle" or "end" to be centred on x
  // or to end there.
  if (anchor != nullptr) {
    out += " text-anchor=\"";
    out += anchor;
    out += '"';
  }
  out += '>';
  AppendEscaped(out, text);
  out += "</text>";
}

// The lines of the legend column, for its width.
std::vector<std::string> LegendLines(const CPackageMap& map) {
  // Only the number and the lengths of these lines matter, not their order. The four pin kinds are
  // left out, being shorter than "Differential pair"; GeometryGet adds their height separately. A
  // new legend entry in AppendLegend needs a line here too.
  std::vector<std::string> lines = {"Banks", "Pins", "Differential pair", "Check violation"};
  for (const CMapBank& bank : map.banks) lines.push_back(BankText(bank));
  lines.push_back("Check violations (" + std::to_string(map.violations.size()) + ")");
  for (const CMapViolation& violation : map.violations) {
    for (std::string& line : ViolationLines(violation)) lines.push_back(std::move(line));
  }
  return lines;
}

CGeometry GeometryGet(const CPackageMap& map) {
  const CPackageLayout& layout = map.layout;
  const bool headers = layout.style == EPackageStyle::eBallGrid;
  CGeometry g;
  // The longer side decides the cell size, and at least 1 is taken so that an empty layout does
  // not divide by zero. 10 cells give 720 / 10 = 72 units; 5 would give 144 and are held to 96; 20
  // would give 36 and are raised to 48, so a large grid grows past 720 units.
  const double cells =
      static_cast<double>(std::max<std::size_t>(1, std::max(layout.columns, layout.rows)));
  // Small packages get larger cells, so that a drawing is never tiny; text scales with them.
  g.pitch = std::clamp(std::round(720.0 / cells), 48.0, 96.0);
  // Only a ball grid leaves room for row and column headers. At a pitch of 72 its grid starts at
  // 16 + 64.8 = 80.8 across and 52 + 43.2 = 95.2 down.
  g.gridX = kMargin + (headers ? 0.9 * g.pitch : 0);
  g.gridY = kTitleHeight + kMargin + (headers ? 0.6 * g.pitch : 0);
  const double gridRight = g.gridX + static_cast<double>(layout.columns) * g.pitch;
  const double gridBottom = g.gridY + static_cast<double>(layout.rows) * g.pitch;
  g.legendX = gridRight + 2 * kMargin;
  std::size_t widest = 0;
  const std::vector<std::string> lines = LegendLines(map);
  for (const std::string& line : lines) widest = std::max(widest, CharCount(line));
  // The 36 covers the swatch and gap before an entry's text, 14 + 8 = 22 units, with some room to
  // spare.
  const double legendWidth = 36 + static_cast<double>(widest) * kCharWidth * kLegendFont;
  // The headings and entries of the legend, its violation lines, and a gap after each violation.
  const double legendLines =
      4.0 + static_cast<double>(lines.size()) + 0.3 * static_cast<double>(map.violations.size());
  // The four extra lines take up the half-line gaps between the legend's sections and leave space
  // at the bottom. If AppendLegend grows, this sum must grow with it, or the end falls outside the
  // drawing's height.
  const double legendBottom = kTitleHeight + kMargin + legendLines * kLegendLine + 4 * kLegendLine;
  g.width = std::ceil(g.legendX + legendWidth + kMargin);
  g.height = std::ceil(std::max(gridBottom, legendBottom) + kMargin);
  return g;
}

// Works down the column with y as the bottom of the current line. The heading helper moves y
// itself, while entryText does not, so each entry must advance y before it draws its symbol and
// text. Texts sit 5 units above y and swatches span from 16 to 2 units above it.
void AppendLegend(std::string& out, const CPackageMap& map, const CGeometry& g) {
  double y = kTitleHeight + kMargin;
  const double x = g.legendX;
  const double swatch = 14;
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
    AppendAttribute(out, "y", y - swatch - 2);
    AppendAttribute(out, "width", swatch);
    AppendAttribute(out, "height", swatch);
    out += " fill=\"" + bank.colour + "\" stroke=\"#333\"/>";
    entryText(BankText(bank));
  }
  y += kLegendLine / 2;
  heading("Pins");
  // AppendShape scales by a cell's side, so a pitch of 28 * 0.9 = 25.2 gives symbols close to the
  // 14-unit swatch: the power square is 12.6 wide and the I/O circle 14.1 across.
  const double keyPitch = 2 * swatch;
  const std::pair<lib::EPinKind, const char*> kinds[] = {{lib::ePinIo, "I/O"},
                                                         {lib::ePinPower, "Power"},
                                                         {lib::ePinGround, "Ground"},
                                                         {lib::ePinConfig, "Configuration"}};
  for (const auto& [kind, text] : kinds) {
    y += kLegendLine;
    out += "<g stroke=\"#333\">";
    AppendShape(out, kind, x + swatch / 2, y - swatch / 2 - 2, keyPitch * 0.9, "#ffffff",
                " legend-kind");
    out += "</g>";
    entryText(text);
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
    // Breaks the text with the same function GeometryGet measured it with, so the reserved width
    // and height hold.
    const std::vector<std::string> lines = ViolationLines(violation);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out += "<tspan";
      // SVG does not wrap text, so each line is a tspan that sets x again and moves down by dy, 16
      // units for each line after the first.
      AppendAttribute(out, "x", i == 0 ? x : x + 12);  // the lines after the first indented
      AppendAttribute(out, "dy", i == 0 ? 0.0 : kLegendLine * 0.8);
      out += '>';
      AppendEscaped(out, lines[i]);
      out += "</tspan>";
    }
    out += "</text>";
    // Adds the height of the further lines and a gap. With 3 lines this is 20 * (1.6 + 0.3) = 38
    // units on top of the 20 added at the start of the violation.
    y += kLegendLine * (0.8 * static_cast<double>(lines.size() - 1) + 0.3);
  }
}

// Where a label too long for one line breaks: before its last '[' ("ddr3_dq" "[12]"), else
// after the '_' nearest its middle, else at its middle character.
std::size_t LabelBreak(const std::string& label) {
  // A bracket at position 0 is passed over, as breaking there would leave the first line empty.
  const std::size_t bracket = label.rfind('[');
  if (bracket != std::string::npos && bracket > 0) return bracket;
  std::size_t best = std::string::npos;
  const std::size_t middle = label.size() / 2;
  for (std::size_t i = label.find('_'); i != std::string::npos; i = label.find('_', i + 1)) {
    // An underscore at the very end is skipped, since nothing would follow it. In sys_clock_enable
    // the middle is 8 and the breaks are 4 and 10, so 10 wins and gives "sys_clock_" and "enable".
    // On a tie the earlier break stays.
    if (i + 1 < label.size() &&
        (best == std::string::npos || Distance(i + 1, middle) < Distance(best, middle))) {
      best = i + 1;
    }
  }
  if (best != std::string::npos) return best;
  // The middle is a byte position, so the loop steps back over continuation bytes to keep a UTF-8
  // character whole.
  std::size_t cut = middle;
  while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// The label under a pin's shape in the cell at (x, y), fitted to the cell: on one line at a
// font that shrinks with its length down to a floor; past that on two lines; a line still too
// long for the cell is squeezed to its width.
void AppendLabel(std::string& out, const std::string& label, double centreX, double y,
                 double pitch) {
  // Sizes are fractions of the pitch, so where a label wraps depends on its length alone. Up to 7
  // characters get the full 0.2; 10 get 0.92 / 6.1 = 0.151, still above the floor of 0.15; 11
  // would get 0.137 and go to two lines. An empty label counts as one character to avoid dividing
  // by zero.
  const double room = 0.92 * pitch;
  const double oneLineFloor = 0.15 * pitch;
  const double characters = static_cast<double>(std::max<std::size_t>(1, CharCount(label)));
  double fontSize = std::min(0.2 * pitch, room / (characters * kCharWidth));
  std::size_t cut = 0;
  if (fontSize < oneLineFloor) cut = LabelBreak(label);
  // cut stays 0 while the label fits on one line. A break at either end would leave an empty line,
  // so it is drawn on one line as well.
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
    AppendEscaped(out, label);
    out += "</text>";
    return;
  }
  const std::string_view lines[2] = {std::string_view(label).substr(0, cut),
                                     std::string_view(label).substr(cut)};
  const double longest = static_cast<double>(std::max(CharCount(lines[0]), CharCount(lines[1])));
  // Two lines allow a smaller font than one. ddr3_dq[12] splits into 7 and 4 characters and gets
  // the largest size, 0.16 of the pitch. From 13 characters in a line the 0.12 floor applies, and
  // that line is squeezed by textLength below.
  fontSize = std::clamp(room / (longest * kCharWidth), 0.12 * pitch, 0.16 * pitch);
  out += "<text class=\"label\"";
  AppendAttribute(out, "x", centreX);
  AppendAttribute(out, "y", y + 0.81 * pitch);
  AppendAttribute(out, "font-size", fontSize);
  out += '>';
  for (int i = 0; i < 2; ++i) {
    out += "<tspan";
    AppendAttribute(out, "x", centreX);
    // The first baseline lies at 0.81 of the cell and this step puts the second at 0.97, just
    // inside the cell's lower edge.
    if (i == 1) AppendAttribute(out, "dy", 0.16 * pitch);
    if (static_cast<double>(CharCount(lines[i])) * kCharWidth * fontSize > room) {
      AppendAttribute(out, "textLength", room);
      out += " lengthAdjust=\"spacingAndGlyphs\"";
    }
    out += '>';
    AppendEscaped(out, lines[i]);
    out += "</tspan>";
  }
  out += "</text>";
}

// Writes one pin as a group whose data- attributes serve the page's search and whose title serves
// as tooltip and as the text of the details panel. (x, y) is the top left corner of its cell, and
// the bank supplies only the fill colour.
void AppendPin(std::string& out, const CMapPin& pin, const CMapBank& bank, double x, double y,
               double pitch) {
  out += "<g class=\"pin\"";
  AppendAttribute(out, "data-number", pin.number);
  AppendAttribute(out, "data-name", pin.name);
  AppendAttribute(out, "data-bank", pin.bank);
  out += " data-kind=\"";
  out += KindName(pin.kind);
  out += '"';
  // label points at the text to show and copies nothing. signalsLabel is declared outside the
  // branch so that it still exists when AppendLabel reads it.
  const std::string* label = &pin.number;
  std::string signalsLabel;
  if (!pin.signals.empty()) {
    out += " data-signals=\"";
    for (std::size_t i = 0; i < pin.signals.size(); ++i) {
      // The page's script splits data-signals at line feeds, so the names are joined by one,
      // written as a reference because a raw line feed in an attribute would be read as a blank.
      if (i != 0) out += "&#10;";
      AppendEscaped(out, pin.signals[i]);
    }
    out += '"';
    label = &pin.signals.front();
    if (pin.signals.size() > 1) {
      // A pin with several signals shows the first and how many more there are: clk and two others
      // give "clk +2". The full list stays in data-signals.
      signalsLabel = pin.signals.front() + " +" + std::to_string(pin.signals.size() - 1);
      label = &signalsLabel;
    }
  }
  out += "><title>";
  AppendEscaped(out, pin.details);
  out += "</title>";
  const double centreX = x + pitch / 2;
  // The shape sits above the cell's middle to leave room for the label. The pair lines in
  // AppendSvgElement use the same 0.38, so the two must change together.
  const double centreY = y + 0.38 * pitch;
  AppendShape(out, pin.kind, centreX, centreY, pitch, bank.colour, "");
  if (pin.violated) {
    out += "<circle class=\"ring\"";
    AppendAttribute(out, "cx", centreX);
    AppendAttribute(out, "cy", centreY);
    AppendAttribute(out, "r", 0.35 * pitch);
    out += "/>";
  }
  AppendLabel(out, *label, centreX, y, pitch);
  out += "</g>";
}

// Expects layout.cells to hold a cell for each pin, at the pin's index, and each bankIndex to be
// valid in map.banks; neither is checked here.
void AppendSvgElement(std::string& out, const CPackageMap& map) {
  const CGeometry g = GeometryGet(map);
  // An estimate of the final size that spares repeated growth of the string; a wrong guess costs
  // time, not correctness.
  std::size_t expected = 8192;
  for (const CMapPin& pin : map.pins) expected += 480 + pin.details.size();
  out.reserve(out.size() + expected);
  const CPackageLayout& layout = map.layout;
  const double pitch = g.pitch;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"package\"";
  AppendAttribute(out, "width", g.width);
  AppendAttribute(out, "height", g.height);
  out += " viewBox=\"0 0 ";
  AppendNumber(out, g.width);
  out += ' ';
  AppendNumber(out, g.height);
  out += "\" font-family=\"DejaVu Sans Mono, monospace\" fill=\"#222\">";
  // These rules are inside the SVG because the stand-alone drawing has no page style. Without them
  // a ring would be filled with the inherited dark colour and cover its pin, and labels would take
  // on the outline of the pins group.
  out += "<style>.ring{fill:none;stroke:#d00000;stroke-width:";
  AppendNumber(out, std::max(2.0, 0.07 * pitch));
  out += "px}.label{text-anchor:middle;stroke:none}</style>";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
  std::string title = map.title + ": " + std::to_string(map.pins.size()) + " pins";
  AppendText(out, "title", kMargin, kMargin + 16, 18, title);

  // The package body: around the grid, or inside the ring of a perimeter package.
  const double columns = static_cast<double>(layout.columns);
  const double rows = static_cast<double>(layout.rows);
  out += "<rect class=\"body\"";
  if (layout.style == EPackageStyle::ePerimeter) {
    // The pins of a perimeter package occupy the outermost cells, so the body starts one cell in
    // and is two cells smaller: 12 columns at a pitch of 60 leave a body 600 wide.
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

  const double headerFont = 0.28 * pitch;
  for (std::size_t i = 0; i < layout.columnHeaders.size(); ++i) {
    AppendText(out, "header", g.gridX + (static_cast<double>(i) + 0.5) * pitch,
               g.gridY - 0.2 * pitch, headerFont, layout.columnHeaders[i], "middle");
  }
  for (std::size_t i = 0; i < layout.rowHeaders.size(); ++i) {
    AppendText(out, "header", g.gridX - 0.15 * pitch,
               g.gridY + (static_cast<double>(i) + 0.48) * pitch, headerFont, layout.rowHeaders[i],
               "end");
  }

  auto cellX = [&](std::size_t pin) {
    return g.gridX + static_cast<double>(layout.cells[pin].column) * pitch;
  };
  auto cellY = [&](std::size_t pin) {
    return g.gridY + static_cast<double>(layout.cells[pin].row) * pitch;
  };
  out += "<g class=\"pairs\" stroke=\"#444\" stroke-width=\"";
  AppendNumber(out, std::max(1.5, 0.08 * pitch));
  out += "\">";
  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    const std::size_t partner = map.pins[i].partner;
    // A pair is drawn from its lower-numbered pin, so that two pins naming each other get one line
    // and not two.
    if (partner == kNoIndex || partner < i) continue;
    const CPinCell& from = layout.cells[i];
    const CPinCell& to = layout.cells[partner];
    const double x1 = cellX(i) + pitch / 2;
    const double y1 = cellY(i) + 0.38 * pitch;
    const double x2 = cellX(partner) + pitch / 2;
    const double y2 = cellY(partner) + 0.38 * pitch;
    // The larger of the column and row distances counts, so pins up to two cells apart, also
    // diagonally, are still neighbours here.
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
      // Turns the blank after the last point into the quote that closes the points attribute.
      out.back() = '"';
      out += "/>";
      continue;
    }
    // A pair whose pins are not neighbours is joined by a thin dashed line, which lets the
    // pins it passes stay readable.
    out += far ? "<line class=\"pair far\" stroke-width=\"1\" stroke-dasharray=\"4 4\""
               : "<line class=\"pair\"";
    AppendAttribute(out, "x1", x1);
    AppendAttribute(out, "y1", y1);
    AppendAttribute(out, "x2", x2);
    AppendAttribute(out, "y2", y2);
    out += "/>";
  }
  out += "</g><g class=\"pins\" stroke=\"#333\" stroke-width=\"";
  AppendNumber(out, std::max(1.0, pitch / 40));
  out += "\">";
  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    AppendPin(out, map.pins[i], map.banks[map.pins[i].bankIndex], cellX(i), cellY(i), pitch);
  }
  out += "</g>";
  AppendLegend(out, map, g);
  out += "</svg>";
}

// Added by the page only. The dimming applies while the script keeps "finding" on the drawing, so
// a search without a match leaves the pins at full strength. The details panel hides itself
// whenever its text is empty.
constexpr const char* kPageStyle = R"(
html,body{height:100%;margin:0}
body{display:flex;flex-direction:column;font-family:"DejaVu Sans",sans-serif;color:#222;
  background:#fff}
header{display:flex;gap:16px;align-items:center;padding:8px 16px;border-bottom:1px solid #ccc}
header h1{font-size:18px;margin:0}
#find{font-size:14px;width:18em}
#details{position:fixed;right:16px;bottom:16px;max-width:42em;padding:8px 12px;white-space:pre;
  font:12px "DejaVu Sans Mono",monospace;background:#fffff4;border:1px solid #999;z-index:1}
#details:empty{display:none}
#drawing{flex:1;overflow:auto;padding:8px 16px}
#drawing svg{display:block}
.pin{cursor:pointer}
.pin:hover .shape{stroke:#000;stroke-width:3px}
#drawing.finding .pin:not(.found){opacity:0.3}
.pin.found .shape{stroke:#ff00ff;stroke-width:5px}
)";

// Hover details, the search and its #find=NAME form, and the layout report for tools.
constexpr const char* kPageScript = R"(
(function () {
  'use strict';
  var drawing = document.getElementById('drawing');
  var pins = Array.prototype.slice.call(drawing.querySelectorAll('.pin'));
  var details = document.getElementById('details');
  var input = document.getElementById('find');
  var status = document.getElementById('find-status');
  function row(pin) {
    var title = pin.querySelector('title');
    return title ? title.textContent : '';
  }
  function names(pin) {
    var signals = pin.getAttribute('data-signals');
    return [pin.getAttribute('data-number'), pin.getAttribute('data-name')]
      .concat(signals ? signals.split('\n') : []).map(function (n) { return n.toLowerCase(); });
  }
  var keys = pins.map(names);
  drawing.addEventListener('mouseover', function (event) {
    var pin = event.target.closest('.pin');
    if (pin) details.textContent = row(pin);
  });
  drawing.addEventListener('mouseleave', function () { details.textContent = ''; });
  // Exact matches of a pin number, pin name or signal name; when none, those containing it.
  function find(text) {
    var query = text.trim().toLowerCase();
    var exact = function (n) { return n === query; };
    var part = function (n) { return n.indexOf(query) >= 0; };
    var test = keys.some(function (k) { return k.some(exact); }) ? exact : part;
    var found = [];
    pins.forEach(function (pin, i) {
      var hit = query !== '' && keys[i].some(test);
      pin.classList.toggle('found', hit);
      if (hit) found.push(pin);
    });
    drawing.classList.toggle('finding', found.length > 0);
    status.textContent = query === '' ? '' : found.length === 0 ? 'no pin or signal matches'
      : found.length === 1 ? '1 pin' : found.length + ' pins';
    if (found.length > 0) {
      found[0].scrollIntoView({block: 'center', inline: 'center'});
      details.textContent = row(found[0]);
    }
  }
  input.addEventListener('input', function () { find(input.value); });
  function findFromAddress() {
    var match = /^#find=(.*)$/.exec(location.hash);
    if (!match) return;
    var text = match[1];
    try { text = decodeURIComponent(text); } catch (e) { /* taken as written */ }
    input.value = text;
    find(text);
  }
  window.addEventListener('hashchange', findFromAddress);
  findFromAddress();
  var svg = drawing.querySelector('svg');
  var box = svg.getBoundingClientRect();
  var layout = {origin: [box.left + window.scrollX, box.top + window.scrollY], labels: []};
  drawing.querySelectorAll('text.label').forEach(function (label) {
    var b = label.getBBox();
    layout.labels.push([b.x, b.y, b.width, b.height]);
  });
  var report = document.createElement('script');
  report.type = 'application/json';
  report.id = 'drawing-layout';
  report.textContent = JSON.stringify(layout);
  document.body.appendChild(report);
})();
)";

}  // namespace

// An XML declaration must be the first thing in a document, so out should be empty when a
// stand-alone file is begun.
void AppendPackageSvg(std::string& out, const CPackageMap& map) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  AppendSvgElement(out, map);
  out += '\n';
}

void AppendPackagePage(std::string& out, const CPackageMap& map) {
  // The policy stops the page from loading anything from elsewhere, so style and script have to be
  // inline and images data: URLs. The empty icon keeps browsers from asking a server for one.
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">"
      "<link rel=\"icon\" href=\"data:,\"><title>";
  AppendEscaped(out, map.title);
  out += " - package</title><style>";
  out += kPageStyle;
  out += "</style></head><body><header><h1>";
  AppendEscaped(out, map.title);
  out +=
      "</h1><input id=\"find\" type=\"search\" placeholder=\"Find a signal or pin\" "
      "aria-label=\"Find a signal or pin\"><span id=\"find-status\"></span></header>"
      "<div id=\"details\"></div><div id=\"drawing\">";
  // Takes the bare element, since an XML declaration has no place inside HTML.
  AppendSvgElement(out, map);
  // The script looks up the drawing and its pins as soon as it runs, so it must come after them in
  // the body.
  out += "</div><script>";
  out += kPageScript;
  out += "</script></body></html>\n";
}

}  // namespace app
