// The fixes that the messages of placement, bank and pair rules offer: free pins of banks whose
// supply suits the signal, P pins of free pairs, banks of the right supply.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "checks/incremental_check.h"
#include "checks/rule_manager.h"
#include "host/db/design_edit.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "module/fpga_access.h"

namespace checks {
namespace {

using ::testing::EndsWith;

// Bank 1 is given 3.3 V, bank 2 is full and torn between 2.5 and 1.8 V, bank 3 is open with a
// free pair and an input-only pin, bank 4 runs at 2.5 V; every rule below is broken once.
const char* const kPlan = R"({
  "version": 2,
  "library": {
    "vendors": [{"name": "V", "tools": [{"name": "T", "families": [{"name": "F",
      "devices": [{"name": "D", "packages": ["P"]}]}]}]}],
    "pins": [
      {"id": "A1", "function": "IO", "bank": "1"},
      {"id": "A2", "function": "IO", "bank": "1"},
      {"id": "A3", "function": "IO", "bank": "1"},
      {"id": "B1", "function": "IO", "bank": "2"},
      {"id": "B2", "function": "IO", "bank": "2"},
      {"id": "C1", "function": "IP", "bank": "3", "inputOnly": "yes"},
      {"id": "C2", "function": "IO_LP", "bank": "3", "diffName": "C3", "polarity": "P"},
      {"id": "C3", "function": "IO_LN", "bank": "3", "diffName": "C2", "polarity": "N"},
      {"id": "C4", "function": "IO", "bank": "3"},
      {"id": "D1", "function": "IO", "bank": "4"}
    ],
    "properties": {"ioStandards": [
      {"name": "LVCMOS33", "bankVoltage": "3.3"}, {"name": "LVCMOS18", "bankVoltage": "1.8"},
      {"name": "LVCMOS25", "bankVoltage": "2.5"},
      {"name": "LVDS_25", "bankVoltage": "2.5", "differential": "yes", "directions": ["in"]}]}
  },
  "design": {
    "part": {"vendor": "V", "tool": "T", "family": "F", "device": "D", "package": "P"},
    "pins": [
      {"number": "A1", "name": "A1", "libraryPin": "A1"},
      {"number": "A2", "name": "A2", "libraryPin": "A2"},
      {"number": "A3", "name": "A3", "libraryPin": "A3"},
      {"number": "B1", "name": "B1", "libraryPin": "B1"},
      {"number": "B2", "name": "B2", "libraryPin": "B2"},
      {"number": "C1", "name": "C1", "libraryPin": "C1"},
      {"number": "C2", "name": "C2", "libraryPin": "C2"},
      {"number": "C3", "name": "C3", "libraryPin": "C3"},
      {"number": "C4", "name": "C4", "libraryPin": "C4"},
      {"number": "D1", "name": "D1", "libraryPin": "D1"}
    ],
    "signals": [
      {"name": "clk", "ioStandard": "LVDS_25", "direction": "in", "pin": "D1"},
      {"name": "key", "ioStandard": "LVCMOS33", "direction": "in"},
      {"name": "lost", "ioStandard": "LVCMOS18", "direction": "out", "pin": "Z9"},
      {"name": "mixed", "ioStandard": "LVCMOS25", "direction": "out", "pin": "B2"},
      {"name": "slow", "ioStandard": "LVCMOS18", "direction": "out", "pin": "A1"},
      {"name": "spi", "ioStandard": "LVCMOS18", "direction": "out", "pin": "B1"}
    ],
    "ioStandards": ["LVCMOS33", "LVCMOS18", "LVCMOS25", "LVDS_25"],
    "bankSupplies": {"1": "3.3"}
  }
})";

TEST(CandidatePins, MessagesNameThePinsAndBanksThatWouldFixThem) {
  const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(kPlan, "plan.json");
  rmi::CFpgaAccess access(*design);
  rdp::CDataProvider provider;
  access.RegisterCommands(provider);
  const CCheckReport report = CRuleManager(*design, provider).Check();
  const struct {
    const char* rule;
    const char* ending;
  } cases[] = {
      // An input may take the input-only pin; 3.3 V fits bank 1 and the open bank 3.
      {"placement.unplaced", "Free pins that would do: A2 (bank 1), A3 (bank 1), C2 (bank 3)."},
      // An output of 1.8 V: only the open bank, and none of its input-only pins.
      {"placement.unknown-pin", "Free pins that would do: C2 (bank 3), C3 (bank 3), C4 (bank 3)."},
      {"bank.supply-mismatch", "Banks that would do: 3 (no supply yet)."},
      {"bank.voltage-conflict", "Banks for the 1.8 V signals: 3 (no supply yet)."},
      // The P pin of the free pair.
      {"diff.wrong-pin", "Free pins that would do: C2 (bank 3)."},
  };
  for (const auto& c : cases) {
    bool seen = false;
    for (const CViolation& violation : report.violations) {
      if (violation.ruleId != c.rule) continue;
      seen = true;
      EXPECT_THAT(violation.message, EndsWith(c.ending)) << c.rule;
    }
    EXPECT_TRUE(seen) << c.rule;
  }
}


// Supplies given after the check was made, in texts no bank had before ("1.80" names the same
// voltage as "1.8"), change the banks the messages offer as a full check of the design would.
TEST(CandidatePins, SuppliesGivenLaterInNewTextsChangeTheOfferedBanks) {
  const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(kPlan, "plan.json");
  rmi::CFpgaAccess access(*design);
  rdp::CDataProvider provider;
  access.RegisterCommands(provider);
  const CRuleManager rules(*design, provider);
  CIncrementalCheck check(rules, *design);
  const auto messageOf = [](const CCheckReport& report, const std::string& rule) {
    for (const CViolation& violation : report.violations) {
      if (violation.ruleId == rule) return violation.message;
    }
    return std::string("none");
  };
  const struct {
    const char* bank;
    const char* supply;
    const char* ending;  // of the voltage conflict's message
  } steps[] = {
      {"3", "1.80", "Banks for the 1.8 V signals: 3 (1.80 V)."},
      {"3", "3.3", "."},  // no bank for 1.8 V is left: the message offers none
      {"1", "01.8", "Banks for the 1.8 V signals: 1 (01.8 V)."},
  };
  for (const auto& step : steps) {
    db::CDesignEdit::BankSupplySet(*design, step.bank, step.supply);
    check.SupplyChanged(step.bank);
    const CCheckReport& report = check.Recheck();
    const CCheckReport full = rules.Check();
    EXPECT_EQ(messageOf(report, "bank.voltage-conflict"), messageOf(full, "bank.voltage-conflict"))
        << step.supply;
    EXPECT_THAT(messageOf(report, "bank.voltage-conflict"), EndsWith(step.ending)) << step.supply;
    ASSERT_EQ(report.violations.size(), full.violations.size()) << step.supply;
    for (std::size_t i = 0; i < full.violations.size(); ++i) {
      EXPECT_EQ(report.violations[i].message, full.violations[i].message) << step.supply;
    }
  }
}

}  // namespace
}  // namespace checks
