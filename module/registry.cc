// The registry: the 44 data-source names in their fixed order and the handler of each.
#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>
#include <string>

#include "module/fpga_access_impl.h"
#include "module/text_constants.h"

namespace rmi {
namespace {

using Impl = CFpgaAccess::Impl;
using Handler = bool (Impl::*)(const Impl::Parameters&, Impl::Values*, std::string*) const;

struct CHandlerRow {
  const char* name;
  Handler handler;
};

struct CPropertyRow {
  const char* name;
  const std::string* property;
};

const CHandlerRow kHandlerRows[] = {
    {"get_vendors", &Impl::GetVendors},
    {"get_tools", &Impl::GetTools},
    {"get_families", &Impl::GetFamilies},
    {"get_devices", &Impl::GetDevices},
    {"get_packages", &Impl::GetPackages},
    {"get_pins_numbers", &Impl::GetPinsNumbers},
    {"get_pins_names", &Impl::GetPinsNames},
    {"get_pins_functions", &Impl::GetPinsFunctions},
    {"get_pins_types", &Impl::GetPinsTypes},
    {"get_pins_iostandards", &Impl::GetPinsIoStandards},
    {"get_pins_banks", &Impl::GetPinsBanks},
    {"get_pins_swapgroups", &Impl::GetPinsSwapGroups},
    {"get_pins_diffnames", &Impl::GetPinsDiffNames},
    {"get_pins_vrefgroups", &Impl::GetPinsVrefGroups},
    {"get_signals_names", &Impl::GetSignalsNames},
    {"get_signals_hdl_names", &Impl::GetSignalsHdlNames},
    {"get_signals_types", &Impl::GetSignalsTypes},
    {"get_signals_iostandards", &Impl::GetSignalsIoStandards},
    {"get_signals_directions", &Impl::GetSignalsDirections},
    {"get_signals_swapgroups", &Impl::GetSignalsSwapGroups},
    {"get_signals_strengths", &Impl::GetSignalsStrengths},
};

// Registered after the rows above, each bound to `GetSignalsPropertyValues`.
const CPropertyRow kPropertyRows[] = {
    {"get_signals_interms", &kInputTermination},
    {"get_signals_outterms", &kOutputTermination},
    {"get_signals_power_up_level", &kPowerUpLevel},
    {"get_signals_weak_pull_up_resistor", &kWeakPullUpResistor},
    {"get_signals_enable_bus_hold_circuitry", &kEnableBusHoldCircuitry},
    {"get_signals_slow_slew_rate", &kSlowSlewRate},
    {"get_signals_slew_rate", &kSlewRate},
    {"get_signals_slew", &kSlew},
    {"get_signals_fast_input_register", &kFastInputRegister},
    {"get_signals_fast_output_register", &kFastOutputRegister},
    {"get_signals_fast_output_enable_register", &kFastOutputEnableRegister},
    {"get_signals_pci_clamp", &kPciClamp},
    {"get_signals_open_drain", &kOpenDrain},
    {"get_signals_input_delay", &kInputDelay},
    {"get_signals_power_up_state", &kPowerUpState},
    {"get_signals_delay", &kDelay},
    {"get_signals_pull_mode", &kPullMode},
    {"get_signals_decr_id2ir", &kDecreaseInputDelayToInputRegister},
    {"get_signals_decr_id2ic", &kDecreaseInputDelayToInternalCells},
    {"get_signals_decr_id2or", &kDecreaseInputDelayToOutputRegister},
    {"get_signals_incr_d2op", &kIncreaseDelayToOutputPin},
    {"get_signals_delay_or2op", &kDelayFromOutputRegisterToOutputPin},
    {"get_signals_in_delay_p2ir", &kInputDelayFromPinToInputRegister},
};

}  // namespace

void CFpgaAccess::Impl::RegisterCommands(rdp::CDataProvider& provider) const {
  using boost::placeholders::_1;
  using boost::placeholders::_2;
  using boost::placeholders::_3;
  for (const CHandlerRow& row : kHandlerRows) {
    provider.RegisterDataSource(std::string(row.name), boost::bind(row.handler, this, _1, _2, _3));
  }
  for (const CPropertyRow& row : kPropertyRows) {
    provider.RegisterDataSource(
        std::string(row.name),
        boost::bind(&Impl::GetSignalsPropertyValues, this, _1, _2, _3, boost::cref(*row.property)));
  }
}

}  // namespace rmi
