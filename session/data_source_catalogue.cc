#include "session/data_source_catalogue.h"

#include <algorithm>

namespace session {

namespace {

const CDataSourceInfo kCatalogue[] = {
    {"get_vendors", {}, "vendors of the part library"},
    {"get_tools", {"vendor_name"}, "tools of a vendor"},
    {"get_families", {"vendor_name", "tool_name"}, "device families of a vendor and tool"},
    {"get_devices", {"vendor_name", "tool_name", "family_name"}, "devices of a device family"},
    {"get_packages",
     {"vendor_name", "tool_name", "family_name", "device_name"},
     "packages of a device"},
    {"get_pins_numbers", {}, "distinct numbers of the design's pins, sorted"},
    {"get_pins_names", {}, "distinct names of the design's pins, sorted"},
    {"get_pins_functions", {}, "distinct library functions of the design's pins, sorted"},
    {"get_pins_types", {}, "the database's list of types"},
    {"get_pins_iostandards", {}, "the database's list of I/O standards"},
    {"get_pins_banks", {}, "distinct banks of the design's pins, sorted"},
    {"get_pins_swapgroups", {}, "distinct swap groups of the design's pins, sorted"},
    {"get_pins_diffnames", {}, "distinct differential partner names of the design's pins, sorted"},
    {"get_pins_vrefgroups", {}, "distinct VREF groups of the design's pins, sorted"},
    {"get_signals_names", {}, "distinct names of the design's signals, sorted"},
    {"get_signals_hdl_names", {}, "distinct HDL names of the design's signals, sorted"},
    {"get_signals_types", {}, "the database's list of types"},
    {"get_signals_iostandards", {}, "distinct I/O standards of the design's signals, sorted"},
    {"get_signals_directions", {}, "the direction texts the database knows"},
    {"get_signals_swapgroups", {}, "distinct swap groups of the design's signals, sorted"},
// The property data sources: the part library's values of the property on the design's part,
// over all its I/O standards, or its global values when no standard lists any.
#define FQ_STRENGTH_SOURCE(constant, source, property) \
  {source, {}, "drive strengths the part allows (per I/O standard, else global), as numbers"},
#define FQ_PROPERTY_SOURCE(constant, source, property) \
  {source, {}, "values the part allows for " property " (per I/O standard, else global)"},
#include "module/property_sources.inc"
};

}  // namespace

const CDataSourceInfo* DataSourceInfoFind(const std::string& name) {
  for (const CDataSourceInfo& info : kCatalogue) {
    if (name == info.name) return &info;
  }
  return nullptr;
}

const CDataSourceInfo* DataSourceParentGet(const CDataSourceInfo& info) {
  if (info.keys.empty()) return nullptr;
  // The first entry whose keys are those of `info` but the last. Every data source without
  // keys matches for the tools; "get_vendors", which the catalogue lists first, is the one.
  for (const CDataSourceInfo& candidate : kCatalogue) {
    if (candidate.keys.size() + 1 == info.keys.size() &&
        std::equal(candidate.keys.begin(), candidate.keys.end(), info.keys.begin())) {
      return &candidate;
    }
  }
  return nullptr;
}

}  // namespace session
