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
  // Const, because `RegisterCommands` binds each handler to a const `this`.
  Handler handler;
};

// `GetSignalsPropertyValues` takes the property as a fourth argument, which the three-parameter
// `Handler` type can't express, so these sources need a table of their own.
struct CPropertyRow {
  const char* name;
  // Points at the constant itself, which must live as long as the handlers do: the binding below
  // keeps a reference to it, not a copy.
  const std::string* property;
  bool strengths;  // answered by `GetSignalsStrengths`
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
};

// Registered after the rows above, in the order of property_sources.inc: the drive strengths
// by their own handler, every other property bound to `GetSignalsPropertyValues`.
const CPropertyRow kPropertyRows[] = {
#define FQ_STRENGTH_SOURCE(constant, source, property) {source, &constant, true},
#define FQ_PROPERTY_SOURCE(constant, source, property) {source, &constant, false},
#include "module/property_sources.inc"
};

}  // namespace

// Each binding stores the raw `this`, so this object must outlive the provider's use of the
// handlers. Both loops follow table order, so moving a row changes the order of registration.
void CFpgaAccess::Impl::RegisterCommands(rdp::CDataProvider& provider) const {
  using boost::placeholders::_1;
  using boost::placeholders::_2;
  using boost::placeholders::_3;
  for (const CHandlerRow& row : kHandlerRows) {
    provider.RegisterDataSource(std::string(row.name), boost::bind(row.handler, this, _1, _2, _3));
  }
  for (const CPropertyRow& row : kPropertyRows) {
    // Strength rows carry a property too, but it is not passed on: their handler gets just the
    // three call arguments.
    if (row.strengths) {
      provider.RegisterDataSource(std::string(row.name),
                                  boost::bind(&Impl::GetSignalsStrengths, this, _1, _2, _3));
    } else {
      // `boost::bind` would copy a plain argument; `boost::cref` makes it hold a reference. A call
      // with (parameters, values, error) becomes `GetSignalsPropertyValues(parameters, values,
      // error, *row.property)`.
      provider.RegisterDataSource(std::string(row.name),
                                  boost::bind(&Impl::GetSignalsPropertyValues, this, _1, _2, _3,
                                              boost::cref(*row.property)));
    }
  }
}

}  // namespace rmi
