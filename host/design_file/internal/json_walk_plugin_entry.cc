// The plug-in's one exported function (json_walk_plugin.h).
#include "host/design_file/internal/json_walk_plugin.h"

// The unmangled name must equal kJsonWalkEntryName, the string the program looks up with dlsym.
extern "C" __attribute__((visibility("default"))) bool fq_design_file_walk_json(
    host::design_file::CPaddedText* text, std::uint64_t maxTextSize,
    host::design_file::CDesignRecords* records) noexcept {
  // An exception leaving this noexcept function would end the whole program through
  // std::terminate.
  try {
    return host::design_file::WalkJson(*text, maxTextSize, *records);
  } catch (...) {
    return false;
  }
}
