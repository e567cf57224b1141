// The design a planner edits: the design file's document (what the placer reads and the
// writer saves) and the database the checks read, loaded from one file and kept in step by
// every step, with the rules files loaded once and the check report of the current plan.
//
//   plan::CDesignPlan plan("board.json", {"board-rules.json"}, limits);
//   plan.Apply({{{"led[0]", "", "F3"}}, {}});
//   const checks::CCheckReport& report = plan.ReportGet();
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/check_report.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_document.h"
#include "placer/place.h"
#include "plan/plan_step.h"

namespace checks {
class CIncrementalCheck;
class CRuleManager;
}
namespace session {
class CQuerySession;
}

namespace plan {

class CDesignPlan {
 public:
  // Loads the design file `fileName` and the rules files within `limits`, and checks the plan.
  // Throws host::CDesignLoadError for a design and checks::CRulesFileError for a rules file
  // that cannot be read or is wrong.
  CDesignPlan(const std::string& fileName, const std::vector<std::string>& rulesFiles,
              const host::CDesignLimits& limits);
  ~CDesignPlan();
  CDesignPlan(const CDesignPlan&) = delete;
  CDesignPlan& operator=(const CDesignPlan&) = delete;

  // The design as the writer saves it.
  const host::CDesignDocument& DocumentGet() const { return document_; }
  // The check report of the current plan.
  const checks::CCheckReport& ReportGet() const;

  // Whether the design has a signal named `name`, a pin numbered `number`, a bank `bank`.
  bool HasSignal(const std::string& name) const { return signalIndex_.count(name) != 0; }
  bool HasPin(const std::string& number) const { return pinBank_.count(number) != 0; }
  bool HasBank(const std::string& bank) const;
  // The pin number a signal of the design is placed on (empty: not placed).
  const std::string& PinOf(const std::string& signal) const;
  // The signals placed on the pin numbered `number`, in name order.
  std::vector<std::string> SignalsOn(const std::string& number) const;
  // The bank of a pin of the design (empty: none); the supply given to `bank` (empty: none).
  const std::string& BankOf(const std::string& number) const;
  const std::string& SupplyOf(const std::string& bank) const;
  // The library pin of the document's pin `index` (in DocumentGet().pins), as its library pin
  // id names it; null when the document has no library pin of that id.
  const host::CDocumentLibraryPin* LibraryPinOf(std::size_t index) const {
    return libraryPinOfPin_[index];
  }
  // The design's banks in the order of its pins.
  const std::vector<std::string>& BanksGet() const { return banks_; }
  // The database the checks read, as the plan's steps have left it.
  const db::CFpgaDatabase& DesignGet() const { return *design_; }

  // The steps of the plan's changes, for names the design has: `signal` moved onto the pin
  // `number` (which may carry signals already), the signals of two pins exchanged, `signal`
  // taken off its pin, `bank` given the supply `voltage` (empty: none).
  CPlanStep MoveStep(const std::string& signal, const std::string& number) const;
  CPlanStep SwapStep(const std::string& first, const std::string& second) const;
  CPlanStep UnplaceStep(const std::string& signal) const;
  CPlanStep SupplyStep(const std::string& bank, const std::string& voltage) const;

  // Why `steps` cannot be applied in order to the plan as it is ("step 2: ..."): a name the
  // design lacks, a supply that is no voltage, or a value replaced that is not the one the steps
  // before leave; "" when they can.
  std::string FaultOfSteps(const std::vector<CPlanStep>& steps) const;

  // Applies the `to` values of `step`, whose names the design has, and checks the plan again.
  void Apply(const CPlanStep& step);
  // Applies the steps in order, as Apply does each, and checks the plan again once.
  void ApplyAll(const std::vector<CPlanStep>& steps);

  // Places the signals without a pin, keeping every placement, with the rules files' error
  // rules as hard constraints; only reads the plan.
  placer::CPlaceOutcome PlaceRest() const;

 private:
  // Applies the `to` values of `step` to the document, the database and the check's scope.
  void ApplyEdits(const CPlanStep& step);
  host::CDesignDocument document_;
  std::string fileName_;
  std::vector<std::string> rulesTexts_;  // each rules file's content, read once
  std::vector<std::string> rulesFiles_;
  std::unique_ptr<session::CQuerySession> session_;
  db::CFpgaDatabase* design_ = nullptr;  // the session's, edited in place
  std::unique_ptr<checks::CRuleManager> rules_;
  std::unique_ptr<checks::CIncrementalCheck> check_;
  std::unordered_map<std::string, std::size_t> signalIndex_;  // name => document index
  std::unordered_map<std::string, std::string> pinBank_;       // pin number => bank
  std::vector<const host::CDocumentLibraryPin*> libraryPinOfPin_;  // in document_.pins' order
  std::unordered_map<std::string, std::set<std::string>> signalsOnPin_;
  std::vector<std::string> banks_;
};

}  // namespace plan
