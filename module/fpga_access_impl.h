// The module's implementation: the registry and the data-source handlers.
//
// Every handler follows one contract: it is called with the request's parameters, a value list
// and an error text (both pointers valid) and returns true with its values in the list, or
// false with the reason in the error text. Only the library queries can fail. No handler
// clears the list first, catches anything, or keeps anything between calls; each reads the
// database at the moment it is called.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/rdp/data_provider.h"
#include "host/db/fpga_database.h"
#include "module/fpga_access.h"

namespace rmi {

class CFpgaAccess::Impl {
 public:
  using Parameters = std::map<std::string, std::string>;
  using Values = std::vector<std::string>;

  // Points at `database`; calls nothing on it.
  explicit Impl(const db::CFpgaDatabase& database) : database_(&database) {}

  // Binds each of the 44 data-source names, in their fixed order, to its handler on this
  // object and hands the pair to `provider`.
  void RegisterCommands(rdp::CDataProvider& provider) const;

  // Library list queries: the required keys are looked up in the order vendor, tool, family,
  // device; the first missing one fails with its message and leaves the list alone. Otherwise
  // the part library manager's list operation answers, with the list and error text given.
  bool GetVendors(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetTools(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetFamilies(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetDevices(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPackages(const Parameters& parameters, Values* values, std::string* error) const;

  // Pin queries. Each collecting query appends the distinct non-empty values of one pin
  // attribute in ascending byte order; the types and I/O standards replace the list with the
  // database's list. Parameters are ignored; the result is always true.
  bool GetPinsNumbers(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsNames(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsFunctions(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsTypes(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsIoStandards(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsBanks(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsSwapGroups(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsDiffNames(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetPinsVrefGroups(const Parameters& parameters, Values* values, std::string* error) const;

  // Signal queries, as the pin queries; the directions are every direction text the database
  // knows, appended in its order.
  bool GetSignalsNames(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetSignalsHdlNames(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetSignalsTypes(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetSignalsIoStandards(const Parameters& parameters, Values* values,
                             std::string* error) const;
  bool GetSignalsDirections(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetSignalsSwapGroups(const Parameters& parameters, Values* values, std::string* error) const;

  // Property value queries: the part library's values for the design's part, those of its
  // I/O standards or, only when there are none, its global ones. The strength query appends
  // what db::isCorrectStrength reports for each value it accepts; the others append every
  // non-empty value of `property`. Order and duplicates are kept.
  bool GetSignalsStrengths(const Parameters& parameters, Values* values, std::string* error) const;
  bool GetSignalsPropertyValues(const Parameters& parameters, Values* values, std::string* error,
                                const std::string& property) const;

 private:
  const db::CFpgaDatabase* const database_;
};

}  // namespace rmi
