// The pin queries: distinct attributes of the design's FPGA pins, and the database's lists.
#include <boost/bind/bind.hpp>

#include "module/fpga_access_impl.h"
#include "queries/pins/collect_distinct.h"

namespace rmi {
namespace {

using boost::placeholders::_1;

// Appends the distinct non-empty values of one library pin text over the FPGA pin walk.
void CollectLibraryPinText(const db::CFpgaDatabase& database,
                           const std::string& (lib::KPin::*text)() const,
                           std::vector<std::string>* values) {
  const db::CFPGAPinContainer& pins = database.PinContainerGet();
  // The inner bind runs first: it calls GetLibPin on each walked element, and the outer bind calls
  // `text` on the library pin that gives. The walk is the FPGA pin one because GetLibPin is a
  // member of db::CFPGAPin.
  queries::CollectDistinct(pins.FPGAPinBegin(), pins.FPGAPinEnd(), values,
                  boost::bind(text, boost::bind(&db::CFPGAPin::GetLibPin, _1)));
}

// Appends the distinct non-empty values of one of the pin's own texts over the pin walk.
void CollectPinText(const db::CFpgaDatabase& database, const std::string& (db::CPin::*text)() const,
                    std::vector<std::string>* values) {
  const db::CFPGAPinContainer& pins = database.PinContainerGet();
  // One bind is enough here, since `text` is a getter of the walked pin itself.
  queries::CollectDistinct(pins.PinBegin(), pins.PinEnd(), values, boost::bind(text, _1));
}

}  // namespace

// The parameters and the error text stay unnamed: the query reads no key and reports no failure.
// Texts already in `values` keep their place before the appended ones.
bool CFpgaAccess::Impl::GetPinsNumbers(const Parameters&, Values* values, std::string*) const {
  CollectPinText(*database_, &db::CPin::PinNumberGet, values);
  return true;
}

bool CFpgaAccess::Impl::GetPinsNames(const Parameters&, Values* values, std::string*) const {
  CollectPinText(*database_, &db::CPin::PinNameGet, values);
  return true;
}

bool CFpgaAccess::Impl::GetPinsFunctions(const Parameters&, Values* values, std::string*) const {
  CollectLibraryPinText(*database_, &lib::KPin::FunctionGet, values);
  return true;
}

// Assigns instead of appending, so whatever `values` held before is lost, and the database's own
// order is kept.
bool CFpgaAccess::Impl::GetPinsTypes(const Parameters&, Values* values, std::string*) const {
  *values = database_->TypeListSourceGet().TypeListGet();
  return true;
}

bool CFpgaAccess::Impl::GetPinsIoStandards(const Parameters&, Values* values, std::string*) const {
  *values = database_->IoStandardListGet();
  return true;
}

bool CFpgaAccess::Impl::GetPinsBanks(const Parameters&, Values* values, std::string*) const {
  CollectLibraryPinText(*database_, &lib::KPin::BankGet, values);
  return true;
}

bool CFpgaAccess::Impl::GetPinsSwapGroups(const Parameters&, Values* values, std::string*) const {
  const db::CFPGAPinContainer& pins = database_->PinContainerGet();
  // The group is not read from the pin: PinSwapGroupGet is called on this object, and the inner
  // bind supplies its argument, the pin's number. A pin numbered "A1" adds the group found for
  // "A1", and pins sharing a group add it once.
  const db::CSwapGroups* swapGroups = database_;
  queries::CollectDistinct(pins.PinBegin(), pins.PinEnd(), values,
                  boost::bind(&db::CSwapGroups::PinSwapGroupGet, swapGroups,
                              boost::bind(&db::CPin::PinNumberGet, _1)));
  return true;
}

bool CFpgaAccess::Impl::GetPinsDiffNames(const Parameters&, Values* values, std::string*) const {
  CollectLibraryPinText(*database_, &lib::KPin::DiffNameGet, values);
  return true;
}

bool CFpgaAccess::Impl::GetPinsVrefGroups(const Parameters&, Values* values, std::string*) const {
  CollectLibraryPinText(*database_, &lib::KPin::VrefgroupGet, values);
  return true;
}

}  // namespace rmi
