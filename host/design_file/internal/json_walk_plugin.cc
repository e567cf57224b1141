// The walk loaded from its plug-in (json_walk_choice.h, json_walk_plugin.h). The plug-in is
// looked for at one place only, fixed relative to the running program's own file (its real
// path): never through the current folder, the library search path or any input.
#include "host/design_file/internal/json_walk_plugin.h"

#include <string>

#include "host/design_file/internal/json_walk_choice.h"
#include "host/design_file/internal/platform.h"
#include "host/design_file/loader_warnings.h"
#include "util/system/standard_locations.h"

namespace host::design_file {

namespace {

using JsonWalkEntry = decltype(&fq_design_file_walk_json);

// Loads the plug-in; null, said as the loader's warning, when it cannot be loaded.
JsonWalkEntry LoadEntry() {
  const std::string folder = util::ProgramDirectory();
  const std::string path = (folder.empty() ? std::string("?") : folder) + "/" FQ_JSON_WALK_PLUGIN;
  std::string error = "the running program's folder is not known";
  void* entry = folder.empty() ? nullptr : LoadPluginSymbol(path, kJsonWalkEntryName, error);
  if (entry == nullptr) {
    SayDesignLoaderWarning("cannot load the JSON parser plug-in " + path + " (" + error +
                           "); design files are read by the slower stream parser");
  }
  return reinterpret_cast<JsonWalkEntry>(entry);
}

}  // namespace

JsonWalkFunction JsonWalkFor(std::size_t textSize) {
  if (textSize < kSmallestLoadedWalkText) return nullptr;
  static const JsonWalkEntry entry = LoadEntry();
  if (entry == nullptr) return nullptr;
  return [](CPaddedText& text, std::uint64_t maxTextSize, CDesignRecords& records) {
    return entry(&text, maxTextSize, &records);
  };
}

}  // namespace host::design_file
