// The export forms on a small plan: what each writes of ports, pull-ups, buses and
// differential pairs, and the names each refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/export/export_forms.h"
#include "app/export/export_plan.h"
#include "host/design_file/design_loader.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Two pairs of bank 3 (P at z=0), single pins of bank 0; a differential clock with both legs
// named, a bus, a pulled-up button and an unplaced signal.
std::string Plan(const std::string& signals) {
  // `signals` is spliced between the brackets of the design's "signals" array, so it must be JSON
  // objects separated by commas. Pins 1 and 2 name each other through "diffName" with opposite
  // polarities, which lets a signal on one lead to the signal on the other.
  return R"({"version": 2,
  "library": {
    "vendors": [{"name": "Lattice", "tools": [{"name": "icestorm", "families": [{"name": "iCE40",
      "devices": [{"name": "HX1K", "packages": ["tq144"]}]}]}]}],
    "pins": [
      {"id": "1", "function": "IO", "bank": "3", "diffName": "2", "polarity": "P"},
      {"id": "2", "function": "IO", "bank": "3", "diffName": "1", "polarity": "N"},
      {"id": "10", "function": "IO", "bank": "0"},
      {"id": "11", "function": "IO", "bank": "0"},
      {"id": "12", "function": "IO", "bank": "0"}
    ],
    "properties": {"ioStandards": [
      {"name": "SB_LVCMOS", "values": {"PULLUP": ["yes", "no"]}},
      {"name": "SB_LVDS_INPUT", "bankVoltage": "2.5", "differential": "yes", "directions": ["in"]}
    ]}
  },
  "design": {
    "part": {"vendor": "Lattice", "tool": "icestorm", "family": "iCE40", "device": "HX1K",
             "package": "tq144"},
    "pins": [{"number": "1", "name": "IOL_1", "libraryPin": "1"},
             {"number": "2", "name": "IOL_2", "libraryPin": "2"},
             {"number": "10", "name": "IOT_10", "libraryPin": "10"},
             {"number": "11", "name": "IOT_11", "libraryPin": "11"},
             {"number": "12", "name": "IOT_12", "libraryPin": "12"}],
    "signals": [)" +
         signals + "]}}";
}

// The order here differs from name order (led[1] stands before led[0], btn after both), so the
// expected results show that the plan sorts by name and does not follow the file.
const char* const kSignals = R"(
      {"name": "clk_p", "ioStandard": "SB_LVDS_INPUT", "direction": "in", "pin": "1"},
      {"name": "clk_n", "ioStandard": "SB_LVDS_INPUT", "direction": "in", "pin": "2"},
      {"name": "led[1]", "ioStandard": "SB_LVCMOS", "direction": "out", "pin": "11"},
      {"name": "led[0]", "ioStandard": "SB_LVCMOS", "direction": "out", "pin": "10"},
      {"name": "btn", "ioStandard": "SB_LVCMOS", "direction": "in", "pin": "12",
       "properties": {"PULLUP": "yes", "PULLUP_RESISTOR": "10K"}},
      {"name": "spare", "ioStandard": "SB_LVCMOS", "direction": "inout"})";

// Takes the whole path from JSON text to written form. `form` must name a row of the table,
// because the result of ExportFormFind is used without a null test.
std::string Written(const char* form, const std::string& signals = kSignals) {
  // The design stays in a local until the text is written, since the plan's names and pins are
  // views into it.
  const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(Plan(signals), "t.json");
  std::string text;
  ExportFormFind(form)->write(ExportPlanGet(*design), text);
  return text;
}

// The six signals divide into four ports, one complement and one unplaced signal. clk_n leaves the
// ports because its polarity is N and its partner clk_p is itself placed.
TEST(ExportPlan, PortsArePlacedSignalsAndTheNLegOfAPairIsNoPort) {
  const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(Plan(kSignals), "t.json");
  const CExportPlan plan = ExportPlanGet(*design);
  std::vector<std::string> ports;
  // Name and pin are joined into one text, so that a single matcher checks the order and the
  // placement together.
  for (const CExportPort& port : plan.ports) ports.push_back(std::string(port.name) + "@" + std::string(port.pin));
  EXPECT_THAT(ports, ElementsAre("btn@12", "clk_p@1", "led[0]@10", "led[1]@11"));
  // An assertion and not an expectation: the lines below index the first complement, which must
  // exist.
  ASSERT_EQ(plan.complements.size(), 1u);
  EXPECT_EQ(plan.complements[0].name, "clk_n");
  EXPECT_EQ(plan.complements[0].trueLeg, "clk_p");
  EXPECT_THAT(plan.unplaced, ElementsAre("spare"));
}

TEST(ExportForms, PcfHasOneSetIoAPortWithItsPullUp) {
  // The whole text is compared, so the header, the order of the options and the place of the
  // complement's comment after all the ports are fixed as well. A change to any of them in
  // WritePcf needs a change here.
  EXPECT_EQ(Written("pcf"),
            "# Pin placement written by fpga-query export\n"
            "set_io -pullup yes -pullup_resistor 10K btn 12\n"
            "set_io clk_p 1\n"
            "set_io led[0] 10\n"
            "set_io led[1] 11\n"
            "# clk_n 2: the N leg of clk_p, whose port carries the pair\n");
  // A lone N-named leg without its P leg is a port of its own (the check judges it).
  EXPECT_THAT(Written("pcf", R"({"name": "rx_n", "direction": "in", "pin": "2"})"),
              HasSubstr("set_io rx_n 2\n"));
}

TEST(ExportForms, PcfRefusesNamesThatAreNotOneWord) {
  // Blank, tab and DEL share this reason. DEL needs its own test in the writer, since its code
  // 0x7f lies above the blank's.
  const char* const kBlank = "(it holds a blank or a control character, which separates words)";
  const struct {
    const char* name;  // as the design file writes it
    const char* reason;
  } cases[] = {{"a b", kBlank},
               {"a#b", "(it holds '#', which begins a comment)"},
               {"tab\\tx", kBlank},
               {"del\\u007f", kBlank},
               {"#\\u0001", "(it holds '#', which begins a comment)"}};
  // The doubled backslashes leave an escape for the JSON reader to decode, so the control
  // character is in the name only once the design is loaded. The last case holds both '#' and a
  // control character: the first refused byte decides the reason, hence the comment one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string signal =
        std::string(R"({"name": ")") + c.name + R"(", "direction": "in", "pin": "10"})";
    // Caught by hand because the message is examined, not only the exception's type.
    try {
      Written("pcf", signal);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining names are still tried.
      ADD_FAILURE() << "not refused";
    } catch (const CExportRefused& refused) {
      EXPECT_THAT(refused.what(), HasSubstr("cannot be written in a pcf file: its name"));
      EXPECT_THAT(refused.what(), HasSubstr(c.reason));
    }
  }
}

// led[0] and led[1] merge into one vector port with the range [1:0], while the pair appears as its
// P leg alone. The escaped name is expected with a blank after it, as white space is what ends an
// escaped identifier in Verilog.
TEST(ExportForms, VerilogDeclaresBusesAndTheDifferentialInputsPrimitive) {
  const std::string text = Written("verilog");
  EXPECT_THAT(text, HasSubstr("module top (\n"
                              "  input wire btn,\n"
                              "  input wire clk_p,\n"
                              "  output wire [1:0] led\n"
                              ");\n"));
  EXPECT_THAT(text, HasSubstr("  SB_IO #(\n    .PIN_TYPE(6'b000001),\n"
                              "    .IO_STANDARD(\"SB_LVDS_INPUT\")\n"
                              "  ) diff_io_0 (\n    .PACKAGE_PIN(clk_p),\n"));
  // Searched for in the whole text: unlike the pcf form, which mentions the N leg in a comment,
  // this one must not name it at all.
  EXPECT_THAT(text, Not(HasSubstr("clk_n")));
  // A name that is no simple identifier is escaped; a name both a signal and a bus refused.
  EXPECT_THAT(Written("verilog", R"({"name": "a.b", "direction": "out", "pin": "10"})"),
              HasSubstr("output wire \\a.b \n"));
  // "d[0]" makes a bus named d, which would declare the same port name as the single signal "d".
  EXPECT_THROW(Written("verilog", R"({"name": "d", "direction": "in", "pin": "10"},
                                     {"name": "d[0]", "direction": "in", "pin": "11"})"),
               CExportRefused);
}

}  // namespace
}  // namespace app
