/*
 * Builds the text of a synthetic design file with a chosen number of pins and signals. The vendor
 * hierarchy, the part, the property values and the two name lists are fixed JSON values, while
 * Pins and Signals compute their entries from the index alone, so equal counts give equal text.
 * GenerateDesignText joins these pieces in file order and writes the long arrays itself, one
 * object to a line. The library's pins and the design's pins are written from the same records,
 * which keeps their ids in step.
 */
#include "host/design_file/design_generator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

using Json = nlohmann::ordered_json;

// ---- the part library ----

Json Hierarchy() {
  auto device = [](const char* name, std::vector<std::string> packages) {
    // The JSON library turns a braced list into an object when each element is a pair that starts
    // with a string, as here; other lists become arrays.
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
  // Names repeat across branches: AU7-35T of Aurora-7 stands under both Northfield tools, with
  // fewer packages under Northfield Lab. A device is therefore identified only by its whole path.
  return Json::array(
      {named("Northfield Logic", "tools",
             {named("Northfield Designer", "families", {aurora7, aurora5}),
              named("Northfield Lab", "families",
                    {named("Aurora-7", "devices", {device("AU7-35T", {"BGA324"})})})}),
       named("Corvale Semiconductor", "tools",
             {named("Corvale Forge", "families", {tern, kestrel})})});
}

const Json& Part() {
  // This path must exist in Hierarchy(). Under the tool Northfield Lab it would not, because that
  // branch has no AU7-150T.
  static const Json part = {{"vendor", "Northfield Logic"},
                            {"tool", "Northfield Designer"},
                            {"family", "Aurora-7"},
                            {"device", "AU7-150T"},
                            {"package", "BGA676"}};
  return part;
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
  // Starts from a copy of the common lists; a property in `own` replaces the common list of that
  // name or is added after the common ones. LVCMOS15 thus gets the six common properties followed
  // by STRENGTH.
  auto cmos = [&](Json own) {
    Json values = cmosCommon;
    for (auto& [name, list] : own.items()) values[name] = list;
    return values;
  };
  // Strengths are texts and differ in form between standards, such as "4" for LVCMOS33 and "4 mA"
  // for LVCMOS25, so they can't be treated as plain numbers.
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
  });
  // Some names also occur under the standards with other values: SLEW has only "SLOW" here, but
  // "SLOW" and "FAST" for LVCMOS33.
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
  return {{"ioStandards", standards}, {"global", global}};
}

const std::vector<std::string>& IoStandardList() {
  // Five of these fifteen names, such as LVCMOS12 and TMDS_33, have no entry in Properties(). Each
  // standard that BoardSignals uses is in both places.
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
  // Counts in base 20 without a zero digit, which is why one is added first and taken off again
  // for each letter. Row 19 gives "Y"; row 20 becomes 21, gives "A" for 20 % 20, then goes on with
  // 1 and gives another "A", so "AA".
  ++row;
  while (row > 0) {
    --row;
    name.insert(name.begin(), kLetters[row % kCount]);
    row /= kCount;
  }
  return name;
}

// `id` serves as the library pin's id and as the design pin's number. `diffName` holds the id of
// the pair's other pin, not its name.
struct CLibraryPin {
  std::string id, function, bank, diffName, vrefGroup, name, swapGroup;
};

constexpr std::size_t kBankSize = 50;  // I/O pins of a bank: single pins 0 and 49, pairs between
constexpr std::size_t kFirstBank = 12;
const char* const kConfigPins[] = {"DONE", "PROGRAM_B", "INIT_B", "CCLK",
                                   "TCK",  "TDI",       "TDO",    "TMS"};

std::vector<CLibraryPin> Pins(std::size_t count) {
  // The grid is the smallest square that holds all pins: 676 pins give 26 columns, and 677 give 27
  // with the last rows unfilled or unused. A count of zero keeps one column and yields no pins.
  std::size_t columns = 1;
  while (columns * columns < count) ++columns;
  // Full size from the start, so that references stay valid and a negative pin can still write to
  // its positive partner.
  std::vector<CLibraryPin> pins(count);
  std::size_t io = 0;  // I/O pins so far
  std::size_t lastPositive = 0;
  for (std::size_t i = 0; i < count; ++i) {
    CLibraryPin& pin = pins[i];
    // With 26 columns, pin 27 is in row 1, column 1 counted from zero, and gets the id "B2".
    pin.id = RowName(i / columns) + std::to_string(i % columns + 1);
    // Only I/O pins advance the bank. Pins 0 to 49 of `io` fall in bank 12 and the next fifty in
    // bank 13.
    const std::size_t bank = kFirstBank + io / kBankSize;
    const std::string bankText = std::to_string(bank);
    // After the eight configuration pins the layout repeats every 12 pins: slot 0 is a core supply
    // or ground, slot 6 a bank supply, and the other ten are I/O. Five rounds fill a bank, which
    // so gets five VCCO pins. The test on `i` comes first because the subtraction would wrap below
    // eight.
    const std::size_t slot =
        i < std::size(kConfigPins) ? SIZE_MAX : (i - std::size(kConfigPins)) % 12;
    if (slot == SIZE_MAX) {
      pin.function = kConfigPins[i];
      pin.bank = "0";
    } else if (slot == 0) {
      // The order of the tests matters: pin 140 is divisible by both 5 and 7 and becomes VCCINT.
      // Pin 8 is GND, pin 20 VCCINT and pin 56 VCCAUX.
      pin.function = i % 5 == 0 ? "VCCINT" : i % 7 == 0 ? "VCCAUX" : "GND";
    } else if (slot == 6) {
      pin.function = "VCCO_" + bankText;
      pin.bank = bankText;
    } else {
      const std::size_t j = io % kBankSize;
      pin.bank = bankText;
      pin.vrefGroup = "VREF_" + bankText;
      if (j == 0 || j == kBankSize - 1) {
        pin.function = "IO_" + std::to_string(j == 0 ? 0 : 25) + "_" + bankText;
        pin.name = pin.function;
      } else {
        // Positions 1 to 48 form 24 pairs, the odd position being the positive leg. Position 11 is
        // pair 6, positive, in lane (6 - 1) / 6 = 0, so in bank 12 its function is
        // "IO_L6P_T0_VREF_12" and its name "IO_L6P_12".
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
        if (positive) {
          lastPositive = i;
        } else {
          // The partner's index is remembered because it is not always i - 1: pins 19 and 21 form
          // a pair with the supply pin 20 between them. If the count ends after a positive leg,
          // its diffName stays empty and is not written.
          pin.diffName = pins[lastPositive].id;
          pins[lastPositive].diffName = pin.id;
        }
        // The first two banks carry the memory interface: its byte lanes are swap groups.
        if (bank < kFirstBank + 2)
          pin.swapGroup = "B" + bankText + "_BYTE" + std::to_string((pair - 1) / 6);
      }
      ++io;
    }
    // Functions such as GND occur many times, so the id is added to keep the names distinct, as in
    // "GND_A9".
    if (pin.name.empty()) pin.name = pin.function + "_" + pin.id;
  }
  return pins;
}

// ---- signals ----

struct CSignal {
  std::string name, hdlName, ioStandard, swapGroup, direction;
};

// The sample board's interfaces: 80 signals.
std::vector<CSignal> BoardSignals() {
  std::vector<CSignal> signals;
  auto add = [&](std::string name, const std::string& block, const char* standard,
                 const char* direction, std::string swapGroup = "") {
    // Signals() replaces the leading "top" of this path by position, so the path must keep that
    // three-letter start.
    signals.push_back(
        {name, "top/" + block + "/" + name, standard, std::move(swapGroup), direction});
  };
  auto bus = [&](const std::string& name, std::size_t width, const std::string& block,
                 const char* standard, const char* direction, const std::string& swapGroup,
                 std::size_t groupWidth) {
    // Each run of `groupWidth` bits shares a group: ddr3_dq[9] with width 8 gets "dq_byte1". With
    // an empty `swapGroup` the bits get no group and the width is not used.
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
  // The same group name and width as the address bus put these three bits into "addr0" too,
  // together with the 14 address bits.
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
    // Signals are taken in board order before sorting, so a small count cuts the board short: 10
    // gives the four clock and reset signals and six bits of ddr3_dq.
    CSignal signal = board[i % board.size()];
    const std::size_t channel = i / board.size();
    if (channel > 0) {
      const std::string prefix = "ch" + std::to_string(channel) + "_";
      signal.name = prefix + signal.name;
      // Dropping "top" leaves the rest with its slash: signal 80 turns from
      // "top/u_clocks/sys_clk_p" into "top/u_ch1/u_clocks/sys_clk_p".
      signal.hdlName = "top/u_ch" + std::to_string(channel) + signal.hdlName.substr(3);
      // The prefix keeps each channel's swap groups apart; without it, signals of different
      // channels would share one group.
      if (!signal.swapGroup.empty()) signal.swapGroup = prefix + signal.swapGroup;
    }
    signals.push_back(std::move(signal));
  }
  // In name order, as design tools write them.
  std::sort(signals.begin(), signals.end(),
            [](const CSignal& a, const CSignal& b) { return a.name < b.name; });
  return signals;
}

// ---- writing ----

std::string Quoted(const std::string& text) { return Json(text).dump(); }

// `json` dumped with two-space indents, its lines after the first indented by `indent`.
std::string Indented(const Json& json, const std::string& indent) {
  std::string text = json.dump(2);
  std::string out;
  for (const char c : text) {
    out += c;
    // A line break inside a JSON string is dumped as an escape, so each '\n' met here belongs to
    // the layout and indenting after it can't alter a value.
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
    // The index counts skipped fields too, so `required` refers to positions in the list and the
    // required fields must come first.
    if (index++ >= required && value->empty()) continue;
    // The opening brace is written with the first field that is kept, so at least one must be; a
    // `required` of one or more ensures it.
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

std::string GenerateDesignText(std::size_t pinCount, std::size_t signalCount) {
  const std::vector<CLibraryPin> pins = Pins(pinCount);
  const std::vector<CSignal> signals = Signals(signalCount);
  std::string out;
  // A rough estimate that saves regrowing the string: 676 pins and 100 signals reserve 157392
  // bytes. It sets no limit on the text.
  out.reserve(pinCount * 200 + signalCount * 140 + 8192);
  out += "{\n  \"version\": 1,\n  \"library\": {\n    \"vendors\": ";
  out += Indented(Hierarchy(), "    ");
  out += ",\n    \"pins\": [";
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CLibraryPin& p = pins[i];
    // The comma goes before every entry but the first, so none trails at the end, and a count of
    // zero still gives a valid empty array.
    out += i == 0 ? "\n      " : ",\n      ";
    AppendFields(out,
                 {{"id", &p.id},
                  {"function", &p.function},
                  {"bank", &p.bank},
                  {"diffName", &p.diffName},
                  {"vrefGroup", &p.vrefGroup}},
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
    // "number" and "libraryPin" are both the id, which ties each design pin to the library pin
    // written above.
    AppendFields(
        out,
        {{"number", &p.id}, {"name", &p.name}, {"libraryPin", &p.id}, {"swapGroup", &p.swapGroup}},
        3);
  }
  out += "\n    ],\n    \"signals\": [";
  for (std::size_t i = 0; i < signals.size(); ++i) {
    const CSignal& s = signals[i];
    out += i == 0 ? "\n      " : ",\n      ";
    // "direction" stands before "swapGroup" because the first four fields are the ones written in
    // any case. No "pin" is written, so the signals start unplaced.
    AppendFields(out,
                 {{"name", &s.name},
                  {"hdlName", &s.hdlName},
                  {"ioStandard", &s.ioStandard},
                  {"direction", &s.direction},
                  {"swapGroup", &s.swapGroup}},
                 4);
  }
  out += "\n    ],\n    \"ioStandards\": ";
  out += Json(IoStandardList()).dump();
  out += ",\n    \"types\": ";
  out += Json(TypeList()).dump();
  out += "\n  }\n}\n";
  return out;
}

}  // namespace host
