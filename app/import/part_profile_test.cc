// The iCE40 family's facts over every device and package of the installed chip database files:
// each package imports without a template, loads, and `check` judges a small plan on it as the
// family's data sheet and place-and-route tool would.
#include "app/import/part_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/import/chipdb_reader.h"
#include "app/import/design_import.h"
#include "checks/rule_manager.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "module/fpga_access.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests check the family's facts in two ways: on the chip database files found in a fixed
// folder, and on a tiny database text written inline. `InstalledPackages` cuts each file into its
// packages, describes the pins and sorts them by role; `CPackageCase::Import` turns placements on
// such a package into a design, and `Verdicts` reduces that design to the rule ids it breaks. The
// tests that need the folder skip when nothing is installed, while the inline one runs everywhere.
constexpr const char* kChipdbFolder = "/usr/share/fpga-icestorm/chipdb";

// The rule ids of the violations `check` finds in `document`, in report order.
std::vector<std::string> Verdicts(const host::CDesignDocument& document) {
  // The design goes through its text form and back, so the writer and the loader are tested along
  // with the rules.
  const std::unique_ptr<db::CFpgaDatabase> design =
      host::LoadDesignText(host::DesignDocumentText(document), "imported.json");
  rmi::CFpgaAccess access(*design);
  rdp::CDataProvider provider;
  // The provider is filled before the rule manager receives it. `design` is declared first and so
  // is destroyed last, after the objects built on it.
  access.RegisterCommands(provider);
  std::vector<std::string> ids;
  for (const checks::CViolation& violation :
       checks::CRuleManager(*design, provider).Check().violations) {
    ids.push_back(violation.ruleId);
  }
  return ids;
}

// An empty `standard` leaves the signal without one, so the family's default applies.
CPlacement Placement(const std::string& signal, const std::string& pin,
                     const std::string& standard = "", db::CAssignedProperties properties = {}) {
  CPlacement placement;
  placement.signal = signal;
  placement.pin = pin;
  placement.ioStandard = standard;
  placement.properties = std::move(properties);
  return placement;
}

// One package of a chip database file, described by the family's facts.
struct CPackageCase {
  std::string file;
  std::string package;
  CChipdbPackage read;
  CFamilyFacts facts;
  // Pins by what they are: global buffer inputs, plain I/O pins, the P and N pins of pairs.
  std::vector<std::string> global, plain, p, n;

  host::CDesignDocument Import(const std::vector<CPlacement>& placements) const {
    // Each import gets its own copy of the table, so one case can be imported several times, as
    // the check test does, and still hold the pins as read.
    CReadPinTable table = read.table;
    CImportSources sources;
    sources.pins = &table;
    sources.family = &facts;
    sources.part = {"Lattice", "icestorm", "iCE40", read.device, package};
    // The whole vector is added as one entry: `sources.placements` is a list of placement lists.
    sources.placements.push_back(placements);
    return ImportDesign(sources);
  }
};

// Returns the bytes unchanged (binary mode); a file that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<CPackageCase> InstalledPackages() {
  std::vector<CPackageCase> cases;
  for (const std::string& device : Ice40ProfileDevices()) {
    const std::string file = std::string(kChipdbFolder) + "/chipdb-" + device + ".txt";
    // With no file present the result is empty, which the callers take as the sign to skip.
    if (!std::filesystem::exists(file)) continue;
    const std::string text = FileText(file);
    // The leading line feed ties the match to the start of a line, and `at + 1` moves the search
    // past the section just handled.
    for (std::size_t at = text.find("\n.pins "); at != std::string::npos;
         at = text.find("\n.pins ", at + 1)) {
      // 7 is the length of "\n.pins ". For "\n.pins ct256\n" found at 20, the name begins at 27
      // and ends before the next blank or line feed, giving "ct256".
      const std::size_t begin = at + 7;
      CPackageCase c;
      c.file = file;
      c.package = text.substr(begin, text.find_first_of(" \n", begin) - begin);
      c.read = ReadChipdbPackageText(text, file, c.package);
      const std::optional<CFamilyFacts> facts = Ice40FactsOf(c.read.device);
      if (!facts) continue;  // reported by the test below
      c.facts = *facts;
      // This must come before the loop below, which sorts the pins by the function and polarity
      // set here.
      DescribeChipdbPins(c.facts, c.read);
      for (std::size_t row = 0; row < c.read.table.pins.size(); ++row) {
        const host::CDocumentLibraryPin& pin = c.read.table.libraryPins[row];
        const std::string& number = c.read.table.pins[row].number;
        // The function is tested before the polarity, so a global buffer pin that is also a leg of
        // a pair lands in `global` alone; `p` and `n` hold only legs without a global buffer.
        if (pin.function != "IO") {
          c.global.push_back(number);
        } else if (pin.use.polarity == lib::ePolarityP) {
          c.p.push_back(number);
        } else if (pin.use.polarity == lib::ePolarityN) {
          c.n.push_back(number);
        } else {
          c.plain.push_back(number);
        }
      }
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

TEST(Ice40Profile, DescribesEveryDeviceOfTheInstalledDatabase) {
  if (!std::filesystem::exists(kChipdbFolder)) GTEST_SKIP() << kChipdbFolder << " is not installed";
  std::vector<std::string> devices;
  // The search starts from the folder, not from the profile's list as in `InstalledPackages`, so a
  // database file whose device the profile lacks fails here instead of being passed over.
  for (const auto& entry : std::filesystem::directory_iterator(kChipdbFolder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("chipdb-", 0) != 0) continue;
    const std::string text = FileText(entry.path().string());
    // 9 is the length of "\n.device "; the name runs to the next blank, so ".device 1k 4 4 1"
    // gives "1k".
    const std::size_t at = text.find("\n.device ") + 9;
    const std::string device = text.substr(at, text.find(' ', at) - at);
    EXPECT_TRUE(Ice40FactsOf(device).has_value()) << name << ": " << device;
  }
}

TEST(Ice40Profile, GivesTheFamilysFactsToEveryPackage) {
  const std::vector<CPackageCase> cases = InstalledPackages();
  if (cases.empty()) GTEST_SKIP() << kChipdbFolder << " is not installed";
  std::size_t packages4k = 0;
  for (const CPackageCase& c : cases) {
    SCOPED_TRACE(c.file + " " + c.package);
    packages4k += c.package.find(":4k") != std::string::npos;
    const std::string& device = c.read.device;
    const bool lowPowerOrHighPerformance = device == "384" || device == "1k" || device == "8k";
    EXPECT_FALSE(c.global.empty());
    // Indexed by the polarity's enumerators, so their values must stay within 0 to 2.
    std::size_t pairLegs[3] = {};  // by polarity
    for (std::size_t row = 0; row < c.read.table.pins.size(); ++row) {
      const host::CDocumentLibraryPin& pin = c.read.table.libraryPins[row];
      ++pairLegs[pin.use.polarity];
      if (pin.use.polarity == lib::ePolarityNone) continue;
      if (lowPowerOrHighPerformance) {
        EXPECT_EQ(pin.bank, "3") << c.read.table.pins[row].number;
      }
      EXPECT_EQ(c.read.sites[row].z, pin.use.polarity == lib::ePolarityP ? 0 : 1);
    }
    // Every pair has one pin of each side. This counts all pins, global ones included, and holds
    // as 0 == 0 for a package without pairs.
    EXPECT_EQ(pairLegs[lib::ePolarityP], pairLegs[lib::ePolarityN]);
    for (const host::CDocumentIoStandard& standard : c.facts.ioStandards) {
      std::vector<std::string> properties;
      for (const auto& [name, values] : standard.values) properties.push_back(name);
      if (device == "5k") {
        EXPECT_THAT(properties, ElementsAre("PULLUP", "PULLUP_RESISTOR", "CLOCK"));
      } else {
        EXPECT_THAT(properties, ElementsAre("PULLUP", "CLOCK"));
      }
    }
  }
  EXPECT_GT(packages4k, 0u);  // the 8k file's packages of the 4k devices are read too
}

// On every package: a clean plan passes; a clock off the global inputs, a differential input
// on the N pin of its pair and a pull-up resistance where the part has none are each caught.
TEST(Ice40Profile, CheckJudgesASmallPlanOnEveryPackage) {
  const std::vector<CPackageCase> cases = InstalledPackages();
  if (cases.empty()) GTEST_SKIP() << kChipdbFolder << " is not installed";
  for (const CPackageCase& c : cases) {
    SCOPED_TRACE(c.file + " " + c.package);
    // The plan below indexes `plain` up to 2. A failed ASSERT ends the whole test, so the packages
    // after this one are not tried.
    ASSERT_GE(c.plain.size(), 3u);
    ASSERT_FALSE(c.global.empty());
    const db::CAssignedProperties clock = {{"CLOCK", "yes"}};
    std::vector<CPlacement> plan = {
        Placement("clk", c.global[0], "", clock),
        Placement("bus[0]", c.plain[0]),
        Placement("bus[1]", c.plain[1]),
        Placement("button", c.plain[2], "", {{"PULLUP", "yes"}}),
    };
    // A package without a free P pin is checked without the differential input.
    if (!c.p.empty()) plan.push_back(Placement("rx", c.p[0], "SB_LVDS_INPUT"));
    const host::CDesignDocument design = c.Import(plan);
    EXPECT_THAT(Verdicts(design), IsEmpty());

    std::vector<CPlacement> offGlobal = plan;
    // Entry 0 is "clk"; it keeps its CLOCK property and changes only its pin.
    offGlobal[0].pin = c.plain.back();
    EXPECT_THAT(Verdicts(c.Import(offGlobal)), ElementsAre("clock.not-global"));

    if (!c.n.empty()) {
      EXPECT_THAT(Verdicts(c.Import({Placement("rx", c.n[0], "SB_LVDS_INPUT")})),
                  ElementsAre("diff.wrong-pin"));
    }
    // The pull-up itself is accepted on every device, so the one violation expected outside the 5k
    // comes from the resistance.
    const std::vector<CPlacement> resistor = {
        Placement("button", c.plain[2], "", {{"PULLUP", "yes"}, {"PULLUP_RESISTOR", "10K"}})};
    if (c.read.device == "5k") {
      EXPECT_THAT(Verdicts(c.Import(resistor)), IsEmpty());
    } else {
      EXPECT_THAT(Verdicts(c.Import(resistor)), ElementsAre("property.unknown"));
    }
  }
}

// The standards as the profile gives them, a template's entry of the same name in place of
// the family's, and the template's power pins kept.
TEST(Ice40Profile, GivesTheStandardsAndATemplateReplacesThem) {
  const std::optional<CFamilyFacts> facts = Ice40FactsOf("1k");
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->series, "LP/HX");
  EXPECT_EQ(facts->defaultIoStandard, "SB_LVCMOS");
  // ASSERT, because entry 1 is read next.
  ASSERT_EQ(facts->ioStandards.size(), 2u);
  const host::CDocumentIoStandard& lvds = facts->ioStandards[1];
  EXPECT_EQ(lvds.name, "SB_LVDS_INPUT");
  EXPECT_EQ(lvds.facts.bankVoltage, "2.5");
  EXPECT_TRUE(lvds.facts.differential);
  EXPECT_THAT(lvds.facts.directions, ElementsAre("in"));
  EXPECT_FALSE(Ice40FactsOf("tiny").has_value());

  // A and B lie on tile 0 1 with z 0 and 1, which makes them a pair. C's position 3 1 0 matches
  // the .gbufpin row "3 1 0 5", hence its function IO_GBIN5.
  CChipdbPackage read = ReadChipdbPackageText(
      ".device 1k 4 4 1\n.pins p\nA 0 1 0\nB 0 1 1\nC 3 1 0\n\n.gbufpin\n3 1 0 5\n", "c.txt", "p");
  DescribeChipdbPins(*facts, read);
  EXPECT_EQ(read.table.libraryPins[0].diffName, "B");
  EXPECT_EQ(read.table.libraryPins[1].diffName, "A");
  EXPECT_EQ(read.table.libraryPins[2].function, "IO_GBIN5");

  host::CDesignDocument templateDesign;
  templateDesign.part = {"Lattice", "icestorm", "iCE40", "1k", "p"};
  host::CDocumentIoStandard own;
  own.name = "SB_LVCMOS";
  own.described = true;
  own.facts.bankVoltage = "3.3";
  templateDesign.ioStandards = {own, {"LVTTL", {}, false, {}}};
  // A ground pin the database does not list is kept; an I/O pin it does not list is not.
  templateDesign.pins = {{"G1", "GND", "gnd", ""}, {"Z9", "IO_Z9", "z", ""}};
  templateDesign.libraryPins = {{"gnd", "GND", "", "", "", {lib::ePinGround}},
                                {"z", "IO", "3", "", "", {}}};
  CImportSources sources;
  sources.templateDesign = &templateDesign;
  sources.pins = &read.table;
  sources.family = &*facts;
  const host::CDesignDocument design = ImportDesign(sources);
  std::vector<std::string> standards;
  for (const auto& standard : design.ioStandards) {
    standards.push_back(standard.name + " " + standard.facts.bankVoltage);
  }
  // The family's order comes first, with the template's 3.3 V entry in SB_LVCMOS's place; LVTTL,
  // known only to the template, follows. It has no bank voltage, so its text ends in a blank.
  EXPECT_THAT(standards, ElementsAre("SB_LVCMOS 3.3", "SB_LVDS_INPUT 2.5", "LVTTL "));
  std::vector<std::string> pins;
  for (std::size_t i = 0; i < design.pins.size(); ++i) {
    pins.push_back(design.pins[i].number + ":" + design.libraryPins[i].id + ":" +
                   design.libraryPins[i].function);
  }
  // Library pin ids come out as the pin numbers, even for G1, whose template id was "gnd".
  EXPECT_THAT(pins, ElementsAre("A:A:IO", "B:B:IO", "C:C:IO_GBIN5", "G1:G1:GND"));
  EXPECT_EQ(design.libraryPins[3].use.kind, lib::ePinGround);
}

}  // namespace
}  // namespace app
