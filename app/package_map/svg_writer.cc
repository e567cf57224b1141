/*
 * Builds SVG markup by appending to the caller's string. Coordinates pass through AppendNumber,
 * which keeps them short, and text values through the XML escaping functions. Element, class and
 * attribute names, anchors and fills are written as given, so callers must pass values that need
 * no escaping.
 */
#include "app/package_map/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/output/xml_text.h"

namespace app {

void AppendNumber(std::string& out, double value) {
  // Works in whole tenths, rounded half away from zero: 1.25 gives 13 and is written "1.3", while
  // -0.04 gives 0 and is written "0" without a sign.
  const long tenths = std::lround(value * 10);
  char text[24];
  char* end = std::to_chars(text, text + sizeof text, tenths / 10).ptr;
  // Integer division drops the sign when the whole part is 0: -0.3 gives -3 tenths, whose whole
  // part prints as "0", so the minus is added here.
  if (tenths < 0 && tenths / 10 == 0) out += '-';
  out.append(text, end);
  if (tenths % 10 != 0) {
    out += '.';
    // The remainder of a negative number is negative, hence labs.
    out += static_cast<char>('0' + std::labs(tenths % 10));
  }
}

void AppendAttribute(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

void AppendAttribute(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendXmlAttribute(out, value);
  out += '"';
}

void AppendText(std::string& out, const char* className, double x, double y, double fontSize,
                const std::string& text, const char* anchor) {
  out += "<text class=\"";
  out += className;
  out += '"';
  AppendAttribute(out, "x", x);
  AppendAttribute(out, "y", y);
  AppendAttribute(out, "font-size", fontSize);
  if (anchor != nullptr) {
    out += " text-anchor=\"";
    out += anchor;
    out += '"';
  }
  out += '>';
  AppendXmlText(out, text);
  out += "</text>";
}

void AppendShape(std::string& out, lib::EPinKind kind, double x, double y, double pitch,
                 const std::string& fill, const char* className) {
  // Writes one "x,y" pair, with a space after all but the last.
  auto point = [&](double px, double py, bool last) {
    AppendNumber(out, px);
    out += ',';
    AppendNumber(out, py);
    if (!last) out += ' ';
  };
  out += "<";
  switch (kind) {
    case lib::ePinPower:
      out += "rect class=\"";
      out += className;
      out += '"';
      AppendAttribute(out, "x", x - 0.25 * pitch);
      AppendAttribute(out, "y", y - 0.25 * pitch);
      AppendAttribute(out, "width", 0.5 * pitch);
      AppendAttribute(out, "height", 0.5 * pitch);
      break;
    case lib::ePinGround:
    case lib::ePinConfig:
      out += "polygon class=\"";
      out += className;
      out += "\" points=\"";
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
      out += "circle class=\"";
      out += className;
      out += '"';
      AppendAttribute(out, "cx", x);
      AppendAttribute(out, "cy", y);
      AppendAttribute(out, "r", 0.28 * pitch);
  }
  out += " fill=\"";
  out += fill;
  out += "\"/>";
}

std::size_t CharCount(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts each code
  // point once.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace app
