/*
 * Runs FreePinRows on one small hand-built design and compares the pin numbers it returns. Board
 * builds the database, PinTableGet turns it into rows, and each case's bank and standard filter
 * the rows. The second test asks for a standard the design lacks and reads the error's text.
 */
#include "app/pin_table/free_pins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/db/design_builder.h"

namespace app {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Bank 1 holds a 3.3 V output and a pair, a VREF pin and an input-only pin; bank 2 holds a
// 1.5 V standard that needs the reference, with its VREF pin; G1 is ground. Library ids differ
// from the pin numbers.
std::unique_ptr<db::CFpgaDatabase> Board() {
  db::CDesignBuilder b;
  b.AddVendor("V");
  b.AddTool("V", "T");
  b.AddFamily("V", "T", "F");
  b.AddDevice("V", "T", "F", "D");
  b.AddPackage("V", "T", "F", "D", "P");
  b.SetPart("V", "T", "F", "D", "P");
  b.AddLibraryPin("l1", "IO", "1", "", "", {});
  b.AddLibraryPin("l2", "IO_LP", "1", "l3", "", {lib::ePinIo, lib::ePolarityP});
  b.AddLibraryPin("l3", "IO_LN", "1", "l2", "", {lib::ePinIo, lib::ePolarityN});
  // The third fact marks a VREF pin, the fourth (on l5) an input-only pin. A4 stays free although
  // it is a VREF pin, because no standard placed in bank 1 needs a reference.
  b.AddLibraryPin("l4", "IO_VREF", "1", "", "", {lib::ePinIo, lib::ePolarityNone, true});
  b.AddLibraryPin("l5", "IP", "1", "", "", {lib::ePinIo, lib::ePolarityNone, false, true});
  b.AddLibraryPin("l6", "IO", "2", "", "", {});
  b.AddLibraryPin("l7", "IO_VREF", "2", "", "", {lib::ePinIo, lib::ePolarityNone, true});
  b.AddLibraryPin("l8", "IO", "2", "", "", {});
  b.AddLibraryPin("g", "GND", "", "", "", {lib::ePinGround});
  const char* const numbers[] = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "G1"};
  const char* const library[] = {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "g"};
  // The two arrays are matched by index, so A1 is l1 and G1 is g; a new pin needs an entry in both
  // and a higher count.
  for (int i = 0; i < 9; ++i) b.AddPin(numbers[i], numbers[i], library[i]);
  const auto describe = [&b](const char* name, const char* voltage, bool vref, bool diff,
                             std::vector<std::string> directions) {
    b.AddIoStandard(name);
    lib::KIoStandardFacts facts;
    facts.bankVoltage = voltage;
    facts.needsVref = vref;
    facts.differential = diff;
    // An empty list sets no limit: LVCMOS33 keeps the input-only A5, while OUT33, limited to
    // "out", loses it.
    facts.directions = std::move(directions);
    b.DescribeIoStandard(name, facts);
  };
  describe("LVCMOS33", "3.3", false, false, {});
  describe("LVCMOS18", "1.8", false, false, {});
  describe("SSTL15", "1.5", true, false, {});
  describe("LVDS_33", "3.3", false, true, {"in"});
  describe("OUT33", "3.3", false, false, {"out"});
  // No bank supply is set, so the voltages follow from these placements: led makes bank 1 a 3.3 V
  // bank and dq makes bank 2 a 1.5 V one. Both take their pins out of the free ones; spare names
  // no pin and takes none.
  b.AddSignal("led", "", "LVCMOS33", "", "out", "A1");
  b.AddSignal("dq", "", "SSTL15", "", "inout", "B1");
  b.AddSignal("spare", "", "LVCMOS33", "", "in");
  return b.Build();
}

std::vector<std::string> Numbers(const std::vector<CPinTableRow>& rows) {
  std::vector<std::string> numbers;
  for (const CPinTableRow& row : rows) numbers.push_back(row.number);
  return numbers;
}

TEST(FreePins, KeepThePinsThatCouldTakeASignalOfTheStandardAndBank) {
  const auto design = Board();
  const CPinTable table = PinTableGet(*design);
  const struct {
    CFreePinFilter filter;
    std::vector<std::string> pins;
  } cases[] = {
      {{"", ""}, {"A2", "A3", "A4", "A5", "B3"}},  // B2: VREF of a bank that needs it
      {{"2", ""}, {"B3"}},
      {{"", "LVCMOS33"}, {"A2", "A3", "A4", "A5"}},  // bank 2 runs at 1.5 V
      {{"", "LVCMOS18"}, {}},
      {{"", "SSTL15"}, {"B3"}},
      {{"", "LVDS_33"}, {"A2"}},             // the P pin of the free pair
      {{"", "OUT33"}, {"A2", "A3", "A4"}},  // no input-only pin
  };
  for (const auto& c : cases) {
    // The match is on order as well as content, so the expected lists stand in the design's pin
    // order.
    EXPECT_THAT(Numbers(FreePinRows(table, *design, c.filter)), ElementsAreArray(c.pins))
        << c.filter.bank << " " << c.filter.standard;
  }
}

TEST(FreePins, AnUnknownStandardNamesTheNearest) {
  const auto design = Board();
  try {
    // "LVCMOS3" is one letter short of LVCMOS33 but two edits from LVCMOS18, so the nearest name
    // is not in doubt.
    FreePinRows(PinTableGet(*design), *design, {"", "LVCMOS3"});
    FAIL();
  } catch (const CUnknownStandardError& unknown) {
    EXPECT_THAT(unknown.what(), HasSubstr("did you mean LVCMOS33"));
  }
}

}  // namespace
}  // namespace app
