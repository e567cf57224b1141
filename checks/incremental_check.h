// The checks of a design that changes a little at a time: the report of a full check, kept up
// to date as signals move between pins and banks get other supplies, by checking again only
// what a change touches. After any sequence of changes the report equals CRuleManager::Check
// of the design as it then is, messages included.
//
//   checks::CIncrementalCheck check(rules, design);
//   db::CDesignEdit::SignalPinSet(signal, "F3");     // the caller edits the design...
//   check.SignalMoved("led[0]", "F2");               // ...says what it changed...
//   const checks::CCheckReport& report = check.Recheck();  // ...and has it checked again
#pragma once

#include <memory>
#include <string>

#include "checks/check_report.h"

namespace db {
class CFpgaDatabase;
}

namespace checks {

class CRuleManager;

class CIncrementalCheck {
 public:
  // Checks `design` with `rules` (built over the same design) in full; both must outlive the
  // check, and the rules must not change after it is made.
  CIncrementalCheck(const CRuleManager& rules, const db::CFpgaDatabase& design);
  ~CIncrementalCheck();
  CIncrementalCheck(const CIncrementalCheck&) = delete;
  CIncrementalCheck& operator=(const CIncrementalCheck&) = delete;

  // Records that the signal `signal` of the design was on the pin numbered `oldPin` (empty: not
  // placed) and now is where the design says.
  void SignalMoved(const std::string& signal, const std::string& oldPin);
  // Records that the supply of `bank` changed in the design.
  void SupplyChanged(const std::string& bank);
  // Checks again what the recorded changes touched and returns the report of the design as it
  // now is. Exceptions from the data sources pass through, and the next call checks in full.
  const CCheckReport& Recheck();

  // The report of the last check.
  const CCheckReport& ReportGet() const { return report_; }

 private:
  const CRuleManager& rules_;
  const db::CFpgaDatabase& design_;
  CCheckReport report_;
  bool changed_ = false;
};

}  // namespace checks
