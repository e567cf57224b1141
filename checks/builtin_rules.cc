// The built-in rules of the rule manager. Each walks the signals, pins or banks once over the
// indexes of the check context; none is quadratic, and suggestions look only at neighbours.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "checks/check_context.h"
#include "checks/rule_manager.h"
#include "host/db/drive_strength.h"
#include "util/text/nearest_names.h"

namespace checks {
namespace {

constexpr std::uint32_t kNone = CCheckContext::kNone;

// The data source of each I/O property whose values the part library lists, as the rule
// editor binds them: the property name, then the data source name.
constexpr std::pair<const char*, const char*> kPropertySources[] = {
    {"STRENGTH", "get_signals_strengths"},
    {"INPUT_TERMINATION", "get_signals_interms"},
    {"OUTPUT_TERMINATION", "get_signals_outterms"},
    {"POWER_UP_LEVEL", "get_signals_power_up_level"},
    {"WEAK_PULL_UP_RESISTOR", "get_signals_weak_pull_up_resistor"},
    {"ENABLE_BUS_HOLD_CIRCUITRY", "get_signals_enable_bus_hold_circuitry"},
    {"SLOW_SLEW_RATE", "get_signals_slow_slew_rate"},
    {"SLEW_RATE", "get_signals_slew_rate"},
    {"SLEW", "get_signals_slew"},
    {"FAST_INPUT_REGISTER", "get_signals_fast_input_register"},
    {"FAST_OUTPUT_REGISTER", "get_signals_fast_output_register"},
    {"FAST_OUTPUT_ENABLE_REGISTER", "get_signals_fast_output_enable_register"},
    {"PCICLAMP", "get_signals_pci_clamp"},
    {"OPENDRAIN", "get_signals_open_drain"},
    {"INPUT_DELAY", "get_signals_input_delay"},
    {"POWER_UP_STATE", "get_signals_power_up_state"},
    {"DELAY", "get_signals_delay"},
    {"PULLMODE", "get_signals_pull_mode"},
    {"DECREASE_INPUT_DELAY_TO_INPUT_REGISTER", "get_signals_decr_id2ir"},
    {"DECREASE_INPUT_DELAY_TO_INTERNAL_CELLS", "get_signals_decr_id2ic"},
    {"DECREASE_INPUT_DELAY_TO_OUTPUT_REGISTER", "get_signals_decr_id2or"},
    {"INCREASE_DELAY_TO_OUTPUT_PIN", "get_signals_incr_d2op"},
    {"DELAY_FROM_OUTPUT_REGISTER_TO_OUTPUT_PIN", "get_signals_delay_or2op"},
    {"INPUT_DELAY_FROM_PIN_TO_INPUT_REGISTER", "get_signals_in_delay_p2ir"},
};
constexpr const char* kStrength = "STRENGTH";

const char* SourceOfProperty(const std::string& property) {
  for (const auto& [name, source] : kPropertySources) {
    if (property == name) return source;
  }
  return nullptr;
}

bool Contains(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// `values` without repeats, in the order they first come: a message lists each value once.
std::vector<std::string> Distinct(const std::vector<std::string>& values) {
  std::vector<std::string> distinct;
  for (const std::string& value : values) {
    if (!Contains(distinct, value)) distinct.push_back(value);
  }
  return distinct;
}

const std::string& DirectionText(const db::CSignal& signal) {
  return db::s_sigdirconvsmall.TextGet(signal.DirectionGet());
}

// The names of `signals` (indexes), joined by ", ".
std::string SignalNames(const CCheckContext& c, const std::vector<std::uint32_t>& signals) {
  std::string text;
  for (const std::uint32_t s : signals)
    text += (text.empty() ? "" : ", ") + c.signals[s]->NameGet();
  return text;
}

// " (bank B)" for a pin in a bank, "" otherwise.
std::string InBank(const CCheckContext& c, std::uint32_t pin) {
  const std::string bank = c.BankOf(pin);
  return bank.empty() ? "" : " (bank " + bank + ")";
}

const lib::KIoStandard* LibraryStandardOf(const CCheckContext& c, std::uint32_t signal) {
  const std::uint32_t standard = c.signalStandard[signal];
  return standard == kNone ? nullptr : c.standards[standard].library;
}

// Reports `message` for signal `s` with its placement.
void ReportSignal(CCheckContext& c, const char* rule, std::uint32_t s, std::string message) {
  const std::uint32_t pin = c.signalPin[s];
  c.Report(rule, s, c.signals[s]->NameGet(), pin == kNone ? c.SignalPinText(s) : c.PinNumberOf(pin),
           c.BankOf(pin), std::move(message));
}

// ---- I/O standards ----

void IoStandardMissing(CCheckContext& c) {
  const CSourceAnswer& listed = c.Answer("get_pins_iostandards");
  if (!listed.ok) return c.ReportFailedSource("iostandard.missing", "get_pins_iostandards", listed);
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    if (c.signalStandard[s] != kNone) continue;
    ReportSignal(c, "iostandard.missing", s,
                 "Signal " + c.signals[s]->NameGet() +
                     " has no I/O standard. Give it one of the design's standards (" +
                     ListText(listed.values) + ").");
  }
}

void IoStandardUnlisted(CCheckContext& c) {
  const CSourceAnswer& listed = c.Answer("get_pins_iostandards");
  if (!listed.ok)
    return c.ReportFailedSource("iostandard.unlisted", "get_pins_iostandards", listed);
  std::vector<bool> unlisted(c.standards.size());
  for (std::size_t i = 0; i < c.standards.size(); ++i)
    unlisted[i] = !Contains(listed.values, c.standards[i].name);
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t standard = c.signalStandard[s];
    if (standard == kNone || !unlisted[standard]) continue;
    const std::string& name = c.standards[standard].name;
    ReportSignal(c, "iostandard.unlisted", s,
                 "Signal " + c.signals[s]->NameGet() + " uses the I/O standard " + name +
                     ", which is not in the design's list (" + ListText(listed.values) +
                     "). Add it to the list or choose a listed standard." +
                     DidYouMean(util::NearestNames(name, listed.values, 2)));
  }
}

void IoStandardUnknown(CCheckContext& c) {
  const std::vector<std::string> offered =
      c.design.LibManagerGet().IoStandardNameListGet(c.design.PartIdGet());
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t standard = c.signalStandard[s];
    if (standard == kNone || c.standards[standard].library) continue;
    const std::string& name = c.standards[standard].name;
    ReportSignal(c, "iostandard.unknown", s,
                 "Signal " + c.signals[s]->NameGet() + " uses the I/O standard " + name +
                     ", which the part library does not describe for the design's part. "
                     "Choose one the part offers." +
                     DidYouMean(util::NearestNames(name, offered, 2)));
  }
}

// ---- placement ----

void Unplaced(CCheckContext& c) {
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    if (!c.signals[s]->PinGet().empty()) continue;
    ReportSignal(c, "placement.unplaced", s,
                 "Signal " + c.signals[s]->NameGet() +
                     " is not placed on a pin. Place it on a free I/O pin of a bank that suits "
                     "its I/O standard.");
  }
}

void UnknownPin(CCheckContext& c) {
  const CSourceAnswer& numbers = c.Answer("get_pins_numbers");
  if (!numbers.ok)
    return c.ReportFailedSource("placement.unknown-pin", "get_pins_numbers", numbers);
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    // A placement the design's pin index finds is among the pin numbers; the data source's
    // sorted answer decides on the others.
    const std::string& placed = c.signals[s]->PinGet();
    if (placed.empty() || c.signalPin[s] != kNone ||
        std::binary_search(numbers.values.begin(), numbers.values.end(), placed)) {
      continue;
    }
    const std::vector<std::string> nearest = c.NearestPins(placed, numbers.values);
    ReportSignal(c, "placement.unknown-pin", s,
                 "Signal " + c.signals[s]->NameGet() + " is placed on " + Quoted(placed) +
                     ", which is not a pin of the design. Place it on an existing pin." +
                     DidYouMean(nearest));
  }
}

void SharedPin(CCheckContext& c) {
  for (const auto& [pin, signals] : c.sharedPins) {
    c.Report("placement.shared-pin", pin, SignalNames(c, signals), c.PinNumberOf(pin),
             c.BankOf(pin),
             "Pin " + c.PinNumberOf(pin) + InBank(c, pin) + " carries " +
                 std::to_string(signals.size()) + " signals: " + SignalNames(c, signals) +
                 ". Give each signal a pin of its own.");
  }
}

void ReservedPin(CCheckContext& c) {
  static const char* const kKinds[] = {"an I/O", "a power", "a ground", "a configuration"};
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || c.signalPinUse[s].kind == lib::ePinIo) continue;
    ReportSignal(c, "placement.reserved-pin", s,
                 "Signal " + c.signals[s]->NameGet() + " is placed on " + c.PinNumberOf(pin) +
                     ", " + kKinds[c.libraryPins[pin]->KindGet()] + " pin (" +
                     c.libraryPins[pin]->FunctionGet() +
                     ") that no signal may take. Move it to an I/O pin.");
  }
}

// ---- banks ----

// The placed signals of each bank, in signal order.
std::vector<std::vector<std::uint32_t>> SignalsByBank(const CCheckContext& c) {
  std::vector<std::vector<std::uint32_t>> byBank(c.banks.size());
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    if (c.signalBank[s] != kNone) byBank[c.signalBank[s]].push_back(s);
  }
  return byBank;
}

void BankVoltageConflict(CCheckContext& c, const std::vector<std::vector<std::uint32_t>>& byBank) {
  for (std::uint32_t bank = 0; bank < byBank.size(); ++bank) {
    // Standard => its signals, in the order the bank's signals first use them.
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> groups;
    std::vector<std::string> voltages;
    std::vector<std::uint32_t> noStandard;
    for (const std::uint32_t s : byBank[bank]) {
      const std::uint32_t standard = c.signalStandard[s];
      if (standard == kNone) {
        noStandard.push_back(s);
        continue;
      }
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&](const auto& entry) { return entry.first == standard; });
      if (group == groups.end()) {
        groups.push_back({standard, {}});
        group = groups.end() - 1;
        const lib::KIoStandard* library = c.standards[standard].library;
        const std::string voltage = library ? library->FactsGet().bankVoltage : "";
        if (!voltage.empty() && !Contains(voltages, voltage)) voltages.push_back(voltage);
      }
      group->second.push_back(s);
    }
    if (voltages.size() < 2) continue;
    std::string listing;
    for (const auto& [standard, signals] : groups) {
      const lib::KIoStandard* library = c.standards[standard].library;
      const std::string voltage = library ? library->FactsGet().bankVoltage : "";
      listing += (listing.empty() ? "" : "; ") + c.standards[standard].name + " (" +
                 (voltage.empty() ? std::string("any supply") : voltage + " V") +
                 "): " + SignalNames(c, signals);
    }
    if (!noStandard.empty()) listing += "; no I/O standard: " + SignalNames(c, noStandard);
    std::string voltageText;
    for (std::size_t i = 0; i < voltages.size(); ++i) {
      voltageText += (i == 0 ? "" : i + 1 == voltages.size() ? " and " : ", ") + voltages[i] + " V";
    }
    c.Report("bank.voltage-conflict", bank, "", "", c.banks[bank],
             "Bank " + c.banks[bank] + " would need the supply voltages " + voltageText +
                 " at once: " + listing +
                 ". A bank has one supply: move the signals of all but one voltage to other "
                 "banks, or give them standards of one voltage.");
  }
}

void BankVrefPinTaken(CCheckContext& c, const std::vector<std::vector<std::uint32_t>>& byBank) {
  // The first signal of each bank whose standard needs a reference voltage.
  std::vector<std::uint32_t> needing(c.banks.size(), kNone);
  for (std::uint32_t bank = 0; bank < byBank.size(); ++bank) {
    for (const std::uint32_t s : byBank[bank]) {
      const lib::KIoStandard* library = LibraryStandardOf(c, s);
      if (library && library->FactsGet().needsVref) {
        needing[bank] = s;
        break;
      }
    }
  }
  for (std::uint32_t pin = 0; pin < c.pins.size(); ++pin) {
    const std::uint32_t bank = c.pinBank[pin];
    const std::uint32_t occupant = c.pinOccupant[pin];
    if (occupant == kNone || bank == kNone || needing[bank] == kNone ||
        !c.libraryPins[pin]->VrefPinGet()) {
      continue;
    }
    const std::uint32_t reason = needing[bank];
    c.Report("bank.vref-pin-taken", pin, c.signals[occupant]->NameGet(), c.PinNumberOf(pin),
             c.banks[bank],
             "Pin " + c.PinNumberOf(pin) + " is a VREF pin of bank " + c.banks[bank] +
                 ", which needs its reference voltage for " +
                 c.standards[c.signalStandard[reason]].name + " (signal " +
                 c.signals[reason]->NameGet() + "), but it carries signal " +
                 c.signals[occupant]->NameGet() + ". Move that signal to another pin.");
  }
}

// ---- differential pairs ----

void Differential(CCheckContext& c, bool wrongPin, bool partnerTaken) {
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t pin = c.signalPin[s];
    const lib::KIoStandard* library = LibraryStandardOf(c, s);
    if (pin == kNone || !library || !library->FactsGet().differential) continue;
    const std::string& name = c.signals[s]->NameGet();
    const std::string& standard = library->NameGet();
    const std::uint32_t partner = c.pinPartner[pin];
    const lib::EPinPolarity polarity = c.signalPinUse[s].polarity;
    if (partner == kNone || polarity == lib::ePolarityNone) {
      if (wrongPin) {
        ReportSignal(c, "diff.wrong-pin", s,
                     "Signal " + name + " of the differential standard " + standard + " is on " +
                         c.PinNumberOf(pin) +
                         ", a pin without a differential partner. Move it to the P pin of a "
                         "pair.");
      }
      continue;
    }
    const std::uint32_t other = c.pinOccupant[partner];
    const bool otherIsLeg = other != kNone && c.signalStandard[other] == c.signalStandard[s];
    if (polarity == lib::ePolarityN) {
      // The N leg of a pair whose P pin carries the other leg is right where it belongs.
      if (wrongPin && !otherIsLeg) {
        ReportSignal(c, "diff.wrong-pin", s,
                     "Signal " + name + " of the differential standard " + standard + " is on " +
                         c.PinNumberOf(pin) +
                         ", the N pin of its pair. Place it "
                         "on the P pin " +
                         c.PinNumberOf(partner) + ".");
      }
    } else if (partnerTaken && other != kNone && !otherIsLeg) {
      const std::uint32_t otherStandard = c.signalStandard[other];
      ReportSignal(c, "diff.partner-taken", s,
                   "Signal " + name + " of the differential standard " + standard + " is on " +
                       c.PinNumberOf(pin) + ", but the N pin " + c.PinNumberOf(partner) +
                       " of its pair carries the unrelated signal " + c.signals[other]->NameGet() +
                       " (" +
                       (otherStandard == kNone ? std::string("no I/O standard")
                                               : c.standards[otherStandard].name) +
                       "). Move " + c.signals[other]->NameGet() + " to another pin.");
    }
  }
}

// ---- directions ----

void InputOnlyPin(CCheckContext& c) {
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t pin = c.signalPin[s];
    if (pin == kNone || !c.signalPinUse[s].inputOnly ||
        c.signals[s]->DirectionGet() == db::eDirIn) {
      continue;
    }
    ReportSignal(c, "direction.input-only-pin", s,
                 "Signal " + c.signals[s]->NameGet() + " (" + DirectionText(*c.signals[s]) +
                     ") is on " + c.PinNumberOf(pin) +
                     ", an input-only pin. Move it to a pin that can drive, or make it an "
                     "input.");
  }
}

void DirectionStandard(CCheckContext& c) {
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const lib::KIoStandard* library = LibraryStandardOf(c, s);
    const std::string& direction = DirectionText(*c.signals[s]);
    if (!library || library->AllowsDirectionGet(direction)) continue;
    ReportSignal(c, "direction.standard", s,
                 "Signal " + c.signals[s]->NameGet() + " is " + direction +
                     ", but its I/O standard " + library->NameGet() + " allows only " +
                     ListText(library->FactsGet().directions) + ". Choose a standard that allows " +
                     direction + " or change the signal's direction.");
  }
}

// ---- property values ----

class CPropertyRules {
 public:
  CPropertyRules(CCheckContext& c, bool partValue, bool standardValue, bool unknown)
      : c_(c), partValue_(partValue), standardValue_(standardValue), unknown_(unknown) {}

  void Run() {
    for (std::uint32_t s = 0; s < c_.signals.size(); ++s) {
      for (const auto& [property, value] : c_.signals[s]->AssignedPropertiesGet()) {
        Check(s, property, value);
      }
    }
  }

 private:
  // Values allowed for a property: as listed, for messages, and as a set, for the test.
  struct CAllowed {
    std::vector<std::string> listed;
    std::unordered_set<std::string> set;
  };
  // What the check needs to know of one property name, found out once a check.
  struct CProperty {
    const char* source = nullptr;  // its data source, if it has one
    const CSourceAnswer* answer = nullptr;
    CAllowed offered;          // by the data source
    bool perStandard = false;  // the library lists its values per I/O standard
    std::unordered_map<const lib::KIoStandard*, CAllowed> byStandard;
  };

  CProperty& PropertyGet(const std::string& name) {
    auto it = properties_.find(name);
    if (it != properties_.end()) return it->second;
    CProperty& property = properties_[name];
    property.source = SourceOfProperty(name);
    if (property.source) {
      property.answer = &c_.Answer(property.source);
      property.offered = AllowedOf(property.answer->values);
      property.perStandard = !c_.design.LibManagerGet()
                                  .IoStandardAllPropertyValuesGet(c_.design.PartIdGet(), name)
                                  .empty();
    }
    return property;
  }

  static CAllowed AllowedOf(std::vector<std::string> values) {
    CAllowed allowed;
    allowed.set.insert(values.begin(), values.end());
    allowed.listed = Distinct(values);
    return allowed;
  }

  // The standard's own values for the property; drive strengths as their data source gives them.
  const CAllowed& StandardValues(CProperty& property, const lib::KIoStandard& standard,
                                 const std::string& name) {
    auto it = property.byStandard.find(&standard);
    if (it != property.byStandard.end()) return it->second;
    std::vector<std::string> values = standard.PropertyValuesGet(name);
    if (name == kStrength) {
      std::vector<std::string> strengths;
      for (const std::string& text : values) {
        std::string strength;
        if (db::isCorrectStrength(&strength, text)) strengths.push_back(strength);
      }
      values = std::move(strengths);
    }
    return property.byStandard.emplace(&standard, AllowedOf(std::move(values))).first->second;
  }

  void Check(std::uint32_t s, const std::string& name, const std::string& assigned) {
    const lib::KIoStandard* library = LibraryStandardOf(c_, s);
    CProperty& property = PropertyGet(name);
    std::string value = assigned;
    if (name == kStrength && !db::isCorrectStrength(&value, assigned)) {
      if (partValue_) {
        const bool offered = property.answer && property.answer->ok;
        ReportSignal(c_, "property.part-value", s,
                     "Signal " + c_.signals[s]->NameGet() + " has STRENGTH " + Quoted(assigned) +
                         ", which is not a drive strength (whole milliamperes from 1 to 999). "
                         "Give one the part allows" +
                         (offered && !property.offered.listed.empty()
                              ? " (" + ListText(property.offered.listed) + ")"
                              : std::string()) +
                         ".");
      }
      return;
    }
    if (property.source) {
      if (!property.answer->ok) {
        if (partValue_ && !failedReported_) {
          c_.ReportFailedSource("property.part-value", property.source, *property.answer);
          failedReported_ = true;
        }
        return;
      }
      if (property.offered.set.count(value) == 0) {
        if (partValue_) {
          ReportSignal(c_, "property.part-value", s,
                       "Signal " + c_.signals[s]->NameGet() + " has " + name + " " +
                           Quoted(assigned) + ", which the part does not offer (" +
                           property.source + ": " +
                           (property.offered.listed.empty() ? std::string("no values")
                                                            : ListText(property.offered.listed)) +
                           "). Give it one of those values.");
        }
        return;
      }
      // A property whose values the part lists only globally has no per-standard values.
      if (!library || !property.perStandard) return;
    } else if (!library || StandardValues(property, *library, name).listed.empty()) {
      if (unknown_) {
        ReportSignal(c_, "property.unknown", s,
                     "Signal " + c_.signals[s]->NameGet() + " has the property " + name +
                         ", for which neither the part nor its I/O standard lists values. "
                         "Check its name." +
                         DidYouMean(util::NearestNames(name, KnownProperties(library), 2)));
      }
      return;
    }
    const CAllowed& allowed = StandardValues(property, *library, name);
    if (standardValue_ && allowed.set.count(value) == 0) {
      ReportSignal(c_, "property.standard-value", s,
                   "Signal " + c_.signals[s]->NameGet() + " has " + name + " " + Quoted(assigned) +
                       ", which its I/O standard " + library->NameGet() + " does not allow (" +
                       (allowed.listed.empty() ? "it lists no " + name + " values"
                                               : "it allows " + ListText(allowed.listed)) +
                       "). Give it one of its standard's values, or another standard.");
    }
  }

  static std::vector<std::string> KnownProperties(const lib::KIoStandard* standard) {
    std::vector<std::string> names;
    for (const auto& [name, source] : kPropertySources) names.push_back(name);
    if (standard) {
      for (const auto& entry : standard->PropertiesGet()) names.push_back(entry.first);
    }
    return Distinct(names);
  }

  CCheckContext& c_;
  const bool partValue_;
  const bool standardValue_;
  const bool unknown_;
  bool failedReported_ = false;
  std::unordered_map<std::string, CProperty> properties_;
};

}  // namespace

const std::vector<CBuiltInRule>& BuiltInRulesGet() {
  static const std::vector<CBuiltInRule> rules = {
      {"bank.voltage-conflict", ESeverity::eError,
       "the standards of a bank's signals need different bank supply voltages"},
      {"bank.vref-pin-taken", ESeverity::eError,
       "a VREF pin carries a signal in a bank whose standards need a reference voltage"},
      {"diff.partner-taken", ESeverity::eError,
       "the N pin of a differential signal's pair carries an unrelated signal"},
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
       "a property value is not one the property's data source gives for the part"},
      {"property.standard-value", ESeverity::eError,
       "a property value is not one the signal's own I/O standard lists"},
      {"property.unknown", ESeverity::eWarning,
       "a signal has a property for which neither the part nor its standard lists values"},
  };
  return rules;
}

void RunBuiltInRules(CCheckContext& c, const std::vector<bool>& enabled) {
  auto on = [&](const char* id) {
    const std::vector<CBuiltInRule>& rules = BuiltInRulesGet();
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (std::string(rules[i].id) == id) return bool(enabled[i]);
    }
    return false;
  };
  if (on("bank.voltage-conflict") || on("bank.vref-pin-taken")) {
    const std::vector<std::vector<std::uint32_t>> byBank = SignalsByBank(c);
    if (on("bank.voltage-conflict")) BankVoltageConflict(c, byBank);
    if (on("bank.vref-pin-taken")) BankVrefPinTaken(c, byBank);
  }
  if (on("diff.wrong-pin") || on("diff.partner-taken")) {
    Differential(c, on("diff.wrong-pin"), on("diff.partner-taken"));
  }
  if (on("direction.input-only-pin")) InputOnlyPin(c);
  if (on("direction.standard")) DirectionStandard(c);
  if (on("iostandard.missing")) IoStandardMissing(c);
  if (on("iostandard.unknown")) IoStandardUnknown(c);
  if (on("iostandard.unlisted")) IoStandardUnlisted(c);
  if (on("placement.reserved-pin")) ReservedPin(c);
  if (on("placement.shared-pin")) SharedPin(c);
  if (on("placement.unknown-pin")) UnknownPin(c);
  if (on("placement.unplaced")) Unplaced(c);
  if (on("property.part-value") || on("property.standard-value") || on("property.unknown")) {
    CPropertyRules(c, on("property.part-value"), on("property.standard-value"),
                   on("property.unknown"))
        .Run();
  }
}

}  // namespace checks
