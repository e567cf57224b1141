// The design loader on any bytes: it loads them or throws CDesignLoadError, never crashes,
// hangs or reads outside the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    host::LoadDesignText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const host::CDesignLoadError&) {
  }
  return 0;
}
