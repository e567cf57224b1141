// The incremental check against the full one: random sequences of the plan's steps, undone and
// redone, on the sample and on a generated design, each step's report compared with the check
// of the design written and loaded again.
#include "plan/design_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "checks/check_report.h"
#include "checks/rules_file.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "host/design_file/whole_file.h"
#include "host/lib/pin_function.h"
#include "plan/plan_history.h"
#include "session/check_run.h"
#include "testing/design_generator.h"
#include "util/files/testing/temp_folder.h"

namespace plan {
namespace {

// Rules of every kind a rules file has, over signals' pins and pins' occupants.
constexpr const char* kRules = R"({"rules": [
  {"id": "t.placed", "severity": "warning", "signals": "*", "attribute": "pin", "notEmpty": true},
  {"id": "t.listed-pin", "signals": "*[0]", "attribute": "pin",
   "oneOf": {"source": "get_pins_numbers"}},
  {"id": "t.bank", "pins": "*1", "attribute": "bank", "equals": "14"},
  {"id": "t.nothing", "signals": "no_such_signal", "attribute": "name", "notEmpty": true}
]})";

std::string ReportText(const checks::CCheckReport& report) {
  std::ostringstream text;
  for (const checks::CViolation& v : report.violations) {
    text << v.ruleId << ' ' << checks::SeverityText(v.severity) << " [" << v.signal << "] ["
         << v.pin << "] [" << v.bank << "] " << v.message << '\n';
  }
  text << report.errors << " errors, " << report.warnings << " warnings, " << report.rules.size()
       << " rules\n";
  for (const checks::CRuleRun& rule : report.rules) {
    text << rule.ruleId << ' ' << checks::SeverityText(rule.severity) << ' ' << rule.violations
         << '\n';
  }
  return text.str();
}

class IncrementalCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { rules_ = folder_.Write("rules.json", kRules); }

  // Runs `steps` random steps on the design file `file` with `seed`, comparing each step's
  // report with a full check of the design written and loaded again.
  void Walk(const std::string& file, unsigned seed, int steps) {
    CDesignPlan plan(file, {rules_}, host::CDesignLimits());
    CPlanHistory history;
    std::mt19937 random(seed);
    const host::CDesignDocument& document = plan.DocumentGet();
    const auto pick = [&](std::size_t count) {
      return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto anyPin = [&]() -> const std::string& { return document.pins[pick(document.pins.size())].number; };
    const auto anySignal = [&]() -> const std::string& {
      return document.signals[pick(document.signals.size())].name;
    };
    // The pins and signals that few rules look at, chosen more often than by chance: global
    // clock inputs, VREF pins and the signals marked as clocks.
    std::map<std::string, const host::CDocumentLibraryPin*> libraryPins;
    for (const host::CDocumentLibraryPin& pin : document.libraryPins) libraryPins[pin.id] = &pin;
    std::vector<std::string> rarePins;
    for (const host::CDocumentPin& pin : document.pins) {
      const host::CDocumentLibraryPin* library = libraryPins[pin.libraryPin];
      if (library && (library->use.vref || lib::DrivesGlobalBuffer(library->function))) {
        rarePins.push_back(pin.number);
      }
    }
    std::vector<std::string> clocks;
    for (const host::CDocumentSignal& signal : document.signals) {
      for (const auto& [property, value] : signal.properties) {
        if (property == "CLOCK" && value == "yes") clocks.push_back(signal.name);
      }
    }
    // A pin near where the signal is, most often: its pair's partner, its neighbours.
    const auto pinNear = [&](const std::string& signal) {
      const std::string& at = plan.PinOf(signal);
      if (!rarePins.empty() && pick(5) == 0) return rarePins[pick(rarePins.size())];
      if (at.empty() || pick(3) == 0) return anyPin();
      std::size_t index = 0;
      while (index < document.pins.size() && document.pins[index].number != at) ++index;
      if (index == document.pins.size()) return anyPin();
      const std::size_t near = std::min(document.pins.size() - 1, index + pick(5) + (index > 2 ? 0 : 2));
      return document.pins[near >= 2 ? near - 2 : 0].number;
    };
    static const char* const kVoltages[] = {"", "1.2", "1.5", "1.8", "2.5", "3.3", "3.30"};
    for (int i = 0; i < steps; ++i) {
      std::string what;
      const std::size_t choice = pick(12);
      if (choice == 0 && history.CanUndo()) {
        plan.Apply(history.UndoStepGet());
        history.Undone();
        what = "undo";
      } else if (choice == 1 && history.CanRedo()) {
        plan.Apply(history.RedoStepGet());
        history.Redone();
        what = "redo";
      } else {
        CPlanStep step;
        const std::string& signal =
            !clocks.empty() && pick(8) == 0 ? clocks[pick(clocks.size())] : anySignal();
        if (choice < 7) {
          step = plan.MoveStep(signal, pinNear(signal));
        } else if (choice < 9) {
          const std::string& other = plan.PinOf(anySignal());
          const std::string first = plan.PinOf(signal).empty() ? anyPin() : plan.PinOf(signal);
          const std::string second = other.empty() ? anyPin() : other;
          if (first == second) continue;
          step = plan.SwapStep(first, second);
        } else if (choice < 11) {
          step = plan.UnplaceStep(signal);
        } else {
          step = plan.SupplyStep(plan.BanksGet()[pick(plan.BanksGet().size())],
                                 kVoltages[pick(std::size(kVoltages))]);
        }
        what = StepJson(step).dump();
        plan.Apply(step);
        history.Push(step);
      }
      session::CQuerySession saved(
          host::LoadDesignText(host::DesignDocumentText(document), file));
      session::CCheckOptions options;
      options.rulesFiles = {rules_};
      ASSERT_EQ(ReportText(plan.ReportGet()), ReportText(session::RunChecks(saved, options)))
          << "seed " << seed << ", step " << i << ": " << what;
    }
  }

  util::testing::CTempFolder folder_;
  std::string rules_;
};

TEST_F(IncrementalCheckTest, EqualsTheFullCheckOnTheSample) {
  for (unsigned seed : {1u, 2u, 3u}) Walk(FQ_SAMPLE_DESIGN, seed, 300);
}

TEST_F(IncrementalCheckTest, EqualsTheFullCheckOnAGeneratedDesign) {
  const std::string file = folder_.Write(
      "generated.json", host::GenerateDesignText(1300, 1000, host::EDesignFaults::eEveryThousand));
  Walk(file, 7, 400);
}

TEST_F(IncrementalCheckTest, EqualsTheFullCheckWithGlobalClockInputs) {
  // The sample with a global clock input in every tenth I/O pin and a clock in every eighth
  // signal.
  host::CDesignDocument document = host::LoadDesignDocument(FQ_SAMPLE_DESIGN);
  std::size_t count = 0;
  for (host::CDocumentLibraryPin& pin : document.libraryPins) {
    if (pin.use.kind == lib::ePinIo && ++count % 10 == 0) {
      pin.function += "_GBIN" + std::to_string(count / 10);
    }
  }
  for (std::size_t i = 0; i < document.signals.size(); i += 8) {
    db::CAssignedProperties& properties = document.signals[i].properties;
    const bool marked = std::any_of(properties.begin(), properties.end(),
                                    [](const auto& entry) { return entry.first == "CLOCK"; });
    if (!marked) properties.emplace_back("CLOCK", "yes");
  }
  const std::string file = folder_.PathGet("clocks.json");
  host::WriteDesignFile(document, file);
  Walk(file, 11, 300);
}

// The plan reads a rules file as `check --rules` does, with the check's messages.
TEST(DesignPlan, ARulesFileThatCannotBeReadIsRefusedWithTheChecksMessage) {
  util::testing::CTempFolder folder;
  const std::string design = folder.Write("d.json", host::GenerateDesignText(40, 30));
  host::CDesignLimits limits;
  limits.maxFileSize = 1 << 20;
  const std::string large = folder.Write("large.json", std::string(limits.maxFileSize + 1, ' '));
  const std::pair<std::string, std::string> cases[] = {
      {folder.PathGet("none.json"), ": cannot read: No such file or directory"},
      {folder.PathGet(""), ": cannot read: Is a directory"},
      {large, ": " + host::TooLargeText(limits.maxFileSize)},
  };
  for (const auto& [path, fault] : cases) {
    try {
      CDesignPlan plan(design, {path}, limits);
      ADD_FAILURE() << path << " was read";
    } catch (const checks::CRulesFileError& refused) {
      EXPECT_EQ(refused.what(), path + fault);
      EXPECT_EQ(refused.FileNameGet(), path);
      EXPECT_EQ(refused.TooLargeGet(), path == large);
    }
  }
}

}  // namespace
}  // namespace plan
