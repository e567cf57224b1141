// The rule manager over the module's real data sources: each built-in rule on the smallest
// design that breaks it and on one that does not, the data sources each rule calls, attribute
// rules and rules files.
#include "checks/rule_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "checks/rules_file.h"
#include "host/db/design_edit.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "module/fpga_access.h"
#include "testing/streamed_read.h"

namespace checks {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A sound plan: bank 1 runs at 3.3 V, bank 2 at 2.5 V with a differential clock on a pair.
const char* const kPlan = R"({
  "version": 2,
  "library": {
    "vendors": [{"name": "V", "tools": [{"name": "T", "families": [{"name": "F",
      "devices": [{"name": "D", "packages": ["P"]}]}]}]}],
    "pins": [
      {"id": "A1", "function": "IO_L1P_1", "bank": "1", "diffName": "A2", "polarity": "P"},
      {"id": "A2", "function": "IO_L1N_1", "bank": "1", "diffName": "A1", "polarity": "N"},
      {"id": "A3", "function": "IO_1", "bank": "1"},
      {"id": "A4", "function": "IP_1", "bank": "1", "inputOnly": "yes"},
      {"id": "A5", "function": "IO_VREF_1", "bank": "1", "vref": "yes"},
      {"id": "B1", "function": "IO_L1P_2", "bank": "2", "diffName": "B2", "polarity": "P"},
      {"id": "B2", "function": "IO_L1N_2", "bank": "2", "diffName": "B1", "polarity": "N"},
      {"id": "B3", "function": "IO_2", "bank": "2"},
      {"id": "G1", "function": "GND", "kind": "ground"}
    ],
    "properties": {
      "ioStandards": [
        {"name": "LVCMOS33", "bankVoltage": "3.3",
         "values": {"SLEW": ["SLOW", "FAST"], "STRENGTH": ["4", "8 mA"]}},
        {"name": "LVCMOS18", "bankVoltage": "1.8", "values": {"STRENGTH": ["2", "4"]}},
        {"name": "LVCMOS25", "bankVoltage": "2.5"},
        {"name": "REF33", "bankVoltage": "3.3", "needsVref": "yes"},
        {"name": "LVDS_25", "bankVoltage": "2.5", "differential": "yes", "directions": ["in"]},
        {"name": "HSUL_12"}
      ],
      "global": {"PCICLAMP": ["ON", "OFF"]}
    }
  },
  "design": {
    "part": {"vendor": "V", "tool": "T", "family": "F", "device": "D", "package": "P"},
    "pins": [
      {"number": "A1", "name": "IO_A1", "libraryPin": "A1"},
      {"number": "A2", "name": "IO_A2", "libraryPin": "A2"},
      {"number": "A3", "name": "IO_A3", "libraryPin": "A3"},
      {"number": "A4", "name": "IP_A4", "libraryPin": "A4"},
      {"number": "A5", "name": "VREF_A5", "libraryPin": "A5"},
      {"number": "B1", "name": "IO_B1", "libraryPin": "B1"},
      {"number": "B2", "name": "IO_B2", "libraryPin": "B2"},
      {"number": "B3", "name": "IO_B3", "libraryPin": "B3"},
      {"number": "G1", "name": "GND_G1", "libraryPin": "G1"}
    ],
    "signals": [
      {"name": "clk_n", "ioStandard": "LVDS_25", "direction": "in", "pin": "B2"},
      {"name": "clk_p", "ioStandard": "LVDS_25", "direction": "in", "pin": "B1"},
      {"name": "key", "ioStandard": "LVCMOS33", "direction": "in", "pin": "A4"},
      {"name": "led", "ioStandard": "LVCMOS33", "direction": "out", "pin": "A3",
       "properties": {"SLEW": "FAST", "STRENGTH": "8"}}
    ],
    "ioStandards": ["LVCMOS33", "LVCMOS18", "LVCMOS25", "REF33", "LVDS_25", "LVCMOS12"]
  }
})";

// `kPlan` with each `from` (which must occur) replaced by its `to`.
std::string Edited(const std::vector<std::pair<std::string, std::string>>& edits) {
  // The edits apply one after another to the text as edited so far, each to the first place where
  // its `from` occurs. A `from` must therefore hold enough of its surroundings to pick the right
  // object: `"pin": "A4"` can only be a signal's pin, because the pin lists write `id`, `number`
  // and `libraryPin`.
  std::string text = kPlan;
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string. A `from` that is not found fails the test with its text, and the remaining edits
    // still apply.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// A provider that records each call of a data source, name and parameters.
class CRecordingProvider : public rdp::CDataProvider {
 public:
  bool RegisterDataSource(const std::string& name, rdp::DataSource source) override {
    // The qualified call reaches the base's registration; an unqualified one would come back to
    // this override and wrap the source again without end. The wrapper keeps its own copy of the
    // source but a plain pointer to this provider, so the provider must stay where it is while its
    // sources are in use.
    return CDataProvider::RegisterDataSource(
        name, [this, name, source](const rdp::ParameterMap& parameters,
                                   std::vector<std::string>* values, std::string* error) {
          // Noted before the source runs, so a call that fails is in the list as well. Parameters
          // are passed on but not recorded.
          calls.push_back(name);
          return source(parameters, values, error);
        });
  }
  std::vector<std::string> calls;
};

// A design with the module registered over it, as the host holds them.
struct CHost {
  // The sources are registered in the body, when all three members exist. Each test builds its own
  // host, so recorded calls and edits to the design do not carry over to another test.
  explicit CHost(const std::string& text)
      : design(host::LoadDesignText(text, "t.json")), access(*design) {
    access.RegisterCommands(provider);
  }
  // The order of these members matters: `access` is built from `*design`, so the design has to be
  // declared, and thus made, before it.
  std::unique_ptr<db::CFpgaDatabase> design;
  rmi::CFpgaAccess access;
  CRecordingProvider provider;
};

// The check of `text` with only `rule` on (all rules for an empty id).
checks::CCheckReport CheckOnly(CHost& host, const std::string& rule) {
  // A new manager for each call, so the severities set here do not reach a later check of the same
  // host.
  checks::CRuleManager manager(*host.design, host.provider);
  if (!rule.empty()) {
    for (const checks::CBuiltInRule& builtIn : checks::BuiltInRulesGet()) {
      // The comparison is by content, as `rule` is a std::string. An id that matches no built-in
      // would turn all of them off and give an empty report, so a test that expects no findings
      // must spell its id correctly.
      if (builtIn.id != rule) manager.SeveritySet(builtIn.id, checks::ESeverity::eOff);
    }
  }
  return manager.Check();
}

// One id for each violation, in report order and with repeats, so that comparing the list checks
// the number and order of findings as well as their rules.
std::vector<std::string> RuleIds(const checks::CCheckReport& report) {
  std::vector<std::string> ids;
  for (const checks::CViolation& violation : report.violations) ids.push_back(violation.ruleId);
  return ids;
}

TEST(RuleManager, TheSoundPlanPassesEveryRule) {
  // The baseline for the other tests: they edit this plan and put what is found down to the edit,
  // which holds only while the plan itself gives no findings.
  CHost host(kPlan);
  const checks::CCheckReport report = CheckOnly(host, "");
  EXPECT_THAT(RuleIds(report), IsEmpty());
  // No rule is off, and a rule that finds nothing is still listed with a count of zero, so the
  // list is as long as the table of built-ins.
  EXPECT_EQ(report.rules.size(), checks::BuiltInRulesGet().size());
  EXPECT_EQ(report.signalsChecked, 4u);
  // Five pins in bank 1, three in bank 2 and the ground pin G1: pins that carry no signal are
  // counted too.
  EXPECT_EQ(report.pinsChecked, 9u);
}

TEST(RuleManager, EachRuleCatchesTheSmallestPlanThatBreaksItAndNothingElse) {
  // A case names the rule it breaks, the edits that break it and what the report must then say. A
  // finding about several signals gives one text such as `key, led`, and a finding about a bank
  // gives an empty one.
  struct Case {
    const char* rule;
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> signals;  // of its violations, in order
    const char* message;               // a part of the first violation's message
  };
  // Puts a supply for bank 1 in front of the design's list of standards. The two names in the
  // `from` text tell that list from the library's member `ioStandards`, which comes earlier and
  // holds objects.
  const std::pair<std::string, std::string> kBank1At3V3 = {
      "\"ioStandards\": [\"LVCMOS33\", \"LVCMOS18\"",
      "\"bankSupplies\": {\"1\": \"3.30\"}, \"ioStandards\": [\"LVCMOS33\", \"LVCMOS18\""};
  // These three edits, in this order, swap the legs by way of B9, a number no pin has: clk_p goes
  // to B9, clk_n from B2 to B1, then clk_p from B9 to B2. In between, the two legs do not share a
  // pin text, so each `from` fits one signal.
  const std::pair<std::string, std::string> kClkPOnN = {"\"pin\": \"B1\"", "\"pin\": \"B9\""};
  const std::pair<std::string, std::string> kClkNOnP = {"\"pin\": \"B2\"", "\"pin\": \"B1\""};
  const std::pair<std::string, std::string> kClkPOnN2 = {"\"pin\": \"B9\"", "\"pin\": \"B2\""};
  // The property cases follow the order of tests in the property rules, which stop at the first
  // that fails. STRENGTH 16 is in no standard, so the part does not offer it. STRENGTH 2 is listed
  // by LVCMOS18, so it passes the part and fails led's own LVCMOS33, which has 4 and 8. The offer
  // reads `4, 8, 2` because LVCMOS33 gives 4 and 8 mA first, and LVCMOS18 then adds 2 and repeats
  // 4.
  const Case cases[] = {
      // A given supply (3.30 is 3.3) judges each signal, and leaves the bank out of
      // bank.voltage-conflict.
      {"bank.supply-mismatch",
       {kBank1At3V3,
        {"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"LVCMOS18\""}},
       {"key"},
       "Signal key has the I/O standard LVCMOS18, which needs a bank supply of 1.8 V, but bank 1 "
       "is supplied at 3.30 V. Move it to a bank supplied at 1.8 V, or give it a standard for "
       "3.30 V."},
      {"bank.voltage-conflict",
       {{"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"LVCMOS18\""}},
       {""},
       "Bank 1 would need the supply voltages 1.8 V and 3.3 V at once: LVCMOS18 (1.8 V): key; "
       "LVCMOS33 (3.3 V): led."},
      {"bank.vref-pin-taken",
       {{"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"REF33\""},
        {"\"pin\": \"A3\"", "\"pin\": \"A5\""}},
       {"led"},
       "Pin A5 is a VREF pin of bank 1, which needs its reference voltage for REF33 (signal key)"},
      {"clock.not-global",  // led marked as a clock, while B3 is the part's global input
       {{"\"SLEW\": [\"SLOW\", \"FAST\"]", "\"SLEW\": [\"SLOW\", \"FAST\"], \"CLOCK\": [\"yes\"]"},
        {"\"function\": \"IO_2\"", "\"function\": \"IO_GBIN3_2\""},
        {"\"STRENGTH\": \"8\"}", "\"STRENGTH\": \"8\", \"CLOCK\": \"yes\"}"}},
       {"led"},
       "Signal led is a clock (CLOCK yes) on A3, which drives no global clock buffer. Move it "
       "to a global clock input (free: B3)."},
      {"diff.partner-taken",
       {{"\"clk_n\", \"ioStandard\": \"LVDS_25\"", "\"clk_n\", \"ioStandard\": \"LVCMOS25\""}},
       {"clk_p"},
       "the N pin B2 of its pair carries the unrelated signal clk_n (LVCMOS25)"},
      // The legs known by their names, swapped on one pair.
      {"diff.polarity-swapped",
       {kClkPOnN, kClkNOnP, kClkPOnN2},
       {"clk_p, clk_n"},
       "The differential pair clk_p (P) and clk_n (N) has its polarity swapped: clk_p is on B2, "
       "an N pin, and clk_n on B1, a P pin. Swap their pins."},
      // The legs known by the design: one leg names the other, whose name says nothing.
      {"diff.polarity-swapped",
       {kClkPOnN,
        kClkNOnP,
        kClkPOnN2,
        {"{\"name\": \"clk_n\",",
         "{\"name\": \"ref\", \"polarity\": \"N\", \"diffName\": \"clk\","},
        {"{\"name\": \"clk_p\",", "{\"name\": \"clk\","}},
       {"clk, ref"},
       "clk is on B2, an N pin, and ref on B1, a P pin. Swap their pins."},
      {"diff.wrong-pin",
       {{"\"pin\": \"B1\"", "\"pin\": \"B3\""}},
       {"clk_n", "clk_p"},
       "is on B2, the N pin of its pair. Place it on the P pin B1."},
      {"direction.input-only-pin",
       {{"\"direction\": \"in\", \"pin\": \"A4\"", "\"direction\": \"inout\", \"pin\": \"A4\""}},
       {"key"},
       "Signal key (inout) is on A4, an input-only pin."},
      {"direction.standard",
       {{"\"direction\": \"in\", \"pin\": \"B1\"", "\"direction\": \"out\", \"pin\": \"B1\""}},
       {"clk_p"},
       "Signal clk_p is out, but its I/O standard LVDS_25 allows only in."},
      {"iostandard.missing",
       {{"\"key\", \"ioStandard\": \"LVCMOS33\",", "\"key\","}},
       {"key"},
       "Signal key has no I/O standard. Give it one of the design's standards (LVCMOS33, "},
      {"iostandard.unknown",
       {{"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"LVCMOS12\""}},
       {"key"},
       "which the part library does not describe for the design's part. Choose one the part "
       "offers. Did you mean LVCMOS18?"},
      {"iostandard.unlisted",
       {{"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"HSUL_12\""}},
       {"key"},
       "uses the I/O standard HSUL_12, which is not in the design's list"},
      {"placement.reserved-pin",
       {{"\"pin\": \"A4\"", "\"pin\": \"G1\""}},
       {"key"},
       "Signal key is placed on G1, a ground pin (GND) that no signal may take."},
      {"placement.shared-pin",
       {{"\"pin\": \"A4\"", "\"pin\": \"A3\""}},
       {"key, led"},
       "Pin A3 (bank 1) carries 2 signals: key, led."},
      {"placement.unknown-pin",
       {{"\"pin\": \"A3\"", "\"pin\": \"A33\""}},
       {"led"},
       "Signal led is placed on \"A33\", which is not a pin of the design. Place it on an "
       "existing pin. Did you mean A3"},
      {"placement.unknown-pin",  // a pin's name where its number belongs
       {{"\"pin\": \"A3\"", "\"pin\": \"IO_A3\""}},
       {"led"},
       "Did you mean A3?"},
      {"placement.unplaced",
       {{", \"pin\": \"A4\"", ""}},
       {"key"},
       "Signal key is not placed on a pin."},
      {"property.part-value",
       {{"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"16\""}},
       {"led"},
       "Signal led has STRENGTH \"16\", which the part does not offer (get_signals_strengths: "
       "4, 8, 2)."},
      {"property.part-value",
       {{"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"strong\""}},
       {"led"},
       "Signal led has STRENGTH \"strong\", which is not a drive strength"},
      {"property.part-value",  // the part's global values
       {{"\"STRENGTH\": \"8\"", "\"PCICLAMP\": \"MAYBE\""}},
       {"led"},
       "(get_signals_pci_clamp: ON, OFF)"},
      {"property.part-value",  // a data source that gives no values: said so
       {{"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"8\", \"SLEW_RATE\": \"FAST\""}},
       {"led"},
       "Signal led has SLEW_RATE \"FAST\", which the part does not offer (get_signals_slew_rate "
       "gives no values). Remove the property, or give it values in the part library."},
      {"property.part-value",  // a property without a data source, listed globally
       {{"\"global\": {", "\"global\": {\"PULLUP\": [\"yes\", \"no\"], "},
        {"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"8\", \"PULLUP\": \"maybe\""}},
       {"led"},
       "Signal led has PULLUP \"maybe\", which the part does not offer (the part lists yes, "
       "no)."},
      {"property.standard-value",  // listed by another standard only
       {{"\"name\": \"LVDS_25\",", "\"name\": \"LVDS_25\", \"values\": {\"DIFF_TERM\": [\"ON\"]},"},
        {"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"8\", \"DIFF_TERM\": \"ON\""}},
       {"led"},
       "Signal led has DIFF_TERM \"ON\", which its I/O standard LVCMOS33 does not allow (it "
       "lists no DIFF_TERM values)."},
      {"property.standard-value",
       {{"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"2\""}},
       {"led"},
       "Signal led has STRENGTH \"2\", which its I/O standard LVCMOS33 does not allow (it "
       "allows 4, 8)."},
      {"property.unknown",
       {{"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"8\", \"SLEWRATE\": \"FAST\""}},
       {"led"},
       "Signal led has the property SLEWRATE, for which neither the part nor any of its I/O "
       "standards lists values. Check its name. Did you mean SLEW_RATE"},
  };
  for (const Case& c : cases) {
    // Several cases share a rule id, so the message goes into the trace too and tells which of
    // them failed.
    SCOPED_TRACE(c.rule + std::string(" ") + c.message);
    CHost host(Edited(c.edits));
    // With the other rules off, the signals and message can be compared without regard to what
    // else the edit might upset.
    const checks::CCheckReport alone = CheckOnly(host, c.rule);
    std::vector<std::string> signals;
    for (const checks::CViolation& v : alone.violations) signals.push_back(v.signal);
    EXPECT_THAT(signals, ElementsAreArray(c.signals));
    // Stops here when nothing was found, since the next line reads the first violation.
    ASSERT_FALSE(alone.violations.empty());
    EXPECT_THAT(alone.violations[0].message, HasSubstr(c.message));
    // No other rule sees a fault in it: every case breaks one rule.
    const checks::CCheckReport all = CheckOnly(host, "");
    // The rule's id is expected once for each signal text: diff.wrong-pin, with clk_n and clk_p,
    // must appear twice and nothing beside it. An edit that upsets a second rule fails here even
    // though the rule alone gave the right result.
    EXPECT_THAT(RuleIds(all), ElementsAreArray(std::vector<std::string>(c.signals.size(), c.rule)));
  }
}

TEST(RuleManager, APropertyThePartListsIsKnownWhereverItIsListed) {
  // Global values only, and values of one standard only, given on a signal of that standard.
  CHost host(Edited({{"\"global\": {", "\"global\": {\"PULLUP\": [\"yes\", \"no\"], "},
                     {"\"name\": \"LVDS_25\",", "\"name\": \"LVDS_25\", \"values\": {\"DIFF_TERM\": [\"ON\"]},"},
                     {"\"STRENGTH\": \"8\"", "\"STRENGTH\": \"8\", \"PULLUP\": \"yes\""},
                     {"\"pin\": \"B1\"", "\"pin\": \"B1\", \"properties\": {\"DIFF_TERM\": \"ON\"}"}}));
  // PULLUP is listed for the part as a whole, so it has no values by standard to be held against.
  // DIFF_TERM is listed by LVDS_25 alone and sits on clk_p, which has that standard; the same
  // value on led is a violation in the cases above.
  EXPECT_THAT(RuleIds(CheckOnly(host, "")), IsEmpty());
}

TEST(RuleManager, AnEmptyListIsSaidToBeEmptyWithWhatToAdd) {
  // The first edit takes away key's standard and the second empties the design's list, so that one
  // plan serves both rules: key has no standard, and the other three signals have standards that
  // the list no longer holds.
  CHost host(Edited({{"\"key\", \"ioStandard\": \"LVCMOS33\",", "\"key\","},
                     {"\"ioStandards\": [\"LVCMOS33\", \"LVCMOS18\", \"LVCMOS25\", \"REF33\", \"LVDS_25\", "
                      "\"LVCMOS12\"]", "\"ioStandards\": []"}}));
  const checks::CCheckReport missing = CheckOnly(host, "iostandard.missing");
  // Only key lacks a standard; the empty list must not add a finding of its own.
  ASSERT_EQ(missing.violations.size(), 1u);
  EXPECT_THAT(missing.violations[0].message,
              HasSubstr("has no I/O standard. The design lists no I/O standards: add the "
                        "standards its signals use to the design's ioStandards, then give it "
                        "one."));
  const checks::CCheckReport unlisted = CheckOnly(host, "iostandard.unlisted");
  ASSERT_FALSE(unlisted.violations.empty());
  EXPECT_THAT(unlisted.violations[0].message,
              HasSubstr(", and the design lists no I/O standards. Add it to the design's "
                        "ioStandards."));
  // An empty list put into the usual wording would leave bare brackets in the message, so none of
  // the messages may contain them, not just the first.
  for (const checks::CViolation& v : unlisted.violations)
    EXPECT_THAT(v.message, ::testing::Not(HasSubstr("()")));
}

TEST(RuleManager, ATakenVrefPinNamesEverySignalOnIt) {
  // On its input-only pin A4, key gets REF33, which makes bank 1 need its reference voltage. Then
  // led moves onto the VREF pin A5, and a new signal act, also on A5, goes in ahead of the others.
  CHost host(Edited({{"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"REF33\""},
                     {"\"pin\": \"A3\"", "\"pin\": \"A5\""},
                     {"\"signals\": [", "\"signals\": [{\"name\": \"act\", \"ioStandard\": "
                                        "\"LVCMOS33\", \"direction\": \"out\", \"pin\": \"A5\"},"}}));
  const checks::CCheckReport report = CheckOnly(host, "bank.vref-pin-taken");
  // One finding for the pin, not one for each signal on it, with both names joined in its signal
  // text. The shared pin breaks another rule as well, which is off here.
  ASSERT_EQ(report.violations.size(), 1u);
  EXPECT_EQ(report.violations[0].signal, "act, led");
  EXPECT_THAT(report.violations[0].message,
              HasSubstr("but it carries signals act, led. Move those signals to another pin."));
}

// A clock passes on a pin whose function names a global buffer input, and anywhere on a part
// that names none; CLOCK no is no clock.
TEST(RuleManager, AClockNeedsAGlobalInputOnlyWhereThePartHasOne) {
  // Lists values of CLOCK under LVCMOS33, led's standard. The checks below run all rules and
  // expect no findings, so CLOCK must be a property the part knows with a value the standard
  // allows.
  const std::pair<std::string, std::string> clockValues = {
      "\"SLEW\": [\"SLOW\", \"FAST\"]",
      "\"SLEW\": [\"SLOW\", \"FAST\"], \"CLOCK\": [\"yes\", \"no\"]"};
  // Makes B3 a global input with a function written in another form than IO_GBIN1_1: the buffer's
  // name and number follow a slash and end the text.
  const std::pair<std::string, std::string> globalB3 = {"\"function\": \"IO_2\"",
                                                        "\"function\": \"PIO2/GBIN7\""};
  // The closing brace in the `from` text marks the end of led's properties, where CLOCK is added
  // with the given value.
  const auto ledClock = [](const char* value) {
    return std::make_pair(std::string("\"STRENGTH\": \"8\"}"),
                          std::string("\"STRENGTH\": \"8\", \"CLOCK\": \"") + value + "\"}");
  };
  // Plans in which led, on A3, must pass. In the first A3 is itself a global input; in the second
  // the part has none. The third has one at B3, but led is no clock. In the last B3 reads IO_GBIN
  // without a number: were that taken for a global input, led would be reported for not being on
  // it.
  const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> clean[] = {
      {"on the global input",
       {clockValues, {"\"function\": \"IO_1\"", "\"function\": \"IO_GBIN1_1\""}, ledClock("yes")}},
      {"no global input", {clockValues, ledClock("yes")}},
      {"CLOCK no", {clockValues, globalB3, ledClock("no")}},
      {"GBIN without a number",
       {clockValues, {"\"function\": \"IO_2\"", "\"function\": \"IO_GBIN\""}, ledClock("yes")}},
  };
  for (const auto& [what, edits] : clean) {
    CHost host(Edited(edits));
    // All rules are on, so an edit that makes the plan unsound in some other way fails here too;
    // `what` names the plan.
    EXPECT_THAT(RuleIds(CheckOnly(host, "")), IsEmpty()) << what;
  }
}

TEST(RuleManager, ViolationsNameTheirPinAndBank) {
  // Two moves give three findings: key joins led on A3, clk_p goes to Z9, which is no pin, and
  // clk_n on B2 is left without its partner on the other pin of the pair.
  CHost host(
      Edited({{"\"pin\": \"A4\"", "\"pin\": \"A3\""}, {"\"pin\": \"B1\"", "\"pin\": \"Z9\""}}));
  const checks::CCheckReport report = CheckOnly(host, "");
  // An exact count, as the lines below read three entries by index.
  ASSERT_EQ(report.violations.size(), 3u);
  // By rule id, then in design order.
  EXPECT_EQ(report.violations[0].ruleId, "diff.wrong-pin");
  EXPECT_EQ(report.violations[0].pin, "B2");
  EXPECT_EQ(report.violations[0].bank, "2");
  EXPECT_EQ(report.violations[1].ruleId, "placement.shared-pin");
  EXPECT_EQ(report.violations[1].pin, "A3");
  EXPECT_EQ(report.violations[1].bank, "1");
  EXPECT_EQ(report.violations[2].ruleId, "placement.unknown-pin");
  // The number as the signal gives it is kept although no pin has it. The bank stays empty, there
  // being no pin to take it from.
  EXPECT_EQ(report.violations[2].pin, "Z9");
  EXPECT_EQ(report.violations[2].bank, "");
  // The plan still has placed signals, and no severity is set, so all three count as errors.
  EXPECT_EQ(report.errors, 3u);
  EXPECT_EQ(report.warnings, 0u);
}

TEST(RuleManager, UnplacedSignalsAreOnlyWarningsWhileNothingIsPlaced) {
  // Takes all four pins away, since a single placed signal would bring the rule's usual severity
  // back. A text that is not found makes `erase` throw, so a change to the plan cannot leave a
  // signal placed unnoticed.
  std::string nothingPlaced = kPlan;
  for (const char* pin :
       {", \"pin\": \"B2\"", ", \"pin\": \"B1\"", ", \"pin\": \"A4\"", ", \"pin\": \"A3\""}) {
    nothingPlaced.erase(nothingPlaced.find(pin), std::string(pin).size());
  }
  CHost host(nothingPlaced);
  checks::CCheckReport report = CheckOnly(host, "placement.unplaced");
  ASSERT_EQ(report.violations.size(), 4u);
  // Nothing has set this severity: it comes from the report's second look at the severities, which
  // knows whether the context found a signal placed.
  EXPECT_EQ(report.violations[0].severity, checks::ESeverity::eWarning);
  EXPECT_EQ(report.warnings, 4u);
  // A severity that the user sets holds either way.
  checks::CRuleManager manager(*host.design, host.provider);
  // SeveritiesOf looks at what was set before it considers the placements, so the four findings
  // turn into errors. The other rules are on here, and the count of four shows that they add no
  // error.
  manager.SeveritySet("placement.unplaced", checks::ESeverity::eError);
  EXPECT_EQ(manager.Check().errors, 4u);
}

TEST(RuleManager, EachRuleCallsItsDataSourcesOnceByName) {
  // `calls` is the full list expected, in order: an extra call, a repeated one or one that is not
  // made fails the case.
  struct Case {
    const char* rule;
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> calls;
  };
  // The second placement.unknown-pin case has two bad pins and still expects one call, as the
  // answer is kept for the check. property.standard-value asks the same sources as
  // property.part-value, because a value is held against the part before its standard. The last
  // two rules work without any data source, so their lists are empty.
  const Case cases[] = {
      {"iostandard.missing", {}, {"get_pins_iostandards"}},
      {"iostandard.unlisted", {}, {"get_pins_iostandards"}},
      {"placement.unknown-pin", {}, {"get_pins_numbers"}},
      {"placement.unknown-pin",
       {{"\"pin\": \"A3\"", "\"pin\": \"A33\""}, {"\"pin\": \"A4\"", "\"pin\": \"A44\""}},
       {"get_pins_numbers"}},
      {"property.part-value", {}, {"get_signals_slew", "get_signals_strengths"}},
      {"property.standard-value", {}, {"get_signals_slew", "get_signals_strengths"}},
      {"bank.voltage-conflict", {}, {}},
      {"placement.shared-pin", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    CHost host(Edited(c.edits));
    // The report is not wanted, just the calls it caused. The host is new for each case, so its
    // list starts empty: registering a source does not record a call.
    CheckOnly(host, c.rule);
    EXPECT_THAT(host.provider.calls, ElementsAreArray(c.calls));
  }
}

TEST(RuleManager, ACheckChangesNothingAndGivesTheSameReportAgain) {
  // Puts key on the pin of led, so that there is a message to compare between the two runs.
  CHost host(Edited({{"\"pin\": \"A4\"", "\"pin\": \"A3\""}}));
  checks::CRuleManager manager(*host.design, host.provider);
  const checks::CCheckReport first = manager.Check();
  // The same manager runs again, which would show a change in its own settings as well as one in
  // the design.
  const checks::CCheckReport second = manager.Check();
  ASSERT_EQ(first.violations.size(), second.violations.size());
  EXPECT_EQ(first.violations[0].message, second.violations[0].message);
  // The check found fault with this placement and must still leave it as it was.
  EXPECT_EQ(host.design->SignalContainerGet().SignalMapGet().at("key")->PinGet(), "A3");
}

// A suggestion is made once for each misspelt name, for every signal that misspells it so.
TEST(RuleManager, EachMisspeltNameGetsItsOwnSuggestion) {
  // LVCMOS12 is misspelt on both key and led, which must get the same suggestion, while LVDS_2
  // needs another. On led, two property names are wrong, so one signal has to get two different
  // suggestions.
  CHost host(
      Edited({{"\"clk_n\", \"ioStandard\": \"LVDS_25\"", "\"clk_n\", \"ioStandard\": \"LVDS_2\""},
              {"\"key\", \"ioStandard\": \"LVCMOS33\"", "\"key\", \"ioStandard\": \"LVCMOS12\""},
              {"\"led\", \"ioStandard\": \"LVCMOS33\"", "\"led\", \"ioStandard\": \"LVCMOS12\""},
              {"\"STRENGTH\": \"8\"",
               "\"STRENGTH\": \"8\", \"SLEWRATE\": \"FAST\", \"PULMODE\": \"UP\""}}));
  std::vector<std::string> endings;
  for (const char* rule : {"iostandard.unknown", "property.unknown"}) {
    for (const checks::CViolation& v : CheckOnly(host, rule).violations) {
      // Cuts the message from its last suggestion on, including the space before it, which is why
      // the expected texts have two spaces after the colon. A message without a suggestion makes
      // `substr` throw and so fails the test.
      endings.push_back(v.signal + ": " + v.message.substr(v.message.rfind(" Did you mean ")));
    }
  }
  // PULMODE comes before SLEWRATE although the plan gives them the other way round. Both findings
  // are at the same signal, so the stable sort keeps the order in which the rule went through the
  // properties, which is by name.
  EXPECT_THAT(endings, ElementsAre("clk_n:  Did you mean LVDS_25?", "key:  Did you mean LVCMOS18?",
                                   "led:  Did you mean LVCMOS18?", "led:  Did you mean PULLMODE?",
                                   "led:  Did you mean SLEW_RATE?"));
}

// Every field of a report, a line a violation, then its counts.
std::string ReportText(const checks::CCheckReport& report) {
  // Signal, pin and bank stand in square brackets, so that an empty one can be seen and two
  // neighbours cannot run together. Of the list of rules just the length goes in, after errors and
  // warnings and before the signals and pins checked.
  std::string text;
  for (const checks::CViolation& v : report.violations) {
    text += v.ruleId + " " + checks::SeverityText(v.severity) + " [" + v.signal + "] [" + v.pin +
            "] [" + v.bank + "] " + v.message + "\n";
  }
  return text + std::to_string(report.errors) + " " + std::to_string(report.warnings) + " " +
         std::to_string(report.rules.size()) + " " + std::to_string(report.signalsChecked) + " " +
         std::to_string(report.pinsChecked);
}

TEST(RuleManager, ChecksTheDesignAsItIsNowNotAsItWasLoaded) {
  // Moved after the load: a signal back from a number no pin has, one onto another's pin, one
  // off its pin, one onto a number no pin has.
  CHost moved(Edited({{"\"pin\": \"B2\"", "\"pin\": \"Z1\""}}));
  // The signals are edited through the map of the loaded design, after the host has registered the
  // module's sources over it. Pin data worked out during the load and not renewed would give a
  // different report below.
  const db::CSignalMap& signals = moved.design->SignalContainerGet().SignalMapGet();
  // clk_n was loaded on Z1, which no pin has, and now gets its own pin back. Data from the load
  // would still call it misplaced.
  db::CDesignEdit::SignalPinSet(*signals.at("clk_n"), "B2");
  // Taken off before key moves to the same pin, so the two do not share A3, neither now nor in the
  // plan it is compared with.
  db::CDesignEdit::SignalPinSet(*signals.at("led"), "");
  db::CDesignEdit::SignalPinSet(*signals.at("key"), "A3");
  db::CDesignEdit::SignalPinSet(*signals.at("clk_p"), "B9");
  // The same placements, but read from the text: led has no pin, key is on A3, clk_p on B9 and
  // clk_n on B2. The direction in the first edit belongs to led, and that edit comes first, so
  // that `A3` is led's pin and not yet key's.
  CHost loaded(Edited({{"\"direction\": \"out\", \"pin\": \"A3\"", "\"direction\": \"out\""},
                       {"\"pin\": \"A4\"", "\"pin\": \"A3\""},
                       {"\"pin\": \"B1\"", "\"pin\": \"B9\""}}));
  const checks::CCheckReport expected = CheckOnly(loaded, "");
  // Checked before the comparison, so that two reports equal for the wrong reason, such as both
  // being empty, do not pass. clk_n lacks its partner, clk_p is on no pin of the design, and led
  // is unplaced.
  EXPECT_THAT(RuleIds(expected),
              ElementsAre("diff.wrong-pin", "placement.unknown-pin", "placement.unplaced"));
  EXPECT_EQ(ReportText(CheckOnly(moved, "")), ReportText(expected));
}

// Forwards what a check reads to another database, as a wrapper of the host's database would.
class CForwardingDatabase : public db::CFpgaDatabase {
 public:
  // Keeps a reference, so the inner database must outlive this one. The base part is default-built
  // and gets no design: a read without an override below would be answered from it and not from
  // `inner_`.
  explicit CForwardingDatabase(const db::CFpgaDatabase& inner) : inner_(inner) {}
  const db::CFPGAPinContainer& PinContainerGet() const override { return inner_.PinContainerGet(); }
  const db::CSignalContainer& SignalContainerGet() const override {
    return inner_.SignalContainerGet();
  }
  const std::vector<std::string>& IoStandardListGet() const override {
    return inner_.IoStandardListGet();
  }
  const std::string& BankSupplyGet(const std::string& bank) const override {
    return inner_.BankSupplyGet(bank);
  }
  const db::CBankSupplies& BankSuppliesGet() const override { return inner_.BankSuppliesGet(); }
  const std::string& PinSwapGroupGet(const std::string& pinNumber) const override {
    return inner_.PinSwapGroupGet(pinNumber);
  }
  const lib::KPartId& PartIdGet() const override { return inner_.PartIdGet(); }
  const lib::KManager& LibManagerGet() const override { return inner_.LibManagerGet(); }

 private:
  const db::CFpgaDatabase& inner_;
};

TEST(RuleManager, ChecksADatabaseThatForwardsToAnother) {
  // Both signals of the edit go to bank 1: key joins led on A3, and clk_p moves to A1, away from
  // its partner. This gives findings that need pins, signals and library data, read through the
  // forwarding object.
  CHost host(
      Edited({{"\"pin\": \"A4\"", "\"pin\": \"A3\""}, {"\"pin\": \"B1\"", "\"pin\": \"A1\""}}));
  const CForwardingDatabase forwarding(*host.design);
  const checks::CCheckReport expected = CheckOnly(host, "");
  // Guards the comparison, which two empty reports would pass.
  ASSERT_FALSE(expected.violations.empty());
  // Only the manager works on the forwarding database. The provider's sources were registered over
  // the host's own design and still read that, so the result has to agree between the two ways in.
  EXPECT_EQ(ReportText(checks::CRuleManager(forwarding, host.provider).Check()),
            ReportText(expected));
}

// ---- attribute rules and rules files ----

checks::CCheckReport CheckWithRules(CHost& host, const std::string& rules) {
  // Built-in rules stay on unless the text sets them otherwise, so a report can hold their
  // findings beside those of the file.
  checks::CRuleManager manager(*host.design, host.provider);
  // The provider is needed while loading as well as in the check, since a rule that names an
  // unknown data source is refused at once. A fault in the text throws out of this function and
  // fails the test that called it.
  checks::LoadRulesText(rules, "r.json", manager, host.provider);
  return manager.Check();
}

TEST(RulesFile, AttributeRulesCheckTheirObjectsAgainstTheirCondition) {
  // `failing` joins signal and pin with a space: a finding at the whole design has neither and
  // reads as one space, and ` B3` is a pin with no signal on it.
  struct Case {
    const char* rule;
    std::vector<std::string> failing;  // "signal pin" of each violation
    const char* message;
  };
  // With `l*,k*` the comma separates two patterns, which match led and key; key has no SLEW, reads
  // as empty and fails. `B?` matches three pins, of which B1 has the wanted function. Without a
  // vendor get_tools fails and gives one finding for the rule, not one for each of the four
  // signals. Given vendor V it answers T, which is no signal's standard, so all four fail.
  const Case cases[] = {
      {R"({"id": "x", "signals": "*", "attribute": "ioStandard",
           "oneOf": {"source": "get_signals_iostandards"}})",
       {},
       ""},
      {R"({"id": "x", "signals": "clk_*", "attribute": "ioStandard", "equals": "LVCMOS33",
           "message": "Clocks run at 3.3 V"})",
       {"clk_n B2", "clk_p B1"},
       "Clocks run at 3.3 V: signal clk_n has ioStandard \"LVDS_25\", which should be "
       "\"LVCMOS33\"."},
      {R"({"id": "x", "signals": "l*,k*", "property": "SLEW", "notEmpty": true})",
       {"key A4"},
       "signal key has property:SLEW \"\", which should be not empty."},
      {R"({"id": "x", "pins": "A*", "attribute": "bank",
           "oneOf": {"source": "get_pins_banks"}})",
       {},
       ""},
      {R"({"id": "x", "pins": "B?", "attribute": "function", "equals": "IO_L1P_2"})",
       {"clk_n B2", " B3"},
       "pin B2 has function \"IO_L1N_2\", which should be \"IO_L1P_2\"."},
      // A data source that answers false makes the rule report it rather than pass.
      {R"({"id": "x", "signals": "*", "attribute": "name", "oneOf": {"source": "get_tools"}})",
       {" "},
       "The data source get_tools answered false (Vendor parameter missing)"},
      {R"({"id": "x", "signals": "*", "attribute": "ioStandard", "oneOf": {"source": "get_tools",
           "parameters": {"vendor_name": "V"}}})",
       {"clk_n B2", "clk_p B1", "key A4", "led A3"},
       "which should be one of the values of get_tools (T)."},
      // A plain name that names nothing is a slip of the keyboard.
      {R"({"id": "x", "signals": "kee", "attribute": "pin", "notEmpty": true})",
       {" "},
       "The rule names the signal \"kee\", which the design does not have, so it checks "
       "nothing. Correct the name. Did you mean key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    CHost host(kPlan);
    // Each case is a single rule; the wrapper makes a whole rules file of it.
    const checks::CCheckReport report =
        CheckWithRules(host, std::string("{\"rules\": [") + c.rule + "]}");
    std::vector<std::string> failing;
    for (const checks::CViolation& v : report.violations) {
      // The plan is sound, so the built-in rules, which are on as well, must add nothing to the
      // findings of x.
      EXPECT_EQ(v.ruleId, "x");
      failing.push_back(v.signal + " " + v.pin);
    }
    EXPECT_THAT(failing, ElementsAreArray(c.failing));
    // Cases that expect no finding have an empty message, and there is no first violation to read.
    if (!report.violations.empty()) {
      EXPECT_THAT(report.violations[0].message, HasSubstr(c.message));
    }
  }
}

TEST(RulesFile, SetsSeveritiesOfBuiltInAndFileRules) {
  // Leaves key without a pin while the other three signals keep theirs, so the warning expected
  // below can only come from the file's severity and not from the case where nothing is placed.
  CHost host(Edited({{", \"pin\": \"A4\"", ""}}));
  // The severities may come before the rules they set.
  const checks::CCheckReport report = CheckWithRules(host, R"({
    "severities": {"placement.unplaced": "warning", "board.leds": "off", "property.unknown": "off"},
    "rules": [{"id": "board.leds", "signals": "led", "attribute": "pin", "equals": "A1"}]
  })");
  // led is on A3 and board.leds wants A1, so that rule would be in the list if its severity had
  // not been applied.
  EXPECT_THAT(RuleIds(report), ElementsAre("placement.unplaced"));
  EXPECT_EQ(report.warnings, 1u);
  EXPECT_EQ(report.errors, 0u);
  // The file adds one rule and turns off two, board.leds and property.unknown. Rules that are off
  // are not listed, which leaves one fewer than the built-ins.
  EXPECT_EQ(report.rules.size(), checks::BuiltInRulesGet().size() - 1);
}

TEST(RulesFile, NamesThePlaceOfEachFaultAndTheNearestNames) {
  struct Case {
    // A std::string and not a plain pointer, because two texts contain a NUL byte and need their
    // length given.
    std::string text;
    const char* message;
  };
  // Faults of syntax are placed by line and column, faults of content by a path of members and
  // indices, so `/rules/1/id` is in the second rule. In the text of 28 bytes the document takes
  // 13, which puts the NUL at column 14. In the one of 14 bytes the NUL follows 11 characters, at
  // column 12. For an id in use, the words after the path are those RuleAdd throws.
  const Case cases[] = {
      {"{\"rules\": [}",
       "r.json:1:12: syntax error while parsing value - unexpected '}'; "
       "expected '[', '{', or a literal"},
      {"[]", "r.json: top level: expected an object"},
      {"{\"rules\": 4e44444}", "r.json: number overflow parsing '4e44444'"},
      {R"({"rule": []})", "r.json: /rule: unknown member \"rule\". Did you mean rules?"},
      {R"({"rules": {}})", "r.json: /rules: expected an array of rule objects"},
      {R"({"rules": [{"signals": "*", "attribute": "pin", "notEmpty": true}]})",
       "r.json: /rules/0: missing member \"id\""},
      {R"({"rules": [{"id": "a", "signals": "*", "pins": "*", "attribute": "pin", "notEmpty": true}]})",
       "r.json: /rules/0: a rule needs exactly one of signals, pins; it has signals, pins"},
      {R"({"rules": [{"id": "a", "signals": "*", "attribute": "iostandard", "notEmpty": true}]})",
       "r.json: /rules/0/attribute: unknown attribute \"iostandard\" of a signal. Did you mean "
       "ioStandard?"},
      {R"({"rules": [{"id": "a", "pins": "*", "attribute": "vrefgroup", "notEmpty": true}]})",
       "r.json: /rules/0/attribute: unknown attribute \"vrefgroup\" of a pin. Did you mean "
       "vrefGroup?"},
      {R"({"rules": [{"id": "a", "pins": "*", "property": "SLEW", "notEmpty": true}]})",
       "r.json: /rules/0/property: only signals have assigned properties"},
      {R"({"rules": [{"id": "a", "signals": "*", "attribute": "pin",
                      "oneOf": {"source": "get_pin_banks"}}]})",
       "r.json: /rules/0/oneOf/source: unknown data source \"get_pin_banks\". Did you mean "
       "get_pins_banks"},
      {R"({"rules": [{"id": "a", "signals": "*", "attribute": "pin", "notEmpty": false}]})",
       "r.json: /rules/0/notEmpty: expected true"},
      {R"({"rules": [{"id": "a", "severity": "fatal", "signals": "*", "attribute": "pin",
                      "notEmpty": true}]})",
       "r.json: /rules/0/severity: expected \"error\", \"warning\" or \"off\", found \"fatal\""},
      {R"({"rules": [{"id": "placement.unplaced", "signals": "*", "attribute": "pin",
                      "notEmpty": true}]})",
       "r.json: /rules/0/id: The rule id \"placement.unplaced\" is taken already"},
      {R"({"severities": {"placement.unplace": "off"}})",
       "r.json: /severities/placement.unplace: unknown rule id \"placement.unplace\". Did you "
       "mean placement.unplaced"},
      {R"({"rules": [{"id": "a", "signals": 7, "attribute": "pin", "notEmpty": true}]})",
       "r.json: /rules/0/signals: expected a string"},
      // Nothing is silently dropped: a member twice, text after the document.
      {R"({"rules": [{"id": "a", "pins": "*", "attribute": "bank", "notEmpty": true}],
           "rules": []})",
       "r.json: /rules: member given twice"},
      {R"({"rules": [{}, {"id": "a", "id": "b"}]})", "r.json: /rules/1/id: member given twice"},
      {R"({"severities": {"a": [1, {"x": 1, "x": 2}]}})",
       "r.json: /severities/a/1/x: member given twice"},
      {std::string("{\"rules\": []}\0{\"rules\": [1]}", 28),
       "r.json:1:14: text after the end of the document (a NUL byte)"},
      {std::string("{\"rules\": [\0]}", 14), "r.json:1:12: a NUL byte before the end of the document"},
      // Of several faults, the one a reading of the whole tree meets first: the syntax, a member
      // twice, the top level, the rules in order, the severities by id.
      {R"({"rules": [{"id": 5}], "rules": [)",
       "r.json:1:34: syntax error while parsing value - unexpected end of input"},
      {"{\"rules\": [{\"id\": 5}],\n \"x\": {\"a\": 1, \"a\": 2}, \"severities\": 1}",
       "r.json: /x/a: member given twice"},
      {R"({"zeta": 1, "rules": [{"id": 5}], "alpha": 2})",
       "r.json: /alpha: unknown member \"alpha\"."},
      {R"({"severities": 5, "rules": 5})", "r.json: /rules: expected an array of rule objects"},
      {R"({"severities": 5, "rules": [{"id": "a"}, {"id": 5}]})",
       "r.json: /rules/0: a rule needs exactly one of signals, pins"},
      {R"({"severities": {"zz.unknown": "off", "aa.unknown": "fatal"}})",
       "r.json: /severities/aa.unknown: expected \"error\", \"warning\" or \"off\", found "
       "\"fatal\""},
      {"{\"rules\":\n [1,\n  }", "r.json:3:3: syntax error while parsing value - unexpected '}'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CHost host(kPlan);
    // A new manager for each text: some faults are met after a rule has been read, and a rule left
    // from one case could make the id `a` taken in the next.
    checks::CRuleManager manager(*host.design, host.provider);
    try {
      checks::LoadRulesText(c.text, "r.json", manager, host.provider);
      // Reached only when loading does not throw. Without it, a faulty text that loads would pass
      // the test.
      ADD_FAILURE() << "loaded";
    } catch (const checks::CRulesFileError& e) {
      // The expected text may stop short of the end, where further suggestions or details can
      // follow.
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

// A rules file is read as a stream: memory holds what is kept of it, never the file (here a
// member of 64 MiB that is not read, through a FIFO, whose fault is named once the file ends).
TEST(RulesFile, IsReadAsAStream) {
  CHost host(kPlan);
  checks::CRuleManager manager(*host.design, host.provider);
  // One MiB, the unit of both the amount written and the limit on memory.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  // Filled inside the reading function and looked at after the measurement. It stays empty if the
  // load does not throw, which then fails the check of its text.
  std::string fault;
  const std::size_t growth = host::PeakMemoryGrowthOfStreamedRead(
      [&](std::ostream& out) {
        // A valid rule comes first, so there is something to keep, and then the unknown member
        // `extra` opens an array that the blocks fill.
        out << R"({"rules": [{"id": "board.a", "signals": "*", "attribute": "pin", )"
            << R"("notEmpty": true}], "extra": [)";
        // The ten-byte item is repeated until the block reaches a MiB, which takes 104,858 of them
        // and ends four bytes over. Each block ends in a comma and a space, so blocks can follow
        // one another within the array.
        std::string block;
        while (block.size() < kBlock) block += "\"abcdef\", ";
        for (int i = 0; i < 64; ++i) out << block;
        // The 0 gives the last comma an element to stand before; without it the document would
        // have a syntax error, and that would be reported in place of the unknown member.
        out << "0]}";
      },
      [&](const std::string& path) {
        try {
          // The limit of 1 GiB is far above the 64 MiB written, so the size of the input cannot be
          // the fault that ends the load.
          checks::LoadRulesFile(path, manager, host.provider, std::uint64_t{1} << 30);
        } catch (const checks::CRulesFileError& e) {
          // Caught within the function that is measured, so the exception does not leave it and
          // the growth is still returned.
          fault = e.what();
        }
      });
  // The member is named only once the document has ended, so this text also shows that the reader
  // went through all the blocks.
  EXPECT_THAT(fault, HasSubstr("/extra: unknown member \"extra\"."));
  // 16 MiB leaves room for buffers and for the allocator, yet is a quarter of the input: keeping
  // the text, or the values of `extra`, would go over it.
  EXPECT_LT(growth, 16 * kBlock);
}

TEST(RulesFile, AFileThatCannotBeReadIsNamed) {
  CHost host(kPlan);
  checks::CRuleManager manager(*host.design, host.provider);
  // Three ways to fail: a path that does not exist, one that opens but is a directory, and a
  // device whose data has no end. For the last, the limit on the size is what lets the load finish
  // at all.
  for (const auto& [path, message] : {std::pair{"/nonexistent/r.json",
                                                "/nonexistent/r.json: cannot read: No such file or "
                                                "directory"},
                                      std::pair{"/tmp", "/tmp: cannot read: Is a directory"},
                                      std::pair{"/dev/zero",
                                                "/dev/zero: the file is larger than 1 MiB, the "
                                                "limit for an input file"}}) {
    try {
      // The limit of 1 MiB is the figure that the message for /dev/zero must give.
      checks::LoadRulesFile(path, manager, host.provider, 1 << 20);
      ADD_FAILURE() << "loaded " << path;
    } catch (const checks::CRulesFileError& e) {
      // The whole message is compared, unlike in the tests of faulty texts: it must begin with the
      // path and have nothing after the reason.
      EXPECT_STREQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace checks
