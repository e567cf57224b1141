// The package page's style sheet and script, page.css and page.js of this folder, built into
// the program: CMake writes page_assets.cc from them when the build is configured.
#pragma once

namespace app {

// The text of page.css.
extern const char* const kPageStyle;

// The text of page.js.
extern const char* const kPageScript;

}  // namespace app
