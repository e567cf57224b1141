// Filling the host stand-in: a design database together with its part library.
//
// The stand-in's objects have no setters of their own; a design is assembled here and handed
// out whole by Build(). Tests and the host program use nothing else to fill a database.
//
//   db::CDesignBuilder b;
//   b.AddVendor("Acme");
//   b.AddTool("Acme", "AcmeStudio");
//   b.AddFamily("Acme", "AcmeStudio", "AX7");
//   b.AddDevice("Acme", "AcmeStudio", "AX7", "AX7-100");
//   b.AddPackage("Acme", "AcmeStudio", "AX7", "AX7-100", "FG484");
//   b.SetPart("Acme", "AcmeStudio", "AX7", "AX7-100", "FG484");
//   b.AddLibraryPin("A1", "IO_L1P", "34", "A2", "VREF_34");
//   b.AddPin("A1", "IO_L1P_34", "A1");
//   b.AddSignal("clk", "top/clk", "LVCMOS33", "", "in");
//   std::unique_ptr<db::CFpgaDatabase> design = b.Build();
//
// Every Add and Set operation throws std::invalid_argument, naming the offending text, when it
// refers to something not added before or adds a name twice at the same level; the builder is
// unchanged then. Texts are taken by value so that callers can move them in.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/db/bank_supply.h"
#include "host/db/signal.h"
#include "host/db/signal_container.h"
#include "host/lib/io_standard.h"
#include "host/lib/lib_pin.h"

namespace db {

class CFpgaDatabase;

// The rejection of a library pin id, FPGA pin number or signal name added before: what() is
// the builder's message ("Signal "clk" added twice"), NameGet() the name and FirstPositionGet()
// the position of the first among those of its kind, counted from 0 in the order of adding.
class CDuplicateName : public std::invalid_argument {
 public:
  CDuplicateName(const std::string& message, std::string name, std::size_t first)
      : std::invalid_argument(message), name_(std::move(name)), first_(first) {}
  const std::string& NameGet() const { return name_; }
  std::size_t FirstPositionGet() const { return first_; }

 private:
  std::string name_;
  std::size_t first_;
};

class CDesignBuilder {
 public:
  CDesignBuilder();
  ~CDesignBuilder();
  CDesignBuilder(const CDesignBuilder&) = delete;
  CDesignBuilder& operator=(const CDesignBuilder&) = delete;

  // Part library hierarchy. Each level is listed by the manager in the order it was added here.
  void AddVendor(std::string vendor);
  void AddTool(const std::string& vendor, std::string tool);
  void AddFamily(const std::string& vendor, const std::string& tool, std::string family);
  void AddDevice(const std::string& vendor, const std::string& tool, const std::string& family,
                 std::string device);
  void AddPackage(const std::string& vendor, const std::string& tool, const std::string& family,
                  const std::string& device, std::string package);

  // The part the design uses: a package added before. The library pins and property values
  // below describe this part: the manager answers them for its id, whenever SetPart is called.
  void SetPart(const std::string& vendor, const std::string& tool, const std::string& family,
               const std::string& device, const std::string& package);

  // A pin of the part as the library describes it; `id` is unique among the part's pins.
  // Empty texts mean no value (no bank, no differential partner, no VREF group); `use` says
  // what the pin is for (by default a plain I/O pin).
  void AddLibraryPin(std::string id, std::string function, std::string bank, std::string diffName,
                     std::string vrefGroup, lib::KPinUse use = {});

  // An I/O standard that the part offers, after those given so far; nothing when it is given
  // already (by this call or the two below).
  void AddIoStandard(const std::string& ioStandard);
  // The values that the library allows for `property` under one I/O standard of the part.
  // The manager joins them over the I/O standards in the order the standards were first given
  // here, keeping duplicates; calling again for the same standard and property adds values.
  void AddIoStandardPropertyValues(const std::string& ioStandard, const std::string& property,
                                   std::vector<std::string> values);
  // What an I/O standard of the part asks of its bank and pin. Once per standard; a standard
  // not given values before is added (after those given so far). Each direction must be one of
  // the database's direction texts.
  void DescribeIoStandard(const std::string& ioStandard, lib::KIoStandardFacts facts);
  // The part's global values for `property`, offered when no I/O standard lists any.
  void AddGlobalPropertyValues(const std::string& property, std::vector<std::string> values);

  // An FPGA pin of the design: its number (unique), its name and the id of its library pin.
  void AddPin(std::string number, std::string name, const std::string& libraryPinId);
  // The swap group of the pin with this number; an existing pin is required.
  void SetPinSwapGroup(const std::string& pinNumber, std::string swapGroup);

  // A signal of the design; `name` is unique and keys the database's signal map.
  // `direction` is one of the database's direction texts ("in", "out", "inout"). `pin` is the
  // number of the FPGA pin it is placed on (empty: not placed), which need not name a pin of
  // the design. `properties` are its assigned property values, in any order: each name
  // non-empty and given once; a property with an empty value is not assigned.
  void AddSignal(std::string_view name, std::string_view hdlName, std::string_view ioStandard,
                 std::string_view swapGroup, const std::string& direction, std::string pin = {},
                 const db::CAssignedProperties& properties = {});

  // Which leg of a differential pair the signal `name` (added before) is, and the name of the
  // other leg (empty: not named). A signal not given this is paired by the name convention
  // (signal_pairing.h) when Build finds its other leg among the signals.
  void SetSignalPairing(const std::string& name, lib::EPinPolarity polarity, std::string diffName);

  // The supply voltage of `bank`, a bank of the part's library pins: a voltage text
  // (IsVoltageText); each bank once.
  void SetBankSupply(std::string bank, std::string volts);

  // The database's lists, kept exactly as given (order, duplicates and empty texts).
  void SetIoStandardList(std::vector<std::string> ioStandards);
  void SetTypeList(std::vector<std::string> types);

  // Hands out the database built so far, which owns its part library manager, and leaves the
  // builder empty; signals not paired explicitly are paired by their names first. A builder given
  // nothing yields an empty design with an empty library.
  std::unique_ptr<db::CFpgaDatabase> Build();

 private:
  struct CState;
  // The entry of `ioStandard` in the manager, added when it has none yet.
  lib::KIoStandard& IoStandardEntry(const std::string& ioStandard);
  // Records that the hierarchy entry at `path` (its names from the vendor down) stands at
  // `position` of its parent's list; throws CDuplicateName, with the first one's position, when
  // the path is taken. `what` names the level ("Vendor"...).
  void RecordLevelEntry(std::initializer_list<const std::string*> path, std::size_t position,
                        const char* what);

  // The signal of the map entry `entry` just added for it, with its texts; on a throw the
  // container is as it was before the signal (the entry aside).
  void AddSignalEntry(CSignalMap::value_type& entry, std::string_view hdlName,
                      std::string_view ioStandard, std::string_view swapGroup, EDir direction,
                      std::string pin, const CAssignedProperties& values);
  void PairSignalsByName();

  std::unique_ptr<CState> state_;
};

}  // namespace db
