/*
 * Writes an HTML page by appending to one string from top to bottom, so the calls must follow the
 * order of the markup. AppendPageStart leaves the header element open for its caller to add to and
 * close. AppendPackagePage does so, then adds the grid, the legend and the script.
 */
#include "app/package_map/package_page.h"

#include "app/output/xml_text.h"
#include "app/package_map/package_drawing.h"
#include "app/package_map/page_assets.h"

namespace app {

void AppendPageStart(std::string& out, const std::string& title, const char* kind,
                     const char* extraPolicy, const char* extraStyle) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";
  // Goes inside the quoted content attribute unescaped, like the kind and the style further down;
  // only the title is escaped.
  out += extraPolicy;
  out += "\"><link rel=\"icon\" href=\"data:,\"><title>";
  AppendXmlText(out, title);
  out += " - ";
  out += kind;
  out += "</title><style>\n";
  out += kPageStyle;
  out += extraStyle;
  out += "</style></head><body><header><h1>";
  AppendXmlText(out, title);
  out +=
      "</h1><input id=\"find\" type=\"search\" placeholder=\"Find a signal or pin\" "
      "aria-label=\"Find a signal or pin\"><span id=\"find-status\"></span>";
}

void AppendPackagePage(std::string& out, const CPackageMap& map) {
  AppendPageStart(out, map.title, "package", "", "");
  out += "</header><main><div id=\"drawing\"><div id=\"details\"></div>";
  AppendGridSvgElement(out, map);
  out += "</div><div id=\"legend\">";
  AppendLegendSvgElement(out, map);
  out += "</div></main><script>\n";
  // The script comes after the elements it works on, so they exist when it runs.
  out += kPageScript;
  out += "</script></body></html>\n";
}

}  // namespace app
