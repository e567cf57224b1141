/*
 * Gives references to the database's own members, or to function-local static objects where it has
 * nothing to refer to.
 */
#include "host/db/fpga_database.h"

#include "host/db/design_links.h"

namespace db {

// Defined here, where CDesignLinks is complete: the header only declares it, and destroying the
// unique_ptr needs the full type.
CFpgaDatabase::CFpgaDatabase() = default;
CFpgaDatabase::~CFpgaDatabase() = default;

const CFPGAPinContainer& CFpgaDatabase::PinContainerGet() const { return pins_; }
const CSignalContainer& CFpgaDatabase::SignalContainerGet() const { return signals_; }
const std::vector<std::string>& CFpgaDatabase::IoStandardListGet() const { return ioStandards_; }
const CTypeListSource& CFpgaDatabase::TypeListSourceGet() const { return types_; }
const CBankSupplies& CFpgaDatabase::BankSuppliesGet() const { return bankSupplies_; }

const CDesignLinks& CFpgaDatabase::DesignLinksGet() const {
  static const CDesignLinks kNoLinks;
  return links_ ? *links_ : kNoLinks;
}

const std::string& CFpgaDatabase::BankSupplyGet(const std::string& bank) const {
  static const std::string kUnknown;
  // A linear search, in which the first entry with the name decides.
  for (const auto& [name, volts] : bankSupplies_) {
    if (name == bank) return volts;
  }
  return kUnknown;
}

}  // namespace db
