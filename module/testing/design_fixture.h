// Designs and a module harness shared by the module's tests and benchmark.
//
// The harness goes through the real boundary: it constructs rmi::CFpgaAccess over a database,
// registers with a stand-in provider and calls each data source by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/rdp/data_provider.h"
#include "host/db/fpga_database.h"
#include "module/fpga_access.h"

namespace rmi::testing {

// The 44 data-source names, in the order of registration.
extern const std::vector<std::string> kSourceNames;

// The 23 property data sources and the property each is bound to.
struct CPropertySource {
  const char* source;
  const char* property;
};
extern const std::vector<CPropertySource> kPropertySources;

// The parameters that name the rich design's part, for the library queries.
rdp::ParameterMap PartParameters();

// A small design with every kind of value the data sources meet: duplicates, empty texts, a
// single blank, bytes above 127, texts sharing a long prefix, signals added out of name order,
// and, for every property P, I/O-standard values {P_A, ""} and {P_B, P_A} with global values
// {P_GLOBAL}; the strength values are {"8mA", "fast", "", "012", "8"}.
std::unique_ptr<db::CFpgaDatabase> RichDesign();

// A design whose part lists no I/O-standard values: every property's global values are
// {"ON", "", "ON"}, the strength's {"4 mA", "x"}.
std::unique_ptr<db::CFpgaDatabase> GlobalValuesDesign();

// What one data-source call gave.
struct CAnswer {
  bool ok;
  std::vector<std::string> values;
  std::string error;
};

// The module over `database`, registered with a provider of its own.
class CModule {
 public:
  explicit CModule(const db::CFpgaDatabase& database);

  // Calls the data source `name` with a value list and an error text holding what is given.
  CAnswer Call(const std::string& name, const rdp::ParameterMap& parameters = {},
               std::vector<std::string> values = {}, std::string error = {}) const;

 private:
  rmi::CFpgaAccess access_;
  rdp::CDataProvider provider_;  // destroyed first: no call can outlive the module object
};

}  // namespace rmi::testing
