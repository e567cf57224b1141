/*
 * Keeps the violations of a design sorted by rule and by object, so that a small change replaces
 * just the entries it can affect. SignalMoved and SupplyChanged gather the indices of touched
 * signals, pins and banks; Recheck drops the stored violations of those objects, runs the rules
 * over that scope, files what they find and rebuilds the report. The caller edits the design
 * first, then records the change, then calls Recheck. A signal name the context does not know, a
 * changed data source answer or an exception leads to a full check with a new context instead.
 */
#include "checks/incremental_check.h"

#include <algorithm>

#include "checks/check_context.h"
#include "checks/rule_manager.h"
#include "host/db/fpga_database.h"

namespace checks {
namespace {

constexpr std::uint32_t kNone = CCheckContext::kNone;

// The rules whose messages offer free pins or banks (CCandidatePins), which a pin taken or
// freed anywhere may change.
constexpr const char* kOfferingRules[] = {"bank.supply-mismatch", "bank.voltage-conflict",
                                          "diff.wrong-pin", "placement.unknown-pin",
                                          "placement.unplaced"};

// Sorting first matters because std::unique drops only neighbouring duplicates: {4, 2, 4} becomes
// {2, 4}. A pin left twice in the scope would be reported twice by placement.shared-pin.
void SortUnique(std::vector<std::uint32_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

// full_ starts out true, so this first Recheck is a full one and creates the context that the
// other methods rely on.
CIncrementalCheck::CIncrementalCheck(const CRuleManager& rules, const db::CFpgaDatabase& design)
    : rules_(rules), design_(design) {
  Recheck();
}

// Defined here, where CCheckContext is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CIncrementalCheck::~CIncrementalCheck() = default;

void CIncrementalCheck::CheckInFull() {
  context_ = std::make_unique<CCheckContext>(design_, rules_.provider_);
  CCheckContext& c = *context_;
  findings_.clear();
  rules_.RunRules(c);
  Record(c.found, true);
  c.found.clear();
  // The reverse of DiffNameGet: if P leg 5 names signal 9, legsNaming_[9] holds 5. Swapped
  // polarity is reported at the P leg, so a move of signal 9 must also recheck signal 5.
  legsNaming_.assign(c.signals.size(), {});
  clockSignals_.clear();
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const db::CSignal& signal = *c.signals[s];
    if (signal.PolarityGet() == lib::ePolarityP && !signal.DiffNameGet().empty()) {
      const std::uint32_t leg = c.SignalNamed(signal.DiffNameGet(), s);
      if (leg != kNone) legsNaming_[leg].push_back(s);
    }
    if (signal.AssignedPropertyGet("CLOCK") == "yes") clockSignals_.push_back(s);
  }
  bankVrefPins_.assign(c.banks.size(), {});
  for (std::uint32_t b = 0; b < c.banks.size(); ++b) {
    for (const std::uint32_t p : c.bankPins[b]) {
      if (c.pinUse[p].vref) bankVrefPins_[b].push_back(p);
    }
  }
}

// The signal itself is always added, since it may have no pin before or after the move. The old
// pin comes from the context, which still holds the state before the move; `oldPin` is just handed
// on to SignalPinChanged.
void CIncrementalCheck::SignalMoved(const std::string& signal, const std::string& oldPin) {
  if (full_) return;
  CCheckContext& c = *context_;
  const std::uint32_t s = c.SignalNamed(signal);
  if (s == kNone) {
    full_ = true;
    return;
  }
  signals_.push_back(s);
  signals_.insert(signals_.end(), legsNaming_[s].begin(), legsNaming_[s].end());
  const std::uint32_t from = c.signalPin[s];
  // Has to run before SignalPinChanged, while the context still lists the signals as they were on
  // the old pin. The new pin is touched after it, once its occupants are up to date.
  if (from != kNone) TouchPin(from);
  c.SignalPinChanged(s, oldPin);
  if (c.signalPin[s] != kNone) TouchPin(c.signalPin[s]);
}

void CIncrementalCheck::SupplyChanged(const std::string& bank) {
  if (full_) return;
  const std::vector<std::string>& banks = context_->banks;
  const auto found = std::find(banks.begin(), banks.end(), bank);
  // A bank without pins is read by no rule.
  if (found != banks.end()) TouchBank(static_cast<std::uint32_t>(found - banks.begin()));
}

void CIncrementalCheck::TouchPin(std::uint32_t pin) {
  CCheckContext& c = *context_;
  pins_.push_back(pin);
  for (const std::uint32_t s : c.SignalsOn(pin)) signals_.push_back(s);
  // The differential rules read the occupant of the partner pin, so a change on one pin of a pair
  // can make or clear a violation of the signal on the other.
  const std::uint32_t partner = c.pinPartner[pin];
  if (partner != kNone) {
    for (const std::uint32_t s : c.SignalsOn(partner)) signals_.push_back(s);
    if (c.pinBank[partner] != kNone) changedBanks_.push_back(c.pinBank[partner]);
  }
  const std::uint32_t bank = c.pinBank[pin];
  if (bank != kNone) {
    banks_.push_back(bank);
    changedBanks_.push_back(bank);
    pins_.insert(pins_.end(), bankVrefPins_[bank].begin(), bankVrefPins_[bank].end());
  }
  // The message of clock.not-global lists the free global clock pins, so taking or freeing one
  // changes the text for clocks placed elsewhere.
  if (c.GlobalClockPins()[pin]) {
    signals_.insert(signals_.end(), clockSignals_.begin(), clockSignals_.end());
  }
}

void CIncrementalCheck::TouchBank(std::uint32_t bank) {
  const std::vector<std::uint32_t>& signals = context_->bankSignals[bank];
  signals_.insert(signals_.end(), signals.begin(), signals.end());
  banks_.push_back(bank);
  changedBanks_.push_back(bank);
}

// Finds the affected objects through the violations already stored, so it must run before Recheck
// erases them.
void CIncrementalCheck::TouchOffers() {
  for (const char* rule : kOfferingRules) {
    const auto findings = findings_.find(rule);
    if (findings == findings_.end()) continue;
    for (const auto& [object, violations] : findings->second.ofObjects) {
      // Whatever is not a bank is taken for a signal index. A rule that reports at pins would need
      // a branch of its own before it could join kOfferingRules.
      std::vector<std::uint32_t>& scope = object.first == EFoundAt::eBank ? banks_ : signals_;
      scope.push_back(static_cast<std::uint32_t>(object.second));
    }
  }
}

// A partial check passes false: Recheck leaves the stored violations of the whole design in place,
// and adding them again would double them.
void CIncrementalCheck::Record(std::vector<CFoundViolation>& found, bool ofDesignToo) {
  for (CFoundViolation& entry : found) {
    CFindings& findings = findings_[entry.violation.ruleId];
    if (entry.at == EFoundAt::eDesign) {
      if (ofDesignToo) findings.ofDesign.push_back(std::move(entry.violation));
    } else {
      findings.ofObjects[{entry.at, entry.order}].push_back(std::move(entry.violation));
    }
  }
}

const CCheckReport& CIncrementalCheck::Recheck() {
  try {
    if (!full_) {
      // A rules file's data source may answer otherwise for a changed design: its rule, like
      // every other, is then checked anew.
      for (const CAttributeRule& rule : rules_.rules_) {
        if (rule.condition == ERuleCondition::eOneOf && rule.severity != ESeverity::eOff &&
            context_->AnswerChanged(rule.source, rule.parameters)) {
          full_ = true;
          break;
        }
      }
    }
    if (full_) {
      CheckInFull();
    } else if (!signals_.empty() || !pins_.empty() || !banks_.empty()) {
      CCheckContext& c = *context_;
      SortUnique(changedBanks_);
      // Comes before the sorting below because TouchOffers appends to signals_ and banks_, often
      // objects that are already there.
      if (c.CandidatesRefresh(changedBanks_)) TouchOffers();
      SortUnique(signals_);
      SortUnique(pins_);
      SortUnique(banks_);
      // Old entries go before the rules run: a violation that is now cured yields nothing to
      // overwrite it, and one that persists would be appended a second time.
      for (auto& [rule, findings] : findings_) {
        for (const std::uint32_t s : signals_) findings.ofObjects.erase({EFoundAt::eSignal, s});
        for (const std::uint32_t p : pins_) findings.ofObjects.erase({EFoundAt::ePin, p});
        for (const std::uint32_t b : banks_) findings.ofObjects.erase({EFoundAt::eBank, b});
      }
      c.scope = {false, std::move(signals_), std::move(pins_), std::move(banks_)};
      rules_.RunRules(c);
      c.scope = CCheckScope();
      Record(c.found, false);
      c.found.clear();
    }
  } catch (...) {
    // The findings may be half erased and the scope moved away by now, so only a full check, which
    // starts from a new context, can restore a consistent state.
    full_ = true;
    throw;
  }
  full_ = false;
  signals_.clear();
  pins_.clear();
  banks_.clear();
  changedBanks_.clear();
  MakeReport();
  return report_;
}

// Copies the violations rather than moving them, as findings_ must survive for the next partial
// check.
void CIncrementalCheck::MakeReport() {
  std::vector<CViolation> violations;
  for (const auto& [rule, findings] : findings_) {
    violations.insert(violations.end(), findings.ofDesign.begin(), findings.ofDesign.end());
    for (const auto& [object, found] : findings.ofObjects) {
      violations.insert(violations.end(), found.begin(), found.end());
    }
  }
  const CCheckContext& c = *context_;
  report_ = CRuleManager::ReportOf(std::move(violations), rules_.SeveritiesOf(c.anyPlaced),
                                   c.signals.size(), c.pins.size());
}

}  // namespace checks
