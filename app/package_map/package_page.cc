#include "app/package_map/package_page.h"

#include "app/output/xml_text.h"
#include "app/package_map/package_drawing.h"
#include "app/package_map/page_assets.h"

namespace app {

void AppendPackagePage(std::string& out, const CPackageMap& map) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">"
      "<link rel=\"icon\" href=\"data:,\"><title>";
  AppendXmlText(out, map.title);
  out += " - package</title><style>\n";
  out += kPageStyle;
  out += "</style></head><body><header><h1>";
  AppendXmlText(out, map.title);
  out +=
      "</h1><input id=\"find\" type=\"search\" placeholder=\"Find a signal or pin\" "
      "aria-label=\"Find a signal or pin\"><span id=\"find-status\"></span></header>"
      "<main><div id=\"drawing\"><div id=\"details\"></div>";
  AppendGridSvgElement(out, map);
  out += "</div><div id=\"legend\">";
  AppendLegendSvgElement(out, map);
  out += "</div></main><script>\n";
  out += kPageScript;
  out += "</script></body></html>\n";
}

}  // namespace app
