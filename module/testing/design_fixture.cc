/*
 * Builds the small designs that the module is queried against, and wraps the module with a
 * provider so that its data sources can be called by name. Both designs start from the same
 * library and part, then diverge: one adds pins, signals and values per I/O standard, the other
 * just global values. The property table drives the value loops of both, so a property added there
 * gets values in each design. A caller makes a design first, then a `CModule` over it, and reads
 * the outcome from the returned `CAnswer`.
 */
#include "module/testing/design_fixture.h"

#include <utility>

#include "host/db/design_builder.h"

namespace rmi::testing {

// Written out in full, not derived from the registry's tables, so a source moved or renamed there
// no longer matches this list.
const std::vector<std::string> kSourceNames = {
    "get_vendors",
    "get_tools",
    "get_families",
    "get_devices",
    "get_packages",
    "get_pins_numbers",
    "get_pins_names",
    "get_pins_functions",
    "get_pins_types",
    "get_pins_iostandards",
    "get_pins_banks",
    "get_pins_swapgroups",
    "get_pins_diffnames",
    "get_pins_vrefgroups",
    "get_signals_names",
    "get_signals_hdl_names",
    "get_signals_types",
    "get_signals_iostandards",
    "get_signals_directions",
    "get_signals_swapgroups",
    "get_signals_strengths",
    "get_signals_interms",
    "get_signals_outterms",
    "get_signals_power_up_level",
    "get_signals_weak_pull_up_resistor",
    "get_signals_enable_bus_hold_circuitry",
    "get_signals_slow_slew_rate",
    "get_signals_slew_rate",
    "get_signals_slew",
    "get_signals_fast_input_register",
    "get_signals_fast_output_register",
    "get_signals_fast_output_enable_register",
    "get_signals_pci_clamp",
    "get_signals_open_drain",
    "get_signals_input_delay",
    "get_signals_power_up_state",
    "get_signals_delay",
    "get_signals_pull_mode",
    "get_signals_decr_id2ir",
    "get_signals_decr_id2ic",
    "get_signals_decr_id2or",
    "get_signals_incr_d2op",
    "get_signals_delay_or2op",
    "get_signals_in_delay_p2ir",
};

// Keeps the order of the last 23 entries of `kSourceNames`. The strengths are left out because
// both designs set `STRENGTH` separately, with values of another form.
const std::vector<CPropertySource> kPropertySources = {
    {"get_signals_interms", "INPUT_TERMINATION"},
    {"get_signals_outterms", "OUTPUT_TERMINATION"},
    {"get_signals_power_up_level", "POWER_UP_LEVEL"},
    {"get_signals_weak_pull_up_resistor", "WEAK_PULL_UP_RESISTOR"},
    {"get_signals_enable_bus_hold_circuitry", "ENABLE_BUS_HOLD_CIRCUITRY"},
    {"get_signals_slow_slew_rate", "SLOW_SLEW_RATE"},
    {"get_signals_slew_rate", "SLEW_RATE"},
    {"get_signals_slew", "SLEW"},
    {"get_signals_fast_input_register", "FAST_INPUT_REGISTER"},
    {"get_signals_fast_output_register", "FAST_OUTPUT_REGISTER"},
    {"get_signals_fast_output_enable_register", "FAST_OUTPUT_ENABLE_REGISTER"},
    {"get_signals_pci_clamp", "PCICLAMP"},
    {"get_signals_open_drain", "OPENDRAIN"},
    {"get_signals_input_delay", "INPUT_DELAY"},
    {"get_signals_power_up_state", "POWER_UP_STATE"},
    {"get_signals_delay", "DELAY"},
    {"get_signals_pull_mode", "PULLMODE"},
    {"get_signals_decr_id2ir", "DECREASE_INPUT_DELAY_TO_INPUT_REGISTER"},
    {"get_signals_decr_id2ic", "DECREASE_INPUT_DELAY_TO_INTERNAL_CELLS"},
    {"get_signals_decr_id2or", "DECREASE_INPUT_DELAY_TO_OUTPUT_REGISTER"},
    {"get_signals_incr_d2op", "INCREASE_DELAY_TO_OUTPUT_PIN"},
    {"get_signals_delay_or2op", "DELAY_FROM_OUTPUT_REGISTER_TO_OUTPUT_PIN"},
    {"get_signals_in_delay_p2ir", "INPUT_DELAY_FROM_PIN_TO_INPUT_REGISTER"},
};

// These texts must match those in `AddLibrary`, or they name a part the designs lack. They stop at
// the device, which has two packages.
rdp::ParameterMap PartParameters() {
  return {{"vendor_name", "Acme"},
          {"tool_name", "Studio"},
          {"family_name", "AX7"},
          {"device_name", "AX7-100"}};
}

namespace {

// Some entries go in out of text order, such as Studio before Lab and FG484 before CS324, so
// insertion order and sorted order give different lists.
void AddLibrary(db::CDesignBuilder& b) {
  b.AddVendor("Acme");
  b.AddVendor("Zen");
  b.AddTool("Acme", "Studio");
  b.AddTool("Acme", "Lab");
  b.AddTool("Zen", "Forge");
  b.AddFamily("Acme", "Studio", "AX7");
  b.AddFamily("Acme", "Studio", "AX9");
  b.AddDevice("Acme", "Studio", "AX7", "AX7-100");
  b.AddDevice("Acme", "Studio", "AX7", "AX7-050");
  b.AddPackage("Acme", "Studio", "AX7", "AX7-100", "FG484");
  b.AddPackage("Acme", "Studio", "AX7", "AX7-100", "CS324");
  b.SetPart("Acme", "Studio", "AX7", "AX7-100", "FG484");
}

}  // namespace

std::unique_ptr<db::CFpgaDatabase> RichDesign() {
  db::CDesignBuilder b;
  AddLibrary(b);
  // id, function, bank, differential partner, VREF group
  b.AddLibraryPin("L1", "IO_L1P", "B", "L2", "VR1");
  b.AddLibraryPin("L2", "IO_L1N", "a", "L1", "");
  b.AddLibraryPin("L3", "IO_L2P", "A", "", "VR1");
  b.AddLibraryPin("L4", "IO_L2P", "B", "", "");
  b.AddLibraryPin("L5", "", "", "", " ");
  b.AddLibraryPin("L6", "GND", "\xC3\xA9", "", "");
  // number, name, library pin
  b.AddPin("B1", "IO_B1", "L1");
  // In byte order A10 comes before A2, and a1 after all the upper-case numbers; a numeric or
  // case-blind order would differ.
  b.AddPin("A10", "IO_A10", "L2");
  b.AddPin("A2", "IO_A2", "L3");
  b.AddPin("a1", "IO_B1", "L4");
  b.AddPin(" ", "", "L5");
  // This name and the next agree in their first 24 characters and differ only in the trailing
  // `_x`, so comparing a fixed-length prefix can't tell them apart.
  b.AddPin("A1", "PREFIX_COMMON_TO_SIXTEEN_x", "L6");
  b.AddPin("A3", "PREFIX_COMMON_TO_SIXTEEN", "L1");
  b.SetPinSwapGroup("B1", "SG2");
  b.SetPinSwapGroup("A10", "SG1");
  b.SetPinSwapGroup("A2", "SG2");
  // An explicitly empty group, whereas a1, A1 and the blank pin have none set.
  b.SetPinSwapGroup("A3", "");
  // name, HDL name, I/O standard, swap group, direction
  b.AddSignal("zeta", "top/zeta", "LVCMOS33", "G1", "in");
  b.AddSignal("alpha", "top/alpha", "LVCMOS33", "", "out");
  b.AddSignal("Beta", "", "DIFF_HSTL_II_18_DCI_LONG_NAME", "G2", "inout");
  b.AddSignal("gamma", "top/gamma", "", "G1", "in");
  b.AddSignal("delta", "top/delta", "LVCMOS33", "", "in");
  // LVDS is listed twice though no signal uses it, and Beta's standard is not listed at all.
  b.SetIoStandardList({"LVDS", "", "LVCMOS33", "LVDS"});
  b.SetTypeList({"io", "clock", "", "io"});
  for (const CPropertySource& source : kPropertySources) {
    const std::string p = source.property;
    b.AddIoStandardPropertyValues("LVCMOS33", p, {p + "_A", ""});
    // `P_A` recurs here in another position: for SLEW the two standards hold {SLEW_A, ""} and
    // {SLEW_B, SLEW_A}, so joining them meets a duplicate.
    b.AddIoStandardPropertyValues("LVDS", p, {p + "_B", p + "_A"});
    b.AddGlobalPropertyValues(p, {p + "_GLOBAL"});
  }
  b.AddIoStandardPropertyValues("LVCMOS33", "STRENGTH", {"8mA", "fast", "", "012", "8"});
  b.AddGlobalPropertyValues("STRENGTH", {"16"});
  return b.Build();
}

std::unique_ptr<db::CFpgaDatabase> GlobalValuesDesign() {
  db::CDesignBuilder b;
  AddLibrary(b);
  for (const CPropertySource& source : kPropertySources) {
    b.AddGlobalPropertyValues(source.property, {"ON", "", "ON"});
  }
  b.AddGlobalPropertyValues("STRENGTH", {"4 mA", "x"});
  return b.Build();
}

// Registration waits for the body, where both members are constructed.
CModule::CModule(const db::CFpgaDatabase& database) : access_(database) {
  access_.RegisterCommands(provider_);
}

// `values` and `error` are taken by value, so the caller's own objects stay unchanged while the
// source works on the copies. Whatever it leaves of the earlier contents shows in the answer.
CAnswer CModule::Call(const std::string& name, const rdp::ParameterMap& parameters,
                      std::vector<std::string> values, std::string error) const {
  CAnswer answer{false, std::move(values), std::move(error)};
  answer.ok = provider_.CallDataSource(name, parameters, &answer.values, &answer.error);
  return answer;
}

}  // namespace rmi::testing
