// The built-in rules: their ids, severities and summaries, the families run in the order of
// their ids, and what the families' rules share.
#include "checks/builtin_rules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "checks/rule_manager.h"

namespace checks {

bool Contains(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The names of `signals` (indexes), joined by ", ".
std::string SignalNames(const CCheckContext& c, const std::vector<std::uint32_t>& signals) {
  // Keeps the order given, so callers decide how the names are listed; no signals give an empty
  // string.
  std::string text;
  for (const std::uint32_t s : signals) {
    if (!text.empty()) text += ", ";
    text += c.signalNames[s];
  }
  return text;
}

// Asks the candidates for pins that fit the signal's standard and direction. Only eDirIn makes the
// direction argument false, so an inout is treated like an output.
std::string SuitablePinsText(CCheckContext& c, std::uint32_t s) {
  return FreePinsText(c.Candidates().PinsFor(c, LibraryStandardOf(c, s),
                                             c.signalDirection[s] != db::eDirIn, kNone));
}

std::string BanksText(CCheckContext& c, const std::string& voltage, std::uint32_t bank) {
  const std::vector<std::string> banks = c.Candidates().BanksFor(c, voltage, bank);
  // The leading space lets a caller append this straight after a finished sentence; with no banks
  // nothing is added, so the message still ends cleanly.
  return banks.empty() ? "" : " Banks that would do: " + ListText(banks) + ".";
}

// Reports `message` for signal `s` with its placement.
void ReportSignal(CCheckContext& c, const char* rule, std::uint32_t s, std::string message) {
  const std::uint32_t pin = c.signalPin[s];
  // A signal without a pin index still gets a report, with SignalPinText in place of the pin
  // number. BankOf is called either way, so it has to accept kNone.
  c.Report(rule, EFoundAt::eSignal, s, c.signals[s]->NameGet(), pin == kNone ? c.SignalPinText(s) : c.PinNumberOf(pin),
           c.BankOf(pin), std::move(message));
}

// A rule's position here is also its index in the `enabled` flags of RunBuiltInRules, so inserting
// or moving an entry changes which flag belongs to which rule. Entries are sorted by id; keep a
// new one in its place. The table is built on the first call and lives until the program ends, so
// references to it stay valid.
const std::vector<CBuiltInRule>& BuiltInRulesGet() {
  static const std::vector<CBuiltInRule> rules = {
      {"bank.supply-mismatch", ESeverity::eError,
       "a signal's I/O standard needs another voltage than its bank's given supply"},
      {"bank.voltage-conflict", ESeverity::eError,
       "the standards of a bank's signals need different bank supply voltages (a bank whose "
       "supply is not given)"},
      {"bank.vref-pin-taken", ESeverity::eError,
       "a VREF pin carries a signal in a bank whose standards need a reference voltage"},
      {"clock.not-global", ESeverity::eError,
       "a signal marked as a clock (CLOCK yes) is not on a global clock input"},
      {"diff.partner-taken", ESeverity::eError,
       "the N pin of a differential signal's pair carries an unrelated signal"},
      {"diff.polarity-swapped", ESeverity::eError,
       "the legs of a differential pair of signals are on pins of the other polarity"},
      {"diff.wrong-pin", ESeverity::eError,
       "a differential signal is on the N pin of its pair, or on a pin without a partner"},
      {"direction.input-only-pin", ESeverity::eError, "an output or inout is on an input-only pin"},
      {"direction.standard", ESeverity::eError,
       "a signal's direction is one that its I/O standard does not allow"},
      {"iostandard.missing", ESeverity::eError, "a signal has no I/O standard"},
      {"iostandard.unknown", ESeverity::eError,
       "a signal's I/O standard is one the part library does not describe for the part"},
      {"iostandard.unlisted", ESeverity::eError,
       "a signal's I/O standard is not in the design's I/O standard list"},
      {"placement.reserved-pin", ESeverity::eError,
       "a signal is on a power, ground or configuration pin"},
      {"placement.shared-pin", ESeverity::eError, "two or more signals are on one pin"},
      {"placement.unknown-pin", ESeverity::eError,
       "a signal is placed on a pin number that the design does not have"},
      {"placement.unplaced", ESeverity::eError,
       "a signal is not placed (a warning while no signal is placed)"},
      {"property.part-value", ESeverity::eError,
       "a property value is not one the part offers (its data source, or the part library)"},
      {"property.standard-value", ESeverity::eError,
       "a property value is not one the signal's own I/O standard lists"},
      {"property.unknown", ESeverity::eWarning,
       "a signal has a property that neither the part nor any of its standards lists"},
  };
  return rules;
}

// `enabled` needs at least one flag for each entry of BuiltInRulesGet(), in the same order,
// because it is indexed without a bounds check.
void RunBuiltInRules(CCheckContext& c, const std::vector<bool>& enabled) {
  const std::vector<CBuiltInRule>& rules = BuiltInRulesGet();
  // Lets a family ask for a rule by id instead of by index. It refers to this call's `rules` and
  // `enabled`, so a family must not keep it after returning.
  const RuleIsOn on = [&](const char* id) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
      // The conversion to std::string compares the characters; two const char pointers would
      // compare addresses.
      if (std::string(rules[i].id) == id) return bool(enabled[i]);
    }
    // An id that is not in the table counts as off, so a misspelt id in a family silently disables
    // its rule.
    return false;
  };
  // The families in the order of their rule ids.
  RunBankRules(c, on);
  RunClockRules(c, on);
  RunDiffRules(c, on);
  RunDirectionRules(c, on);
  RunIoStandardRules(c, on);
  RunPlacementRules(c, on);
  RunPropertyRules(c, on);
}

}  // namespace checks
