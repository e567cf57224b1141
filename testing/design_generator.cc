/*
 * Writes the JSON text of an invented FPGA design of a chosen size: a part library, its pins, and
 * signals placed on them. GenerateDesignText builds pins and signals, gives the signals
 * properties, lets CPlacer set their pins and, when asked, lets CFaultMaker break chosen rules,
 * then appends everything to one string. That order matters: the fault tests look at the pins and
 * properties set before them. kStandardFacts serves the library entries, the placement and the
 * faults alike, so these agree on voltages and pairs. Nothing random goes in, so equal arguments
 * give equal text.
 */
#include "testing/design_generator.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "host/design_file/design_format.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

// ---- the part library ----

Json Hierarchy() {
  auto device = [](const char* name, std::vector<std::string> packages) {
    return Json{{"name", name}, {"packages", std::move(packages)}};
  };
  auto named = [](const char* name, const char* childKey, Json children) {
    return Json{{"name", name}, {childKey, std::move(children)}};
  };
  const Json aurora7 =
      named("Aurora-7", "devices",
            {device("AU7-35T", {"BGA324", "BGA484"}), device("AU7-75T", {"BGA484", "BGA676"}),
             device("AU7-150T", {"BGA676", "BGA900"})});
  const Json aurora5 =
      named("Aurora-5", "devices",
            {device("AU5-10", {"QFN88", "CSP256"}), device("AU5-25", {"CSP256", "BGA256"})});
  const Json tern =
      named("Tern", "devices",
            {device("TN-4K", {"QFN48", "CSP81"}), device("TN-8K", {"CSP121", "BGA256"})});
  const Json kestrel = named("Kestrel", "devices",
                             {device("KS-40", {"BGA381"}), device("KS-85", {"BGA381", "BGA554"})});
  return Json::array(
      {named("Northfield Logic", "tools",
             {named("Northfield Designer", "families", {aurora7, aurora5}),
              named("Northfield Lab", "families",
                    {named("Aurora-7", "devices", {device("AU7-35T", {"BGA324"})})})}),
       named("Corvale Semiconductor", "tools",
             {named("Corvale Forge", "families", {tern, kestrel})})});
}

const Json& Part() {
  static const Json part = {{"vendor", "Northfield Logic"},
                            {"tool", "Northfield Designer"},
                            {"family", "Aurora-7"},
                            {"device", "AU7-150T"},
                            {"package", "BGA676"}};
  return part;
}

// What each I/O standard of the library asks of its bank and pin.
struct CStandardFacts {
  const char* name;
  const char* bankVoltage;
  bool needsVref;
  bool differential;
  bool inputOnly;
};
// AddFacts writes these rows into the library, while VoltageOf and IsDifferential read them for
// placement and faults. A standard without a row, such as LVCMOS12, counts as single-ended with no
// voltage.
constexpr CStandardFacts kStandardFacts[] = {
    {"LVCMOS33", "3.3", false, false, false},
    {"LVCMOS25", "2.5", false, false, false},
    {"LVCMOS18", "1.8", false, false, false},
    {"LVCMOS15", "1.5", false, false, false},
    {"LVTTL", "3.3", false, false, false},
    {"SSTL15", "1.5", true, false, false},
    {"DIFF_SSTL15", "1.5", false, true, false},
    {"HSTL_I", "1.5", true, false, false},
    {"LVDS_25", "2.5", false, true, true},
    {"PCI33_3", "3.3", false, false, false},
    // Described by the library but left out of the design's list; it needs no bank voltage.
    {"HSUL_12", "", false, false, false},
};

const CStandardFacts* FactsOf(const std::string& standard) {
  for (const CStandardFacts& facts : kStandardFacts) {
    if (standard == facts.name) return &facts;
  }
  return nullptr;
}

// The standard's facts as members of its library entry.
void AddFacts(Json& entry) {
  const CStandardFacts* facts = FactsOf(entry["name"].get<std::string>());
  if (!facts) return;
  // An empty voltage writes no member at all, and the flags too are written only when set, so the
  // entry of HSUL_12 ends up with nothing but its name.
  if (*facts->bankVoltage) entry["bankVoltage"] = facts->bankVoltage;
  if (facts->needsVref) entry["needsVref"] = "yes";
  if (facts->differential) entry["differential"] = "yes";
  if (facts->inputOnly) entry["directions"] = {"in"};
}

// The values of the I/O properties, per I/O standard and global.
Json Properties() {
  const std::vector<std::string> onOff = {"ON", "OFF"};
  const Json cmosCommon = {{"SLEW", {"SLOW", "FAST"}},
                           {"SLEW_RATE", {"SLOW", "MEDIUM", "FAST"}},
                           {"SLOW_SLEW_RATE", onOff},
                           {"PULLMODE", {"UP", "DOWN", "KEEPER", "NONE"}},
                           {"ENABLE_BUS_HOLD_CIRCUITRY", onOff},
                           {"WEAK_PULL_UP_RESISTOR", onOff}};
  // Starts from the lists that the LVCMOS standards share and adds the standard's own; a list of
  // the same name in `own` would replace the common one. STRENGTH is not among the common lists
  // because its values differ: LVCMOS15 stops at 12, LVCMOS33 at 24.
  auto cmos = [&](Json own) {
    Json values = cmosCommon;
    for (auto& [name, list] : own.items()) values[name] = list;
    return values;
  };
  const Json standards = Json::array({
      {{"name", "LVCMOS33"},
       {"values", cmos({{"STRENGTH", {"4", "8", "12", "16", "24"}},
                        {"OUTPUT_TERMINATION", {"SERIES_25", "SERIES_50"}},
                        {"OPENDRAIN", onOff},
                        {"INPUT_DELAY_FROM_PIN_TO_INPUT_REGISTER", {"0", "1", "2", "3"}}})}},
      {{"name", "LVCMOS25"},
       {"values", cmos({{"STRENGTH", {"4 mA", "8 mA", "12 mA", "16 mA"}},
                        {"OUTPUT_TERMINATION", {"SERIES_25", "SERIES_50"}},
                        {"OPENDRAIN", onOff}})}},
      {{"name", "LVCMOS18"},
       {"values", cmos({{"STRENGTH", {"2", "4", "6", "8", "12", "16"}},
                        {"OUTPUT_TERMINATION", {"SERIES_25", "SERIES_50"}}})}},
      {{"name", "LVCMOS15"}, {"values", cmos({{"STRENGTH", {"4", "8", "12"}}})}},
      {{"name", "LVTTL"},
       {"values",
        {{"STRENGTH", {"4", "8", "12", "16", "24"}},
         {"SLEW", {"SLOW", "FAST"}},
         {"OPENDRAIN", onOff}}}},
      {{"name", "SSTL15"},
       {"values",
        {{"SLEW", {"FAST"}},
         {"INPUT_TERMINATION", {"OFF", "SPLIT_40", "SPLIT_50", "SPLIT_60"}},
         {"OUTPUT_TERMINATION", {"SERIES_34", "SERIES_40", "SERIES_50"}}}}},
      {{"name", "DIFF_SSTL15"},
       {"values",
        {{"SLEW", {"FAST"}},
         {"INPUT_TERMINATION", {"OFF", "SPLIT_50"}},
         {"OUTPUT_TERMINATION", {"SERIES_34", "SERIES_40"}}}}},
      {{"name", "HSTL_I"},
       {"values",
        {{"INPUT_TERMINATION", {"OFF", "SPLIT_50"}}, {"OUTPUT_TERMINATION", {"SERIES_50"}}}}},
      {{"name", "LVDS_25"},
       {"values", {{"INPUT_TERMINATION", {"OFF", "DIFF_100"}}, {"PULLMODE", {"NONE"}}}}},
      {{"name", "PCI33_3"}, {"values", {{"PCICLAMP", {"ON"}}, {"STRENGTH", {"PCI"}}}}},
      {{"name", "HSUL_12"}},
  });
  Json described = Json::array();
  for (Json entry : standards) {
    AddFacts(entry);
    described.push_back(std::move(entry));
  }
  const Json global = {
      {"POWER_UP_LEVEL", {"LOW", "HIGH"}},
      {"POWER_UP_STATE", {"LOW", "HIGH", "TRISTATE"}},
      {"WEAK_PULL_UP_RESISTOR", {"OFF"}},
      {"ENABLE_BUS_HOLD_CIRCUITRY", {"OFF"}},
      {"FAST_INPUT_REGISTER", onOff},
      {"FAST_OUTPUT_REGISTER", onOff},
      {"FAST_OUTPUT_ENABLE_REGISTER", onOff},
      {"PCICLAMP", {"OFF", "", "ON"}},
      {"INPUT_DELAY", {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {"DELAY",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
      {"DECREASE_INPUT_DELAY_TO_INPUT_REGISTER", onOff},
      {"DECREASE_INPUT_DELAY_TO_INTERNAL_CELLS", onOff},
      {"DECREASE_INPUT_DELAY_TO_OUTPUT_REGISTER", onOff},
      {"INCREASE_DELAY_TO_OUTPUT_PIN", onOff},
      {"DELAY_FROM_OUTPUT_REGISTER_TO_OUTPUT_PIN", {"0", "1"}},
      {"INPUT_DELAY_FROM_PIN_TO_INPUT_REGISTER", {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {"SLEW", {"SLOW"}}};
  return {{"ioStandards", described}, {"global", global}};
}

// This list and the library overlap without matching: LVCMOS12 is listed here but has no library
// entry, HSUL_12 has an entry but is not listed. The faults eUnknownStandard and eUnlistedStandard
// rest on these two names.
const std::vector<std::string>& IoStandardList() {
  static const std::vector<std::string> list = {
      "LVCMOS33",    "LVCMOS25",    "LVCMOS18", "LVCMOS15", "LVCMOS12",
      "LVTTL",       "SSTL15",      "SSTL135",  "HSTL_I",   "HSTL_II",
      "DIFF_SSTL15", "DIFF_HSTL_I", "LVDS_25",  "TMDS_33",  "PCI33_3"};
  return list;
}

const std::vector<std::string>& TypeList() {
  static const std::vector<std::string> list = {"CLOCK",   "DATA",  "ADDRESS",
                                                "CONTROL", "RESET", "DIFFERENTIAL"};
  return list;
}

// ---- pins ----

// Ball-grid row names skip the letters that read like digits or each other (I, O, Q, S, X, Z):
// A..Y, then AA..AY, BA.. and so on.
std::string RowName(std::size_t row) {
  static const char kLetters[] = "ABCDEFGHJKLMNPRTUVWY";
  constexpr std::size_t kCount = sizeof kLetters - 1;
  std::string name;
  // Counts in base 20 without a zero digit, hence the step up before the loop and the step down
  // inside it. Row 19 gives Y; row 20 becomes 21, yields A from 20 % 20, goes on with 1 and yields
  // A again, so "AA". A plain base-20 number would follow Y with "BA".
  ++row;
  while (row > 0) {
    --row;
    name.insert(name.begin(), kLetters[row % kCount]);
    row /= kCount;
  }
  return name;
}

struct CLibraryPin {
  // diffName holds the id of the pair's other pin, not a name. An empty string means the fact does
  // not apply; `kind` is empty for I/O pins, and CPlacer relies on that to tell them from the
  // rest.
  std::string id, function, bank, diffName, vrefGroup, name, swapGroup;
  std::string kind, polarity, vref, inputOnly;  // the facts, as the format writes them
};

constexpr std::size_t kBankSize = 50;  // I/O pins of a bank: single pins 0 and 49, pairs between
constexpr std::size_t kFirstBank = 12;
const char* const kConfigPins[] = {"DONE", "PROGRAM_B", "INIT_B", "CCLK",
                                   "TCK",  "TDI",       "TDO",    "TMS"};

std::vector<CLibraryPin> Pins(std::size_t count) {
  // The grid is the smallest square that holds all pins: 676 pins give 26 columns, so index 27
  // lies in the second row, second column, and is called B2.
  std::size_t columns = 1;
  while (columns * columns < count) ++columns;
  std::vector<CLibraryPin> pins(count);
  std::size_t io = 0;  // I/O pins so far
  std::size_t lastPositive = 0;
  for (std::size_t i = 0; i < count; ++i) {
    CLibraryPin& pin = pins[i];
    pin.id = RowName(i / columns) + std::to_string(i % columns + 1);
    // The bank follows from the I/O pins made so far, so a VCCO pin that comes after the 50th I/O
    // pin already belongs to bank 13.
    const std::size_t bank = kFirstBank + io / kBankSize;
    const std::string bankText = std::to_string(bank);
    // After the eight configuration pins the layout repeats every twelve pins: slot 0 is a VCCINT,
    // VCCAUX or GND pin, slot 6 the supply pin of a bank, and the other ten are I/O pins. SIZE_MAX
    // marks the configuration pins, a value that no remainder of 12 can take.
    const std::size_t slot =
        i < std::size(kConfigPins) ? SIZE_MAX : (i - std::size(kConfigPins)) % 12;
    if (slot == SIZE_MAX) {
      pin.function = kConfigPins[i];
      pin.bank = "0";
      pin.kind = "config";
    } else if (slot == 0) {
      pin.function = i % 5 == 0 ? "VCCINT" : i % 7 == 0 ? "VCCAUX" : "GND";
      pin.kind = pin.function == "GND" ? "ground" : "power";
    } else if (slot == 6) {
      pin.function = "VCCO_" + bankText;
      pin.bank = bankText;
      pin.kind = "power";
    } else {
      const std::size_t j = io % kBankSize;
      pin.bank = bankText;
      pin.vrefGroup = "VREF_" + bankText;
      if (j == 0 || j == kBankSize - 1) {
        pin.function = "IO_" + std::to_string(j == 0 ? 0 : 25) + "_" + bankText;
        pin.name = pin.function;
        // The first single pin of a bank is a dedicated input.
        if (j == 0) pin.inputOnly = "yes";
      } else {
        // Positions 1 to 48 of a bank form pairs 1 to 24, P first: positions 11 and 12 are pair 6,
        // and position 11 becomes "IO_L6P_T0_VREF_12" in bank 12. Six pairs share a lane, so pairs
        // 7 to 12 have T1.
        const std::size_t pair = (j - 1) / 2 + 1;
        const bool positive = (j - 1) % 2 == 0;
        const std::string base = "IO_L" + std::to_string(pair) + (positive ? "P" : "N");
        const std::string lane = "_T" + std::to_string((pair - 1) / 6);
        const std::string role = pair == 6 && positive      ? "_VREF"
                                 : pair == 12 || pair == 13 ? "_MRCC"
                                 : pair == 11 || pair == 14 ? "_SRCC"
                                                            : "";
        pin.function = base + lane + role + "_" + bankText;
        pin.name = base + "_" + bankText;
        pin.polarity = positive ? "P" : "N";
        if (role == "_VREF") pin.vref = "yes";
        // The two pins of a pair need not be neighbours: in the first bank pair 5 has its P pin at
        // index 19 and its N pin at 21, with a VCCINT pin between. The links are therefore set
        // when the N pin arrives, and a P pin whose partner lies beyond the end of the list keeps
        // an empty diffName.
        if (positive) {
          lastPositive = i;
        } else {
          pin.diffName = pins[lastPositive].id;
          pins[lastPositive].diffName = pin.id;
        }
        // The first two banks carry the memory interface: its byte lanes are swap groups.
        if (bank < kFirstBank + 2)
          pin.swapGroup = "B" + bankText + "_BYTE" + std::to_string((pair - 1) / 6);
      }
      ++io;
    }
    if (pin.name.empty()) pin.name = pin.function + "_" + pin.id;
  }
  return pins;
}

// ---- signals ----

struct CSignal {
  // `pin` is the id of the pin the signal sits on and stays empty until CPlacer finds one;
  // `properties` keeps the order in which they are written.
  std::string name, hdlName, ioStandard, swapGroup, direction;
  std::string pin;
  std::vector<std::pair<std::string, std::string>> properties;
};

// The sample board's interfaces: 80 signals.
std::vector<CSignal> BoardSignals() {
  std::vector<CSignal> signals;
  auto add = [&](std::string name, const std::string& block, const char* standard,
                 const char* direction, std::string swapGroup = "") {
    signals.push_back(
        {name, "top/" + block + "/" + name, standard, std::move(swapGroup), direction, "", {}});
  };
  // Bit i joins the group numbered i / groupWidth: with a width of 8, ddr3_dq[7] is in dq_byte0
  // and ddr3_dq[8] in dq_byte1. An empty swapGroup leaves the bits without a group, whatever the
  // width.
  auto bus = [&](const std::string& name, std::size_t width, const std::string& block,
                 const char* standard, const char* direction, const std::string& swapGroup,
                 std::size_t groupWidth) {
    for (std::size_t i = 0; i < width; ++i) {
      add(name + "[" + std::to_string(i) + "]", block, standard, direction,
          swapGroup.empty() ? "" : swapGroup + std::to_string(i / groupWidth));
    }
  };
  add("sys_clk_p", "u_clocks", "LVDS_25", "in");
  add("sys_clk_n", "u_clocks", "LVDS_25", "in");
  add("ref_clk_25m", "u_clocks", "LVCMOS33", "in");
  add("rst_n", "u_reset", "LVCMOS33", "in");
  bus("ddr3_dq", 16, "u_mem/u_phy", "SSTL15", "inout", "dq_byte", 8);
  bus("ddr3_dm", 2, "u_mem/u_phy", "SSTL15", "out", "", 1);
  bus("ddr3_dqs_p", 2, "u_mem/u_phy", "DIFF_SSTL15", "inout", "", 1);
  bus("ddr3_dqs_n", 2, "u_mem/u_phy", "DIFF_SSTL15", "inout", "", 1);
  bus("ddr3_addr", 14, "u_mem/u_phy", "SSTL15", "out", "addr", 14);
  bus("ddr3_ba", 3, "u_mem/u_phy", "SSTL15", "out", "addr", 14);
  for (const char* control :
       {"ddr3_ras_n", "ddr3_cas_n", "ddr3_we_n", "ddr3_cke", "ddr3_odt", "ddr3_cs_n"}) {
    add(control, "u_mem/u_phy", "SSTL15", "out");
  }
  add("ddr3_reset_n", "u_mem/u_phy", "LVCMOS15", "out");
  add("ddr3_ck_p", "u_mem/u_phy", "DIFF_SSTL15", "out");
  add("ddr3_ck_n", "u_mem/u_phy", "DIFF_SSTL15", "out");
  bus("lvds_rx_p", 4, "u_adc_if", "LVDS_25", "in", "lvds_lane", 4);
  bus("lvds_rx_n", 4, "u_adc_if", "LVDS_25", "in", "lvds_lane", 4);
  add("uart_tx", "u_uart", "LVCMOS33", "out");
  add("uart_rx", "u_uart", "LVCMOS33", "in");
  add("i2c_scl", "u_i2c", "LVCMOS33", "inout");
  add("i2c_sda", "u_i2c", "LVCMOS33", "inout");
  add("spi_sclk", "u_flash", "LVCMOS18", "out");
  add("spi_mosi", "u_flash", "LVCMOS18", "out");
  add("spi_miso", "u_flash", "LVCMOS18", "in");
  add("spi_cs_n", "u_flash", "LVCMOS18", "out");
  bus("led", 8, "u_panel", "LVCMOS33", "out", "", 1);
  bus("btn", 4, "u_panel", "LVCMOS25", "in", "", 1);
  return signals;
}

// `count` signals: the board's interfaces, repeated on further channels as needed.
std::vector<CSignal> Signals(std::size_t count) {
  const std::vector<CSignal> board = BoardSignals();
  std::vector<CSignal> signals;
  signals.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    CSignal signal = board[i % board.size()];
    // Signal 80 is the first of channel 1: sys_clk_p becomes ch1_sys_clk_p, and its path
    // top/u_clocks/sys_clk_p becomes top/u_ch1/u_clocks/sys_clk_p, substr(3) having cut off "top".
    // Channel 0 keeps the plain names, which the sample faults look for.
    const std::size_t channel = i / board.size();
    if (channel > 0) {
      const std::string prefix = "ch" + std::to_string(channel) + "_";
      signal.name = prefix + signal.name;
      signal.hdlName = "top/u_ch" + std::to_string(channel) + signal.hdlName.substr(3);
      if (!signal.swapGroup.empty()) signal.swapGroup = prefix + signal.swapGroup;
    }
    signals.push_back(std::move(signal));
  }
  // In name order, as design tools write them.
  std::sort(signals.begin(), signals.end(),
            [](const CSignal& a, const CSignal& b) { return a.name < b.name; });
  return signals;
}

// ---- placement ----

// The supply voltage that a signal's standard needs of its bank ("" for none).
std::string VoltageOf(const CSignal& signal) {
  const CStandardFacts* facts = FactsOf(signal.ioStandard);
  return facts ? facts->bankVoltage : "";
}

bool IsDifferential(const CSignal& signal) {
  const CStandardFacts* facts = FactsOf(signal.ioStandard);
  return facts && facts->differential;
}

// The property values a design tool would give a signal of its standard and direction.
void AssignProperties(CSignal& signal) {
  const std::string& standard = signal.ioStandard;
  const bool drives = signal.direction != "in";
  if (standard.rfind("LVCMOS", 0) == 0 || standard == "LVTTL") {
    // LVTTL has no PULLMODE list in the library, and its inputs get no such value. LVCMOS18 inputs
    // get none either, which leaves spi_miso as the board's one signal without properties; the
    // faults that change the standard's name need a signal like that.
    if (drives) {
      signal.properties = {{"SLEW", "SLOW"}, {"STRENGTH", "8"}};
    } else if (standard != "LVCMOS18" && standard != "LVTTL") {
      signal.properties = {{"PULLMODE", "UP"}};
    }
  } else if ((standard == "SSTL15" || standard == "DIFF_SSTL15") && drives) {
    signal.properties = {{"OUTPUT_TERMINATION", "SERIES_40"}};
  } else if (standard == "LVDS_25") {
    signal.properties = {{"INPUT_TERMINATION", "DIFF_100"}};
  }
}

// Places the signals bank by bank: each bank serves one supply voltage, given to the voltages
// in turn by how many signals still need room; a differential signal named ..._p... takes the
// P pin of a pair and its ..._n... partner the N pin; single-ended signals take the other I/O
// pins. VREF and input-only pins stay free. Signals that find no room stay unplaced.
class CPlacer {
 public:
  // Only references are kept, so `pins` and `signals` must outlive the placer, and Place writes
  // its result straight into `signals`.
  CPlacer(const std::vector<CLibraryPin>& pins, std::vector<CSignal>& signals)
      : pins_(pins), signals_(signals), used_(pins.size(), false) {
    for (std::size_t i = 0; i < pins.size(); ++i) {
      const CLibraryPin& pin = pins[i];
      // `kind` is set for configuration, supply and ground pins. A full bank keeps 48 of its 50
      // I/O pins, without position 0 and the VREF pin, and 23 of its 24 pairs, as pair 6 loses its
      // P pin; the N pin of that pair still serves single signals.
      if (!pin.kind.empty() || pin.bank.empty() || pin.vref == "yes" || pin.inputOnly == "yes")
        continue;
      auto [entry, added] = bankIndex_.emplace(pin.bank, banks_.size());
      if (added) banks_.push_back({});
      CBank& bank = banks_[entry->second];
      bank.pins.push_back(i);
      if (pin.polarity == "P" && !pin.diffName.empty()) bank.pairs.push_back(i);
    }
    for (std::size_t i = 0; i < pins.size(); ++i) pinIndex_.emplace(pins[i].id, i);
  }

  void Place() {
    // Banks are shared out first, since both searches look only in the banks of a signal's
    // voltage. Pairs come next, because a single-ended signal may take a leg of a free pair and
    // would otherwise break pairs up.
    AssignBanks();
    std::map<std::string, std::size_t> partnerPins;  // name of an N leg => its pin
    for (CSignal& signal : signals_) {
      // Only the first "_p" in a name is looked at and later swapped for "_n", so ddr3_dqs_p[1]
      // leads to ddr3_dqs_n[1]. The N legs have no "_p" and wait for the second loop.
      const std::size_t n = signal.name.find("_p");
      if (!IsDifferential(signal) || n == std::string::npos) continue;
      std::size_t pin = TakePair(VoltageOf(signal));
      if (pin == SIZE_MAX) continue;
      signal.pin = pins_[pin].id;
      // TakePair marks only the P pin, so the N pin is reserved here and noted under the partner's
      // name, where the second loop finds it without a search.
      const std::size_t partner = pinIndex_.at(pins_[pin].diffName);
      used_[partner] = true;
      partnerPins[std::string(signal.name).replace(n, 2, "_n")] = partner;
    }
    for (CSignal& signal : signals_) {
      if (!signal.pin.empty()) continue;
      auto partner = partnerPins.find(signal.name);
      if (IsDifferential(signal) && partner != partnerPins.end()) {
        signal.pin = pins_[partner->second].id;
        continue;
      }
      const std::size_t pin = TakeSingle(VoltageOf(signal));
      if (pin != SIZE_MAX) signal.pin = pins_[pin].id;
    }
  }

 private:
  struct CBank {
    std::vector<std::size_t> pins;   // free for signals, in order
    std::vector<std::size_t> pairs;  // P pins of pairs among them
    // Both only move forward: the pins before them have been taken or passed over, so a search
    // does not start again from the front.
    std::size_t nextPin = 0, nextPair = 0;
  };

  void AssignBanks() {
    std::map<std::string, std::size_t> demand;  // voltage => signals still without a bank
    std::vector<std::string> voltages;          // in the order signals first need them
    for (const CSignal& signal : signals_) {
      const std::string voltage = VoltageOf(signal);
      if (demand[voltage]++ == 0) voltages.push_back(voltage);
    }
    // Each bank goes to the voltage with the largest remaining demand, the first in `voltages`
    // winning a tie. With the 80 board signals and full banks, bank 12 goes to 1.5 V, whose demand
    // of 48 it covers exactly; 2.5 V and 3.3 V, with 14 each, follow in that order since btn[0]
    // comes first by name, then 1.8 V with 4.
    for (CBank& bank : banks_) {
      std::string neediest;
      std::size_t most = 0;
      for (const std::string& voltage : voltages) {
        if (demand[voltage] > most) {
          most = demand[voltage];
          neediest = voltage;
        }
      }
      if (most == 0) break;
      // The pointer stays good because banks_ is filled in the constructor and does not grow
      // afterwards.
      banksOf_[neediest].push_back(&bank);
      demand[neediest] -= std::min(most, bank.pins.size());
    }
  }

  std::size_t TakePair(const std::string& voltage) {
    // A voltage without a bank gets an empty list from operator[], and the search ends at
    // SIZE_MAX.
    for (CBank* bank : banksOf_[voltage]) {
      while (bank->nextPair < bank->pairs.size()) {
        const std::size_t pin = bank->pairs[bank->nextPair++];
        const std::size_t partner = pinIndex_.at(pins_[pin].diffName);
        if (used_[pin] || used_[partner]) continue;
        used_[pin] = true;
        return pin;
      }
    }
    return SIZE_MAX;
  }

  std::size_t TakeSingle(const std::string& voltage) {
    for (CBank* bank : banksOf_[voltage]) {
      while (bank->nextPin < bank->pins.size()) {
        const std::size_t pin = bank->pins[bank->nextPin++];
        if (used_[pin]) continue;
        used_[pin] = true;
        return pin;
      }
    }
    return SIZE_MAX;
  }

  const std::vector<CLibraryPin>& pins_;
  std::vector<CSignal>& signals_;
  std::vector<bool> used_;
  std::vector<CBank> banks_;
  std::map<std::string, std::size_t> bankIndex_;
  std::map<std::string, std::size_t> pinIndex_;
  std::map<std::string, std::vector<CBank*>> banksOf_;  // voltage => its banks
};

// ---- deliberate faults ----

// Breaks the plan on purpose, one built-in rule at a time, on signals chosen by each fault's
// own test of suitability.
class CFaultMaker {
 public:
  CFaultMaker(const std::vector<CLibraryPin>& pins, std::vector<CSignal>& signals)
      : pins_(pins), signals_(signals), taken_(signals.size(), false) {
    for (std::size_t i = 0; i < pins.size(); ++i) {
      pinIndex_.emplace(pins[i].id, i);
      if (pins[i].kind == "ground") grounds_.push_back(pins[i].id);
      if (pins[i].vref == "yes") vrefOfBank_.emplace(pins[i].bank, pins[i].id);
      if (pins[i].inputOnly == "yes") inputOnlyOfBank_.emplace(pins[i].bank, pins[i].id);
    }
    for (const CSignal& signal : signals) {
      // Records by index which signal is on which pin. An unplaced signal has no entry, so the
      // empty string is not a key, and looking up the empty diffName of a single pin finds
      // nothing.
      if (!signal.pin.empty()) occupant_[signal.pin] = &signal - signals.data();
    }
  }

  // Breaks each rule once with the first suitable signal from `first` on, below `end`.
  void BreakEachRule(std::size_t first, std::size_t end) {
    // The faults are tried in the order of EFault, and each takes the first signal that suits it
    // and is not taken. A fault for which no signal in the range suits is passed over silently.
    for (std::size_t fault = 0; fault < kFaultCount; ++fault) {
      for (std::size_t i = first; i < end; ++i) {
        if (!taken_[i] && Break(fault, i)) {
          taken_[i] = true;
          break;
        }
      }
    }
  }

  // Breaks the rule of `fault` with the signal named `name`; it must suit.
  void BreakNamed(std::size_t fault, const std::string& name) {
    // taken_ is not asked here, so the caller has to name signals whose faults do not disturb one
    // another. An unknown name, or a signal that does not suit, changes nothing.
    for (std::size_t i = 0; i < signals_.size(); ++i) {
      if (signals_[i].name == name && Break(fault, i)) taken_[i] = true;
    }
  }

  // kFaultCount must stay last, as BreakEachRule counts up to it. The order of the others decides
  // which fault has first choice of the signals.
  enum EFault : std::size_t {
    eVoltage,
    eVrefPin,
    eDiffPartner,
    eDiffWrongPin,
    eInputOnlyPin,
    eDirectionStandard,
    eNoStandard,
    eUnknownStandard,
    eUnlistedStandard,
    eReservedPin,
    eSharedPin,
    eUnknownPin,
    eUnplaced,
    ePartValue,
    eStandardValue,
    eUnknownProperty,
    kFaultCount
  };

 private:
  const CLibraryPin* PinOf(const CSignal& signal) const {
    auto it = pinIndex_.find(signal.pin);
    return it == pinIndex_.end() ? nullptr : &pins_[it->second];
  }

  // The index of the signal on the partner of `pin`, or SIZE_MAX.
  std::size_t PartnerOccupant(const CLibraryPin& pin) const {
    auto it = occupant_.find(pin.diffName);
    return it == occupant_.end() ? SIZE_MAX : it->second;
  }

  // Keeps occupant_ in step with the signals' pins. Moving onto a pin that has an occupant
  // overwrites that entry, which eSharedPin has to put right; an empty `pin` unplaces the signal
  // and records nothing.
  void Move(std::size_t i, const std::string& pin) {
    occupant_.erase(signals_[i].pin);
    signals_[i].pin = pin;
    if (!pin.empty()) occupant_[pin] = i;
  }

  static bool HasProperty(const CSignal& signal, const char* property) {
    for (const auto& entry : signal.properties) {
      if (entry.first == property) return true;
    }
    return false;
  }

  static void SetProperty(CSignal& signal, const char* property, const char* value) {
    for (auto& entry : signal.properties) {
      if (entry.first == property) entry.second = value;
    }
  }

  // Returns false, with nothing changed, when the signal does not suit the fault, so that
  // BreakEachRule can go on to the next signal.
  bool Break(std::size_t fault, std::size_t i) {
    CSignal& signal = signals_[i];
    const CLibraryPin* pin = PinOf(signal);
    if (!pin) return false;  // only placed signals are broken
    const bool singleEnded = !IsDifferential(signal);
    switch (fault) {
      case eVoltage:  // a standard of another voltage in the bank
        if (!singleEnded || signal.ioStandard.rfind("LVCMOS", 0) != 0) return false;
        // The bank was chosen for the old standard's voltage, so the new one must differ: 3.3 V
        // turns into LVCMOS18, the rest into LVCMOS33. Both offer SLEW SLOW, STRENGTH 8 and
        // PULLMODE UP, so the signal's properties remain valid.
        signal.ioStandard = VoltageOf(signal) == "3.3" ? "LVCMOS18" : "LVCMOS33";
        return true;
      case eVrefPin: {  // moved onto the VREF pin of its bank, which needs it
        auto vref = vrefOfBank_.find(pin->bank);
        if (signal.ioStandard != "SSTL15" || vref == vrefOfBank_.end() ||
            occupant_.count(vref->second) != 0) {
          return false;
        }
        Move(i, vref->second);
        return true;
      }
      case eDiffPartner:     // made differential on a P pin whose N pin carries another signal
      case eDiffWrongPin: {  // ... or on an N pin whose P pin does
        const std::size_t other = PartnerOccupant(*pin);
        // The new standard keeps the old one's voltage, SSTL15 becoming DIFF_SSTL15 at 1.5 V and
        // LVCMOS25 becoming LVDS_25 at 2.5 V, so no voltage clash is added. LVDS_25 allows inputs
        // only, hence the test of the direction.
        const bool memory = signal.ioStandard == "SSTL15";
        const bool lvds = signal.ioStandard == "LVCMOS25" && signal.direction == "in";
        if (!(memory || lvds) || other == SIZE_MAX || taken_[other] ||
            IsDifferential(signals_[other]) ||
            pin->polarity != (fault == eDiffPartner ? "P" : "N")) {
          return false;
        }
        signal.ioStandard = memory ? "DIFF_SSTL15" : "LVDS_25";
        // The old PULLMODE value UP is not among those LVDS_25 offers, so it has to go; a memory
        // signal's SERIES_40 is offered by DIFF_SSTL15 too and can stay.
        if (lvds) signal.properties.clear();
        taken_[other] = true;  // the fault needs it where it is
        return true;
      }
      case eInputOnlyPin: {  // an output moved onto the input-only pin of its bank
        auto inputOnly = inputOnlyOfBank_.find(pin->bank);
        if (signal.direction == "in" || !singleEnded || inputOnly == inputOnlyOfBank_.end() ||
            occupant_.count(inputOnly->second) != 0) {
          return false;
        }
        Move(i, inputOnly->second);
        return true;
      }
      case eDirectionStandard:  // an input-only standard driving
        if (signal.ioStandard != "LVDS_25") return false;
        signal.direction = "out";
        return true;
      case eNoStandard:
      case eUnknownStandard:
      case eUnlistedStandard:
        // Only signals without properties qualify, so no value of the old standard is left behind.
        // Each full channel has one, its spi_miso, so a range needs three of them to show all
        // three faults.
        if (!singleEnded || !signal.properties.empty()) return false;
        signal.ioStandard = fault == eNoStandard        ? ""
                            : fault == eUnknownStandard ? "LVCMOS12"
                                                        : "HSUL_12";
        return true;
      case eReservedPin:  // moved onto a ground pin, a different one each time
        if (!singleEnded || grounds_.empty()) return false;
        // The counter goes on from call to call, so a ground pin is used a second time only after
        // all the others have had their turn.
        Move(i, grounds_[nextGround_++ % grounds_.size()]);
        return true;
      case eSharedPin: {  // moved onto the pin of the signal before it
        // The signal before must be placed, single-ended and of the same voltage, so that sharing
        // its pin brings no voltage clash or broken pair along.
        if (!singleEnded || i == 0 || taken_[i - 1] || signals_[i - 1].pin.empty() ||
            IsDifferential(signals_[i - 1]) || VoltageOf(signals_[i - 1]) != VoltageOf(signal)) {
          return false;
        }
        Move(i, signals_[i - 1].pin);
        // Move has just entered i as the occupant; this gives the pin back to the signal that was
        // there first.
        occupant_[signals_[i - 1].pin] = i - 1;
        taken_[i - 1] = true;  // the fault needs it where it is
        return true;
      }
      case eUnknownPin:  // a slip of the keyboard: a digit too many
        // A1 would become A10, a real pin in a grid of ten or more columns, so such a signal is
        // refused; K7 becomes K70, which 26 columns do not have.
        if (!singleEnded || pinIndex_.count(signal.pin + "0") != 0) return false;
        Move(i, signal.pin + "0");
        return true;
      case eUnplaced:
        if (!singleEnded) return false;
        Move(i, "");
        return true;
      case ePartValue:
        if (!HasProperty(signal, "STRENGTH")) return false;
        // None of the library's STRENGTH lists contains 20.
        SetProperty(signal, "STRENGTH", "20");
        return true;
      case eStandardValue:  // a strength the part offers, but not for this standard
        // 24 is offered for LVCMOS33 and LVTTL, so these two would not be at fault.
        if (!HasProperty(signal, "STRENGTH") || signal.ioStandard == "LVCMOS33" ||
            signal.ioStandard == "LVTTL") {
          return false;
        }
        SetProperty(signal, "STRENGTH", "24");
        return true;
      case eUnknownProperty:  // a misspelt property name
        if (!HasProperty(signal, "SLEW")) return false;
        signal.properties.emplace_back("SLEW_RAET", "FAST");
        return true;
      default:
        return false;
    }
  }

  const std::vector<CLibraryPin>& pins_;
  std::vector<CSignal>& signals_;
  // Signals already broken, or needed where they are by another signal's fault; BreakEachRule
  // chooses neither.
  std::vector<bool> taken_;
  std::map<std::string, std::size_t> pinIndex_;
  std::map<std::string, std::size_t> occupant_;  // pin => signal
  std::map<std::string, std::string> vrefOfBank_, inputOnlyOfBank_;
  std::vector<std::string> grounds_;
  std::size_t nextGround_ = 0;
};

// ---- writing ----

std::string Quoted(const std::string& text) { return Json(text).dump(); }

// `json` dumped with two-space indents, its lines after the first indented by `indent`.
std::string Indented(const Json& json, const std::string& indent) {
  std::string text = json.dump(2);
  std::string out;
  for (const char c : text) {
    out += c;
    // dump escapes line breaks inside strings, so each one found here ends a line of the layout
    // and no text is altered.
    if (c == '\n') out += indent;
  }
  return out;
}

// Appends `"key": "value"` for each non-empty value, the first `required` ones always.
void AppendFields(std::string& out,
                  std::initializer_list<std::pair<const char*, const std::string*>> fields,
                  std::size_t required) {
  std::size_t index = 0;
  bool first = true;
  for (const auto& [key, value] : fields) {
    // The opening brace comes with the first field written, so at least one must be, which
    // `required` ensures when it is 1 or more.
    if (index++ >= required && value->empty()) continue;
    out += first ? "{" : ", ";
    first = false;
    out += '"';
    out += key;
    out += "\": ";
    out += Quoted(*value);
  }
  out += '}';
}

}  // namespace

std::string GenerateDesignText(std::size_t pinCount, std::size_t signalCount,
                               EDesignFaults faults) {
  const std::vector<CLibraryPin> pins = Pins(pinCount);
  std::vector<CSignal> signals = Signals(signalCount);
  for (CSignal& signal : signals) AssignProperties(signal);
  CPlacer(pins, signals).Place();
  if (faults == EDesignFaults::eEveryThousand) {
    CFaultMaker maker(pins, signals);
    // One maker serves all ranges, so its record of taken signals and used ground pins carries
    // over. 2500 signals give the ranges 0 to 999, 1000 to 1999 and 2000 to 2499, each with up to
    // 16 faults.
    for (std::size_t first = 0; first < signals.size(); first += 1000) {
      maker.BreakEachRule(first, std::min(signals.size(), first + 1000));
    }
  } else if (faults == EDesignFaults::eSample) {
    CFaultMaker maker(pins, signals);
    // The names suit their faults when the whole board is present and placed: led[6] moves onto
    // the pin of led[5], which no other fault here touches, btn[3] turns from LVCMOS25 into
    // LVCMOS33, and spi_mosi is LVCMOS18, for which 24 is not offered.
    maker.BreakNamed(CFaultMaker::eUnknownPin, "led[7]");
    maker.BreakNamed(CFaultMaker::eSharedPin, "led[6]");
    maker.BreakNamed(CFaultMaker::eUnplaced, "i2c_sda");
    maker.BreakNamed(CFaultMaker::eVoltage, "btn[3]");
    maker.BreakNamed(CFaultMaker::eVrefPin, "ddr3_odt");
    maker.BreakNamed(CFaultMaker::ePartValue, "uart_tx");
    maker.BreakNamed(CFaultMaker::eStandardValue, "spi_mosi");
    maker.BreakNamed(CFaultMaker::eUnknownProperty, "led[0]");
  }
  std::string out;
  out.reserve(pinCount * 220 + signalCount * 200 + 8192);
  out += "{\n  \"version\": " + std::to_string(kDesignFormatVersion) +
         ",\n  \"library\": {\n    \"vendors\": ";
  out += Indented(Hierarchy(), "    ");
  out += ",\n    \"pins\": [";
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CLibraryPin& p = pins[i];
    out += i == 0 ? "\n      " : ",\n      ";
    // Only id and function are written for all pins; empty facts are left out, so a ground pin
    // shows just its id, its function and its kind.
    AppendFields(out,
                 {{"id", &p.id},
                  {"function", &p.function},
                  {"bank", &p.bank},
                  {"diffName", &p.diffName},
                  {"vrefGroup", &p.vrefGroup},
                  {"kind", &p.kind},
                  {"polarity", &p.polarity},
                  {"vref", &p.vref},
                  {"inputOnly", &p.inputOnly}},
                 2);
  }
  out += "\n    ],\n    \"properties\": ";
  out += Indented(Properties(), "    ");
  out += "\n  },\n  \"design\": {\n    \"part\": ";
  out += Part().dump();
  out += ",\n    \"pins\": [";
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CLibraryPin& p = pins[i];
    out += i == 0 ? "\n      " : ",\n      ";
    AppendFields(
        out,
        {{"number", &p.id}, {"name", &p.name}, {"libraryPin", &p.id}, {"swapGroup", &p.swapGroup}},
        3);
  }
  out += "\n    ],\n    \"signals\": [";
  for (std::size_t i = 0; i < signals.size(); ++i) {
    const CSignal& s = signals[i];
    out += i == 0 ? "\n      " : ",\n      ";
    // The first four are written even when empty, so a signal robbed of its standard shows an
    // empty ioStandard, while an unplaced one has no pin member at all.
    AppendFields(out,
                 {{"name", &s.name},
                  {"hdlName", &s.hdlName},
                  {"ioStandard", &s.ioStandard},
                  {"direction", &s.direction},
                  {"swapGroup", &s.swapGroup},
                  {"pin", &s.pin}},
                 4);
    // Reopens the object that AppendFields has just closed, so that the properties become its last
    // member; the two braces at the end close the properties and then the signal.
    if (!s.properties.empty()) {
      out.pop_back();  // the closing brace
      out += ", \"properties\": {";
      for (std::size_t j = 0; j < s.properties.size(); ++j) {
        out += (j == 0 ? "" : ", ") + Quoted(s.properties[j].first) + ": " +
               Quoted(s.properties[j].second);
      }
      out += "}}";
    }
  }
  out += "\n    ],\n    \"ioStandards\": ";
  out += Json(IoStandardList()).dump();
  out += ",\n    \"types\": ";
  out += Json(TypeList()).dump();
  out += "\n  }\n}\n";
  return out;
}

}  // namespace host
