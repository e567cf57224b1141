/*
 * Picks the free rows of a pin table in two passes. The first gathers what the placed signals ask
 * of each bank, and the second tests every row against it; they cannot be merged, because a signal
 * in a later row can rule out an earlier one. An unknown standard throws before either pass. The
 * table must come from the same design, with its rows in pin order.
 */
#include "app/pin_table/free_pins.h"

#include <algorithm>
#include <unordered_map>

#include "host/db/bank_supply.h"
#include "util/text/nearest_names.h"

namespace app {
namespace {

// What the placed signals of each bank ask of it: a supply and a reference voltage.
struct CBankUse {
  std::string supply;
  // Set once any placed standard in the bank needs the reference, and never cleared.
  bool needsVref = false;
};

}  // namespace

std::vector<CPinTableRow> FreePinRows(const CPinTable& table, const db::CFpgaDatabase& design,
                                      const CFreePinFilter& filter) {
  const lib::KManager& manager = design.LibManagerGet();
  const lib::KPartId& part = design.PartIdGet();
  const lib::KIoStandard* standard = nullptr;
  if (!filter.standard.empty()) {
    standard = manager.IoStandardGet(part, filter.standard);
    if (!standard) {
      const std::vector<std::string> nearest =
          util::NearestNames(filter.standard, manager.IoStandardNameListGet(part), 3);
      throw CUnknownStandardError(
          "the part library does not describe the I/O standard \"" + filter.standard +
          "\" for the design's part" +
          (nearest.empty() ? "" : "; did you mean " + util::AlternativesText(nearest) + "?"));
    }
  }
  std::unordered_map<std::string, CBankUse> banks;
  // The rows by their library pin's id, which names a pin's partner; the rows follow the
  // design's pin walk.
  std::unordered_map<std::string, const CPinTableRow*> rowOf;
  const db::CFPGAPinContainer& pins = design.PinContainerGet();
  std::size_t index = 0;
  for (auto it = pins.FPGAPinBegin(); it != pins.FPGAPinEnd() && index < table.rows.size();
       ++it, ++index) {
    // Pairs row and pin by position alone, so a table in another order would give wrong partners.
    rowOf.emplace((*it)->GetLibPin().IdGet(), &table.rows[index]);
  }
  for (const CPinTableRow& row : table.rows) {
    if (!row.bank.empty() && banks.find(row.bank) == banks.end()) {
      banks[row.bank].supply = design.BankSupplyGet(row.bank);  // given by the design, if at all
    }
    for (const CPinTableSignal& signal : row.signals) {
      const lib::KIoStandard* placed = manager.IoStandardGet(part, signal.ioStandard);
      if (!placed || row.bank.empty()) continue;
      CBankUse& bank = banks[row.bank];
      // A supply given by the design wins, then the first placed standard that names a voltage;
      // later ones do not change it.
      if (bank.supply.empty()) bank.supply = placed->FactsGet().bankVoltage;
      bank.needsVref = bank.needsVref || placed->FactsGet().needsVref;
    }
  }
  const auto isFree = [](const CPinTableRow* row) {
    return row && row->signals.empty() && row->use.kind == lib::ePinIo;
  };
  std::vector<CPinTableRow> rows;
  for (const CPinTableRow& row : table.rows) {
    if (!isFree(&row) || (!filter.bank.empty() && row.bank != filter.bank)) continue;
    const auto bank = banks.find(row.bank);
    // Rows outside any bank have no entry and get the defaults: no supply and no VREF need.
    const CBankUse use = bank == banks.end() ? CBankUse() : bank->second;
    if (row.use.vref && use.needsVref) continue;
    if (standard) {
      const lib::KIoStandardFacts& facts = standard->FactsGet();
      // A voltage rules the pin out only when both sides are known, so a bank without a known
      // supply stays open.
      if (!row.bank.empty() && !facts.bankVoltage.empty() && !use.supply.empty() &&
          !db::SameVoltage(use.supply, facts.bankVoltage)) {
        continue;
      }
      if (facts.needsVref && row.use.vref) continue;
      if (row.use.inputOnly && !standard->AllowsDirectionGet("in")) continue;
      if (facts.differential) {
        const auto partner = rowOf.find(row.diffPartner);
        // Taking only the P side lists a pair once; a partner that is missing or in use drops it.
        if (row.use.polarity != lib::ePolarityP || partner == rowOf.end() ||
            !isFree(partner->second)) {
          continue;
        }
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace app
