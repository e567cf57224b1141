// The planner's page: the package drawing of app/package_map (its grid, row and column
// headers, hover panel and search, page.css and page.js) with the planner around it
// (planner.css, planner.js, built in): the signal list with its filters, the bank supplies,
// the violation list, undo, redo, "place the rest" and save. The page holds no state of the
// plan: its script reads it from the server (GET /api/plan) with the token of the page's
// address and redraws the pins from each answer (docs/plan.md). Its content security policy is
// the drawing page's, with connect-src 'self' for those requests.
#pragma once

#include <string>

#include "app/package_map/package_map.h"

namespace app {

// Appends the planner's page for the drawing `map` to `out`. The drawing is that of the plan
// as loaded; the page's script brings it up to date once loaded.
void AppendPlannerPage(std::string& out, CPackageMap map);

}  // namespace app
