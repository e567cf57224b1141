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

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "checks/check_report.h"

namespace db {
class CFpgaDatabase;
}

namespace checks {

class CCheckContext;
class CRuleManager;
struct CFoundViolation;
enum class EFoundAt : std::uint8_t;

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
  // A rule's violations: those of the whole design, then those of each object in design order.
  struct CFindings {
    std::vector<CViolation> ofDesign;
    std::map<std::pair<EFoundAt, std::uint64_t>, std::vector<CViolation>> ofObjects;
  };

  void CheckInFull();
  // Adds to the scope of the next check what depends on `pin`'s signals: the pin, its
  // signals and those of its differential partner, its bank's VREF pins and, for a global
  // clock input, every clock signal.
  void TouchPin(std::uint32_t pin);
  void TouchBank(std::uint32_t bank);
  // Adds to the scope the objects of every violation whose message offers free pins or banks.
  void TouchOffers();
  // Keeps the violations `found`, those of the whole design only when `ofDesignToo`.
  void Record(std::vector<CFoundViolation>& found, bool ofDesignToo);
  void MakeReport();

  const CRuleManager& rules_;
  const db::CFpgaDatabase& design_;
  std::unique_ptr<CCheckContext> context_;
  std::map<std::string, CFindings> findings_;  // by rule id
  CCheckReport report_;
  bool full_ = true;  // the next check is a full one
  // The scope of the next check, gathered as changes come, and the banks whose free pins or
  // supplies changed.
  std::vector<std::uint32_t> signals_;
  std::vector<std::uint32_t> pins_;
  std::vector<std::uint32_t> banks_;
  std::vector<std::uint32_t> changedBanks_;
  // Facts of the design that no change alters, found with the first full check: for each
  // signal the P legs of pairs that name it as their N leg, the signals marked as clocks, and
  // each bank's VREF pins.
  std::vector<std::vector<std::uint32_t>> legsNaming_;
  std::vector<std::uint32_t> clockSignals_;
  std::vector<std::vector<std::uint32_t>> bankVrefPins_;
};

}  // namespace checks
