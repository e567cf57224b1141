// The FPGA design database: the design's pins and signals, its lists and its part library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/bank_supply.h"
#include "host/db/library_access.h"
#include "host/db/pin_container.h"
#include "host/db/signal_container.h"
#include "host/db/swap_groups.h"
#include "host/db/type_list_source.h"

namespace db {

class CDesignBuilder;
class CDesignEdit;
class CDesignLinks;

// Filled by db::CDesignBuilder; a default database is an empty design with an empty library.
// Every operation is const and virtual (in this slot order), so that a test can derive a
// database that counts calls, forwards them or throws. Concurrent calls are safe: nothing
// changes after the builder hands the database out.
class CFpgaDatabase : public CSwapGroups, public CLibraryAccess {
 public:
  CFpgaDatabase();

  // The design's FPGA pins.
  virtual const CFPGAPinContainer& PinContainerGet() const;
  // The design's signals.
  virtual const CSignalContainer& SignalContainerGet() const;
  // The I/O standard names the database lists, in its order, duplicates and empty texts kept.
  virtual const std::vector<std::string>& IoStandardListGet() const;
  // The source of the pin and signal type names.
  virtual const CTypeListSource& TypeListSourceGet() const;
  // The supply voltage that the board gives `bank` ("3.3"), as the design file writes it;
  // empty when the design does not say (the supply is unknown).
  virtual const std::string& BankSupplyGet(const std::string& bank) const;
  // Every bank supply the design gives, in the order given.
  virtual const CBankSupplies& BankSuppliesGet() const;
  // The links between the signals, pins and banks, made when the builder finished the design;
  // links of no design (CDesignLinks::Of holds for none) when no builder made it. Not one of the
  // host's operations but the stand-in's own, for the checks, so not virtual: the slots above
  // are the host's, unchanged.
  const CDesignLinks& DesignLinksGet() const;

  ~CFpgaDatabase() override;

 private:
  friend class CDesignBuilder;
  friend class CDesignEdit;
  CFPGAPinContainer pins_;
  CSignalContainer signals_;
  std::vector<std::string> ioStandards_;
  CTypeListSource types_;
  CBankSupplies bankSupplies_;
  std::unique_ptr<const CDesignLinks> links_;  // null until the builder finishes
};

}  // namespace db
