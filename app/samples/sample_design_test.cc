// The sample design shipped with the program: the generator's output, and a design that shows
// every kind of answer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "testing/design_generator.h"

namespace app {
namespace {

using host::GenerateDesignText;
using host::kSamplePinCount;
using host::kSampleSignalCount;
using host::LoadDesignFile;

// The whole file as bytes; binary mode keeps line ends untranslated, which the exact comparison
// below needs. A file that cannot be opened gives an empty string, so the comparison fails instead
// of throwing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleDesign, TheShippedSamplesAreTheGeneratorsOutput) {
  // Comparing inside EXPECT_TRUE makes a mismatch print the hint below rather than two whole
  // designs. Any change to the generator's output for these counts needs both files written again.
  EXPECT_TRUE(FileText(FQ_SAMPLE_DESIGN) ==
              GenerateDesignText(kSamplePinCount, kSampleSignalCount, host::EDesignFaults::eSample))
      << "rewrite it: make_sample_design > app/samples/sample-design.json";
  // Same pin and signal counts as above, but with the generator's default for the faults argument.
  EXPECT_TRUE(FileText(FQ_CLEAN_DESIGN) == GenerateDesignText(kSamplePinCount, kSampleSignalCount))
      << "rewrite it: make_sample_design clean > app/samples/clean-design.json";
}

// The sample is what a person first runs the program on: it must show every kind of answer.
TEST(SampleDesign, TheSampleHasBanksPairsGroupsAndMixedSignals) {
  const std::unique_ptr<db::CFpgaDatabase> design = LoadDesignFile(FQ_SAMPLE_DESIGN);
  // Sets, because the test asks how many different values occur, not how often; an empty text
  // would count as one value too.
  std::set<std::string> banks, vrefGroups, pinSwapGroups, standards, directions;
  std::size_t pins = 0, pairs = 0;
  const db::CFPGAPinContainer& container = design->PinContainerGet();
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) {
    const boost::shared_ptr<db::CFPGAPin> pin = *it;
    ++pins;
    banks.insert(pin->GetLibPin().BankGet());
    vrefGroups.insert(pin->GetLibPin().VrefgroupGet());
    // The swap group is looked up in the design by pin number, while bank, VREF group and pair
    // name come from the library pin.
    pinSwapGroups.insert(design->PinSwapGroupGet(pin->PinNumberGet()));
    // Counts pins that carry a pair name, not distinct pairs: a pair whose two pins both carry one
    // adds 2.
    pairs += pin->GetLibPin().DiffNameGet().empty() ? 0 : 1;
  }
  const db::CSignalMap& signals = design->SignalContainerGet().SignalMapGet();
  for (const auto& [key, signal] : signals) {
    standards.insert(signal->IoStandardGet().get());
    directions.insert(db::s_sigdirconvsmall.TextGet(signal->DirectionGet()));
  }
  // Lower bounds, so the sample may grow without touching the test, but not lose variety.
  EXPECT_GE(pins, 300u);
  EXPECT_GE(banks.size(), 8u);
  EXPECT_GE(pairs, 100u);
  EXPECT_GE(vrefGroups.size(), 8u);
  EXPECT_GE(pinSwapGroups.size(), 3u);
  EXPECT_GE(signals.size(), 60u);
  EXPECT_GE(standards.size(), 5u);
  // An exact count, unlike the bounds above: the signals must show three different direction
  // texts, no more and no fewer.
  EXPECT_EQ(directions.size(), 3u);

  std::vector<std::string> vendors;
  std::string error;
  design->LibManagerGet().VendorListGet(&vendors, &error);
  EXPECT_GE(vendors.size(), 2u);

  // Every property that a data source asks for has values; some only global ones.
  const char* const properties[] = {"STRENGTH",
                                    "INPUT_TERMINATION",
                                    "OUTPUT_TERMINATION",
                                    "POWER_UP_LEVEL",
                                    "WEAK_PULL_UP_RESISTOR",
                                    "ENABLE_BUS_HOLD_CIRCUITRY",
                                    "SLOW_SLEW_RATE",
                                    "SLEW_RATE",
                                    "SLEW",
                                    "FAST_INPUT_REGISTER",
                                    "FAST_OUTPUT_REGISTER",
                                    "FAST_OUTPUT_ENABLE_REGISTER",
                                    "PCICLAMP",
                                    "OPENDRAIN",
                                    "INPUT_DELAY",
                                    "POWER_UP_STATE",
                                    "DELAY",
                                    "PULLMODE",
                                    "DECREASE_INPUT_DELAY_TO_INPUT_REGISTER",
                                    "DECREASE_INPUT_DELAY_TO_INTERNAL_CELLS",
                                    "DECREASE_INPUT_DELAY_TO_OUTPUT_REGISTER",
                                    "INCREASE_DELAY_TO_OUTPUT_PIN",
                                    "DELAY_FROM_OUTPUT_REGISTER_TO_OUTPUT_PIN",
                                    "INPUT_DELAY_FROM_PIN_TO_INPUT_REGISTER"};
  std::size_t onlyGlobal = 0;
  for (const char* property : properties) {
    // Adds the property's name to a failure inside the loop, which would otherwise not tell which
    // one failed.
    SCOPED_TRACE(property);
    const auto perStandard =
        design->LibManagerGet().IoStandardAllPropertyValuesGet(design->PartIdGet(), property);
    const auto global = design->LibManagerGet().GlobalPropertyValues(design->PartIdGet(), property);
    // Values from either source are enough; only a property with neither fails.
    EXPECT_FALSE(perStandard.empty() && global.empty());
    onlyGlobal += perStandard.empty() ? 1 : 0;
  }
  // The array has 24 properties, so 3 to 16 without per-standard values leave between 8 and 21
  // that have them. Both kinds of answer stay represented; adding properties shifts this balance.
  EXPECT_GE(onlyGlobal, 3u);
  EXPECT_LE(onlyGlobal, 16u);
}

}  // namespace
}  // namespace app
