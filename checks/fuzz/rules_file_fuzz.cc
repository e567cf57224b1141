// A rules file of any bytes: it loads or throws CRulesFileError, never crashes or hangs; the
// check that follows runs whatever rules it added.
#include <cstddef>
#include <cstdint>
#include <string>

#include "checks/rule_manager.h"
#include "checks/rules_file.h"
#include "host/db/fpga_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const db::CFpgaDatabase design;
  static rdp::CDataProvider* provider = [] {
    auto* made = new rdp::CDataProvider;
    made->RegisterDataSource("get_pins_numbers",
                             [](const rdp::ParameterMap& parameters,
                                std::vector<std::string>* values, std::string* error) {
                               if (parameters.count("fail") != 0) {
                                 *error = "failed";
                                 return false;
                               }
                               values->push_back("A1");
                               return true;
                             });
    return made;
  }();
  checks::CRuleManager manager(design, *provider);
  try {
    checks::LoadRulesText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json",
                          manager, *provider);
  } catch (const checks::CRulesFileError&) {
  }
  manager.Check();
  return 0;
}
