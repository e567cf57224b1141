// The package drawing as a self-contained HTML page: the SVG (package_drawing.h) inside one
// page with no outside resource (its content security policy forbids any), with its style
// sheet and script (page.css, page.js) built in, a details panel that shows a pin's row on hover, and a search box that
// highlights the pins whose number, name or signal matches (class "found"); the page opened as
// page.html#find=NAME searches for NAME. Once loaded, the page's script writes its layout into
// <script type="application/json" id="drawing-layout">: {"origin": [x, y] of the drawing in the
// page, "labels": [[x, y, width, height]...] of every label in drawing units}.
#pragma once

#include <string>

#include "app/package_map/package_map.h"

namespace app {

// Appends the HTML page of `map` to `out`.
void AppendPackagePage(std::string& out, const CPackageMap& map);

}  // namespace app
