// Any design that loads can be checked: the rule manager's check of it never crashes, with a
// provider whose data sources answer from the design or fail.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/rule_manager.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<db::CFpgaDatabase> design;
  try {
    design = host::LoadDesignText(std::string_view(reinterpret_cast<const char*>(data), size),
                                  "fuzz.json");
  } catch (const host::CDesignLoadError&) {
    return 0;
  }
  // The pin numbers and I/O standards as the data sources answer them; the rest unknown.
  rdp::CDataProvider provider;
  const db::CFpgaDatabase& loaded = *design;
  provider.RegisterDataSource(
      "get_pins_numbers",
      [&loaded](const rdp::ParameterMap&, std::vector<std::string>* values, std::string*) {
        const db::CFPGAPinContainer& pins = loaded.PinContainerGet();
        for (auto it = pins.PinBegin(); it != pins.PinEnd(); ++it)
          values->push_back((*it)->PinNumberGet());
        std::sort(values->begin(), values->end());
        values->erase(std::unique(values->begin(), values->end()), values->end());
        return true;
      });
  provider.RegisterDataSource(
      "get_pins_iostandards",
      [&loaded](const rdp::ParameterMap&, std::vector<std::string>* values, std::string*) {
        *values = loaded.IoStandardListGet();
        return true;
      });
  checks::CRuleManager(loaded, provider).Check();
  return 0;
}
