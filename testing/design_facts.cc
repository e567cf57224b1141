/*
 * Reads a loaded design through its getters and flattens it into lists of strings, which
 * CDesignFacts compares element by element, so order counts as well as content. FactsGet first
 * walks the part library's hierarchy, then the FPGA pins, the signals, the standard and property
 * lists and the bank supplies. Nothing is sorted here: each list keeps the order in which the
 * design hands its items out.
 */
#include "testing/design_facts.h"

#include <boost/shared_ptr.hpp>

#include "host/db/fpga_database.h"
#include "host/db/signal_direction.h"

namespace host {

namespace {

// The number of names so far picks the getter for the next level, and five names, a full path down
// to a package, end the recursion. Error texts are not looked at; a getter that yields no children
// simply ends that branch.
void WalkHierarchy(const lib::KManager& manager, std::vector<std::string> names,
                   std::vector<std::string>& out) {
  std::vector<std::string> children;
  std::string error;
  switch (names.size()) {
    case 0:
      manager.VendorListGet(&children, &error);
      break;
    case 1:
      manager.ToolListGet(&children, names[0], &error);
      break;
    case 2:
      manager.FamilyListGet(&children, names[0], names[1], &error);
      break;
    case 3:
      manager.DeviceListGet(&children, names[0], names[1], names[2], &error);
      break;
    case 4:
      manager.PackageListGet(&children, names[0], names[1], names[2], names[3], &error);
      break;
    default:
      return;
  }
  for (const std::string& child : children) {
    names.push_back(child);
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    // Each level adds its own path before its children's, so one vendor with one tool gives "V"
    // and then "V/T", not just the full paths.
    out.push_back(path);
    WalkHierarchy(manager, names, out);
    names.pop_back();
  }
}

}  // namespace

CDesignFacts FactsGet(const db::CFpgaDatabase& design) {
  CDesignFacts facts;
  const lib::KManager& manager = design.LibManagerGet();
  WalkHierarchy(manager, {}, facts.hierarchy);
  const db::CFPGAPinContainer& container = design.PinContainerGet();
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) {
    const boost::shared_ptr<db::CFPGAPin> pin = *it;
    const lib::KPin& libraryPin = pin->GetLibPin();
    // Fields are joined with single spaces even when empty, so an empty one shows as two spaces in
    // a row and the later fields keep their place.
    facts.libraryPins.push_back(pin->PinNumberGet() + " " + libraryPin.FunctionGet() + " " +
                                libraryPin.BankGet() + " " + libraryPin.DiffNameGet() + " " +
                                libraryPin.VrefgroupGet());
    facts.pins.push_back(pin->PinNumberGet() + " " + pin->PinNameGet() + " " +
                         design.PinSwapGroupGet(pin->PinNumberGet()));
    facts.pinUses.push_back(libraryPin.IdGet() + " " + std::to_string(libraryPin.KindGet()) +
                            " " + std::to_string(libraryPin.PolarityGet()) + " " +
                            std::to_string(libraryPin.VrefPinGet()) + " " +
                            std::to_string(libraryPin.InputOnlyGet()));
  }
  for (const auto& [key, signal] : design.SignalContainerGet().SignalMapGet()) {
    facts.signals.push_back(signal->NameGet() + " " + signal->HdlNameGet() + " " +
                            signal->IoStandardGet().get() + " " + signal->SwapGroupGet() + " " +
                            db::s_sigdirconvsmall.TextGet(signal->DirectionGet()));
    std::string details = signal->NameGet() + " " + signal->PinGet() + " " +
                          std::to_string(signal->PolarityGet()) + " " + signal->DiffNameGet();
    // A signal without assigned properties ends after its diff name.
    for (const auto& [property, value] : signal->AssignedPropertiesGet()) {
      details += " " + property + "=" + value;
    }
    facts.signalDetails.push_back(details);
  }
  facts.ioStandards = design.IoStandardListGet();
  facts.types = design.TypeListSourceGet().TypeListGet();
  facts.slew = manager.IoStandardAllPropertyValuesGet(design.PartIdGet(), "SLEW");
  facts.strength = manager.IoStandardAllPropertyValuesGet(design.PartIdGet(), "STRENGTH");
  facts.pciClampIo = manager.IoStandardAllPropertyValuesGet(design.PartIdGet(), "PCICLAMP");
  facts.pciClampGlobal = manager.GlobalPropertyValues(design.PartIdGet(), "PCICLAMP");
  for (const auto& [bank, volts] : design.BankSuppliesGet()) {
    facts.bankSupplies.push_back(bank + "=" + volts);
  }
  return facts;
}

}  // namespace host
