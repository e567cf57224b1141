/*
 * Keeps a design's pin plan in two forms, the document and the session's database, and changes
 * both together. The constructor fills them from one reading of the file, builds the name and pin
 * lookups over the document, and starts the incremental check last. The step makers only describe
 * changes, as pairs of old and new values taken from the current plan, and FaultOfSteps tests such
 * steps without applying them. Both ways of applying go through ApplyEdits, which tells the check
 * what moved, and then recheck, so the report matches the plan again.
 */
#include "plan/design_plan.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "checks/incremental_check.h"
#include "checks/rule_manager.h"
#include "checks/rules_file.h"
#include "host/db/bank_supply.h"
#include "host/db/design_edit.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "session/place_run.h"
#include "session/query_session.h"

namespace plan {
namespace {

// The lookups return references, so "not found" needs a string that outlives the call.
const std::string kNothing;

// The rule manager of `session`'s design with the rules files' `texts` added.
std::unique_ptr<checks::CRuleManager> RulesOf(const session::CQuerySession& session,
                                              const std::vector<std::string>& files,
                                              const std::vector<std::string>& texts) {
  // The texts pair with the files by index, so both lists must have the same length and order.
  auto rules = std::make_unique<checks::CRuleManager>(session.DesignGet(), session.ProviderGet());
  for (std::size_t i = 0; i < files.size(); ++i) {
    checks::LoadRulesText(texts[i], files[i], *rules, session.ProviderGet());
  }
  return rules;
}

}  // namespace

CDesignPlan::CDesignPlan(const std::string& fileName, const std::vector<std::string>& rulesFiles,
                         const host::CDesignLimits& limits)
    : fileName_(fileName), rulesFiles_(rulesFiles) {
  // The document and the database of one reading of the file.
  std::unique_ptr<db::CFpgaDatabase> design;
  document_ = host::LoadDesignDocument(fileName, limits, &design);
  // The raw pointer is taken before the move; afterwards the session owns the database and
  // `design` is null.
  design_ = design.get();
  session_ = std::make_unique<session::CQuerySession>(std::move(design));
  for (const std::string& file : rulesFiles) {
    rulesTexts_.push_back(checks::RulesFileTextGet(file, limits.maxFileSize));
  }
  rules_ = RulesOf(*session_, rulesFiles_, rulesTexts_);

  std::unordered_map<std::string, const host::CDocumentLibraryPin*> libraryPins;
  // These pointers lead into document_.libraryPins and are kept in libraryPinOfPin_, so that
  // vector must not be resized later. Of two library pins with one id, the last is used.
  for (const host::CDocumentLibraryPin& pin : document_.libraryPins) libraryPins[pin.id] = &pin;
  std::unordered_set<std::string> banks;
  for (const host::CDocumentPin& pin : document_.pins) {
    const auto library = libraryPins.find(pin.libraryPin);
    const host::CDocumentLibraryPin* libraryPin =
        library == libraryPins.end() ? nullptr : library->second;
    libraryPinOfPin_.push_back(libraryPin);
    const std::string& bank = libraryPin == nullptr ? kNothing : libraryPin->bank;
    // emplace keeps the first bank when a pin number occurs twice; an unknown library pin gives an
    // empty bank, yet HasPin still finds the number.
    pinBank_.emplace(pin.number, bank);
    if (!bank.empty() && banks.insert(bank).second) banks_.push_back(bank);
  }
  for (std::size_t i = 0; i < document_.signals.size(); ++i) {
    const host::CDocumentSignal& signal = document_.signals[i];
    signalIndex_.emplace(signal.name, i);
    // Unplaced signals get no entry, so SignalsOn("") is empty.
    if (!signal.pin.empty()) signalsOnPin_[signal.pin].insert(signal.name);
  }
  check_ = std::make_unique<checks::CIncrementalCheck>(*rules_, *design_);
}

// Defined here because the header only declares the classes that the unique_ptr members must
// destroy.
CDesignPlan::~CDesignPlan() = default;

const checks::CCheckReport& CDesignPlan::ReportGet() const { return check_->ReportGet(); }

bool CDesignPlan::HasBank(const std::string& bank) const {
  return std::find(banks_.begin(), banks_.end(), bank) != banks_.end();
}

const std::string& CDesignPlan::PinOf(const std::string& signal) const {
  const auto found = signalIndex_.find(signal);
  return found == signalIndex_.end() ? kNothing : document_.signals[found->second].pin;
}

std::vector<std::string> CDesignPlan::SignalsOn(const std::string& number) const {
  const auto found = signalsOnPin_.find(number);
  if (found == signalsOnPin_.end()) return {};
  return {found->second.begin(), found->second.end()};
}

const std::string& CDesignPlan::BankOf(const std::string& number) const {
  const auto found = pinBank_.find(number);
  return found == pinBank_.end() ? kNothing : found->second;
}

const std::string& CDesignPlan::SupplyOf(const std::string& bank) const {
  return design_->BankSupplyGet(bank);
}

CPlanStep CDesignPlan::MoveStep(const std::string& signal, const std::string& number) const {
  return {{{signal, PinOf(signal), number}}, {}};
}

// The edits cover the signals on both pins when the step is made. If A1 carries x and B2 nothing,
// the result is the single edit x from A1 to B2.
CPlanStep CDesignPlan::SwapStep(const std::string& first, const std::string& second) const {
  CPlanStep step;
  for (const std::string& signal : SignalsOn(first)) step.pins.push_back({signal, first, second});
  for (const std::string& signal : SignalsOn(second)) step.pins.push_back({signal, second, first});
  return step;
}

CPlanStep CDesignPlan::UnplaceStep(const std::string& signal) const {
  return {{{signal, PinOf(signal), ""}}, {}};
}

CPlanStep CDesignPlan::SupplyStep(const std::string& bank, const std::string& voltage) const {
  return {{}, {{bank, SupplyOf(bank), voltage}}};
}

// The two maps overlay the plan with what earlier steps would leave. With led[0] unplaced, the
// steps "" to F3 and then F3 to G1 pass, because the second is compared with F3 from the map; a
// second step from "" would be reported as "step 2".
std::string CDesignPlan::FaultOfSteps(const std::vector<CPlanStep>& steps) const {
  std::map<std::string, std::string> pins;      // signal => pin, as the steps leave them
  std::map<std::string, std::string> supplies;  // bank => supply
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string where = "step " + std::to_string(i + 1) + ": ";
    for (const CPinEdit& edit : steps[i].pins) {
      // An empty target takes the signal off its pin, so it needs no pin of that name.
      if (!HasSignal(edit.signal) || (!edit.to.empty() && !HasPin(edit.to))) {
        return where + "names a signal or pin the design does not have";
      }
      const auto known = pins.find(edit.signal);
      if ((known == pins.end() ? PinOf(edit.signal) : known->second) != edit.from) {
        return where + "does not follow from the plan: signal " + edit.signal + " is elsewhere";
      }
      pins[edit.signal] = edit.to;
    }
    for (const CSupplyEdit& edit : steps[i].supplies) {
      if (!HasBank(edit.bank) || (!edit.to.empty() && !db::IsVoltageText(edit.to))) {
        return where + "names a bank or supply the design cannot have";
      }
      const auto known = supplies.find(edit.bank);
      if ((known == supplies.end() ? SupplyOf(edit.bank) : known->second) != edit.from) {
        return where + "does not follow from the plan: bank " + edit.bank + " has another supply";
      }
      supplies[edit.bank] = edit.to;
    }
  }
  return "";
}

void CDesignPlan::Apply(const CPlanStep& step) {
  ApplyEdits(step);
  check_->Recheck();
}

void CDesignPlan::ApplyAll(const std::vector<CPlanStep>& steps) {
  for (const CPlanStep& step : steps) ApplyEdits(step);
  check_->Recheck();
}

// The `from` values are not compared here; the old pin comes from the document. An unknown signal
// makes at() throw.
void CDesignPlan::ApplyEdits(const CPlanStep& step) {
  const db::CSignalMap& signals = design_->SignalContainerGet().SignalMapGet();
  for (const CPinEdit& edit : step.pins) {
    host::CDocumentSignal& signal = document_.signals[signalIndex_.at(edit.signal)];
    // A copy, since signal.pin is overwritten before the check is told the old pin.
    const std::string oldPin = signal.pin;
    if (!oldPin.empty()) {
      auto& onPin = signalsOnPin_[oldPin];
      onPin.erase(edit.signal);
      // Dropping the empty set keeps entries only for occupied pins.
      if (onPin.empty()) signalsOnPin_.erase(oldPin);
    }
    if (!edit.to.empty()) signalsOnPin_[edit.to].insert(edit.signal);
    signal.pin = edit.to;
    db::CDesignEdit::SignalPinSet(*signals.at(edit.signal), edit.to);
    check_->SignalMoved(edit.signal, oldPin);
  }
  for (const CSupplyEdit& edit : step.supplies) {
    db::BankSupplySet(document_.bankSupplies, edit.bank, edit.to);
    db::CDesignEdit::BankSupplySet(*design_, edit.bank, edit.to);
    check_->SupplyChanged(edit.bank);
  }
}

placer::CPlaceOutcome CDesignPlan::PlaceRest() const {
  const placer::CPlaceOptions options;
  // The rules files' error rules are hard: their refusals steer the search.
  session::TrialCheck check;
  if (!rulesFiles_.empty()) {
    // A rule manager is bound to one session's design, so rules_ cannot judge a trial. A new one
    // is built for each call from the texts already in memory, which keeps the rules the same as
    // the plan's even if the files change on disk.
    check = [this](const session::CQuerySession& trial) {
      return RulesOf(trial, rulesFiles_, rulesTexts_)->Check();
    };
  }
  return placer::PlaceSignalsJudged(document_, options,
                                    session::RulesFilesJudge(document_, fileName_, options, check));
}

}  // namespace plan
