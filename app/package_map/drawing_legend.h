// The legend beside a package drawing's grid: the banks with their colours, the pin shapes,
// the pair and violation marks, and the check's violations (class "violation", data-pin).
#pragma once

#include <string>

#include "app/package_map/drawing_geometry.h"
#include "app/package_map/package_map.h"

namespace app {

// Appends the legend of `map` at the place `geometry` gives it.
void AppendLegend(std::string& out, const CPackageMap& map, const CGeometry& geometry);

}  // namespace app
