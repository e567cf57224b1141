/*
 * Parses the generated design text as ordered JSON, labels each library pin by the prefix of its
 * function, and gathers the ids of the I/O pins in library order. A second pass then hands those
 * ids to the signals one by one.
 */
#include "testing/map_test_design.h"

#include <nlohmann/json.hpp>

#include "testing/design_generator.h"

namespace app::testing {

std::string MapTestDesignText(std::size_t pinCount, std::size_t signalCount) {
  nlohmann::ordered_json design =
      nlohmann::ordered_json::parse(host::GenerateDesignText(pinCount, signalCount));
  design["version"] = 2;
  std::vector<std::string> ioPins;
  for (nlohmann::ordered_json& pin : design["library"]["pins"]) {
    const std::string function = pin["function"];
    if (function.rfind("GND", 0) == 0) {
      pin["kind"] = "ground";
    } else if (function.rfind("VCC", 0) == 0) {
      pin["kind"] = "power";
    } else if (function.rfind("IO_", 0) != 0) {
      pin["kind"] = "config";
    } else {
      ioPins.push_back(pin["id"]);
      if (function.rfind("IO_L", 0) == 0) {
        // The first character outside the set follows the pair number: "IO_L12P" gives "P", at
        // index 6.
        pin["polarity"] = function.substr(function.find_first_not_of("IO_L0123456789"), 1);
      }
    }
  }
  std::size_t next = 0;
  for (nlohmann::ordered_json& signal : design["design"]["signals"]) {
    if (next < ioPins.size()) signal["pin"] = ioPins[next++];
  }
  return design.dump(1) + "\n";
}

}  // namespace app::testing
