// The package drawing as a self-contained HTML page with no outside resource (its content
// security policy forbids any), its style sheet and script (page.css, page.js) built in: the
// grid (package_drawing.h, AppendGridSvgElement) and the legend (AppendLegendSvgElement) in two
// panes that scroll apart, so that the legend and the violation list stay in view; row and
// column headers that stay at the grid pane's edges; a panel beside a hovered pin with its row;
// and a search box that highlights the pins whose number, name or signal matches (class
// "found"); the page opened as page.html#find=NAME searches for NAME. Once loaded, the page's
// script writes its layout into <script type="application/json" id="drawing-layout">
// (docs/package-map.md).
#pragma once

#include <string>

#include "app/package_map/package_map.h"

namespace app {

// Appends the HTML page of `map` to `out`.
void AppendPackagePage(std::string& out, const CPackageMap& map);

// Appends the start of a page of the drawing, up to its search box in the open <header>: the
// head with the content security policy (followed by `extraPolicy`, e.g. "; connect-src
// 'self'", for a page that needs more), the title "TITLE - KIND", page.css and then
// `extraStyle`, and the heading TITLE. For the pages made around the drawing.
void AppendPageStart(std::string& out, const std::string& title, const char* kind,
                     const char* extraPolicy, const char* extraStyle);

}  // namespace app
