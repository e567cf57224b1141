// The built-in rules (internal to the rule manager), in families of one file each:
// bank_rules.cc, clock_rules.cc, diff_rules.cc, direction_rules.cc, iostandard_rules.cc, placement_rules.cc and
// property_rules.cc, each with the function that runs its rules over a check context;
// builtin_rules.cc lists the rules, runs the families and holds what their rules share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "checks/check_context.h"

namespace checks {

inline constexpr std::uint32_t kNone = CCheckContext::kNone;

// Whether the built-in rule `id` is on in the current check.
using RuleIsOn = std::function<bool(const char* id)>;

// The families, one a file, each running those of its rules that `on` says are on; a family's
// rule ids begin with its name and a dot (BuiltInRulesGet lists them).
void RunBankRules(CCheckContext& c, const RuleIsOn& on);
void RunClockRules(CCheckContext& c, const RuleIsOn& on);
void RunDiffRules(CCheckContext& c, const RuleIsOn& on);
void RunDirectionRules(CCheckContext& c, const RuleIsOn& on);
void RunIoStandardRules(CCheckContext& c, const RuleIsOn& on);
void RunPlacementRules(CCheckContext& c, const RuleIsOn& on);
void RunPropertyRules(CCheckContext& c, const RuleIsOn& on);

// True when `values` holds `value`.
bool Contains(const std::vector<std::string>& values, const std::string& value);

// The names of `signals` (indexes), joined by ", ".
std::string SignalNames(const CCheckContext& c, const std::vector<std::uint32_t>& signals);

// The part library's description of the I/O standard of `signal`; null when the signal has no
// standard or the library does not describe it.
inline const lib::KIoStandard* LibraryStandardOf(const CCheckContext& c, std::uint32_t signal) {
  const std::uint32_t standard = c.signalStandard[signal];
  return standard == kNone ? nullptr : c.standards[standard].library;
}

// " Free pins that would do: ..." naming up to three free pins that signal `s` could take
// (CCandidatePins::PinsFor), or "" when there are none.
std::string SuitablePinsText(CCheckContext& c, std::uint32_t s);
// " Banks that would do: ..." naming up to three banks other than `bank` for signals of
// `voltage` (CCandidatePins::BanksFor), or "" when there are none.
std::string BanksText(CCheckContext& c, const std::string& voltage, std::uint32_t bank);

// Reports `message` for signal `s` with its placement.
void ReportSignal(CCheckContext& c, const char* rule, std::uint32_t s, std::string message);

}  // namespace checks
