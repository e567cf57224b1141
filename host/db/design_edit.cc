/*
 * Changes a signal's pin or a bank's supply in place. Each pin change also raises one count shared
 * by the whole process, from which a holder of derived pin links can tell that they may be out of
 * date.
 */
#include "host/db/design_edit.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "host/db/fpga_database.h"
#include "host/db/signal.h"

namespace db {

namespace {

std::atomic<std::uint64_t> signalPinEdits{0};

}  // namespace

void CDesignEdit::SignalPinSet(CSignal& signal, std::string pin) {
  signal.pin_ = std::move(pin);
  // Counted after the pin is written, and even when the new pin equals the old one.
  ++signalPinEdits;
}

std::uint64_t CDesignEdit::SignalPinEditsGet() { return signalPinEdits; }

void BankSupplySet(CBankSupplies& supplies, const std::string& bank, std::string voltage) {
  const auto entry = std::find_if(supplies.begin(), supplies.end(),
                                  [&](const auto& supply) { return supply.first == bank; });
  if (voltage.empty()) {
    // An empty voltage for a bank without an entry changes nothing.
    if (entry != supplies.end()) supplies.erase(entry);
  } else if (entry != supplies.end()) {
    entry->second = std::move(voltage);
  } else {
    supplies.emplace_back(bank, std::move(voltage));
  }
}

void CDesignEdit::BankSupplySet(CFpgaDatabase& design, const std::string& bank,
                                std::string voltage) {
  db::BankSupplySet(design.bankSupplies_, bank, std::move(voltage));
}

}  // namespace db
