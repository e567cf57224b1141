// The planner page's style sheet and script, planner.css and planner.js of this folder, built
// into the program: CMake writes planner_assets.cc from them when the build is configured.
#pragma once

namespace app {

// The text of planner.css.
extern const char* const kPlannerStyle;

// The text of planner.js.
extern const char* const kPlannerScript;

}  // namespace app
