// The changes an interactive planner makes to a loaded design: a signal's pin and a bank's
// supply. The database is otherwise filled once by db::CDesignBuilder; these are its only
// setters, and a caller that uses them must keep readers of the database (a check running at
// the same time) out while it does.
#pragma once

#include <cstdint>
#include <string>

#include "host/db/bank_supply.h"

namespace db {

class CFpgaDatabase;
class CSignal;

// Gives `bank` the supply `voltage` in `supplies`: an existing entry keeps its place, a new one
// comes last, and an empty voltage removes the bank's entry. The design file's document keeps
// its supplies in the same form, so that both stay in step.
void BankSupplySet(CBankSupplies& supplies, const std::string& bank, std::string voltage);

class CDesignEdit {
 public:
  // Places `signal` on the pin numbered `pin` (empty: not placed). The number is not checked.
  static void SignalPinSet(CSignal& signal, std::string pin);
  // How many times SignalPinSet has been called in this process, in any design: while the
  // count a reader noted stays the same, no signal's pin has changed since.
  static std::uint64_t SignalPinEditsGet();
  // Gives `bank` the supply `voltage` in `design`, as the free BankSupplySet does.
  static void BankSupplySet(CFpgaDatabase& design, const std::string& bank, std::string voltage);
};

}  // namespace db
