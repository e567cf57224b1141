// The signal attribute queries: distinct attributes of the design's signals, the type list and
// the direction texts.
#include <boost/bind/bind.hpp>

#include "host/db/signal_direction.h"
#include "module/fpga_access_impl.h"
#include "queries/pins/collect_distinct.h"

namespace rmi {
namespace {

using boost::placeholders::_1;

// The value text of a property, copied while the property lives: `IoStandardGet` gives the
// property by value, so a reference into it would outlive it.
std::string PropertyText(const db::CProperty& property) { return property.get(); }

// Appends the distinct non-empty results of `getter`, applied to each signal, over the walk
// of the signal map. `getter` is a member text getter of db::CSignal or a function object
// that takes the signal's pointer.
template <class Getter>
void CollectSignalText(const db::CFpgaDatabase& database, std::vector<std::string>* values,
                       Getter getter) {
  const db::CSignalMap& signals = database.SignalContainerGet().SignalMapGet();
  queries::CollectDistinct(signals.begin(), signals.end(), values,
                  boost::bind(getter, boost::bind(&db::CSignalMap::value_type::second, _1)));
}

}  // namespace

bool CFpgaAccess::Impl::GetSignalsNames(const Parameters&, Values* values, std::string*) const {
  // The map is keyed by the names, so its keys are already distinct and in ascending byte
  // order: they are read in place, without a visit to any signal or a sort.
  const db::CSignalMap& signals = database_->SignalContainerGet().SignalMapGet();
  const std::size_t before = values->size();
  try {
    values->reserve(before + signals.size());
    for (const auto& entry : signals) {
      if (!entry.first.empty()) values->push_back(entry.first);
    }
  } catch (...) {
    values->resize(before);  // nothing appended unless the whole walk is
    throw;
  }
  return true;
}

bool CFpgaAccess::Impl::GetSignalsHdlNames(const Parameters&, Values* values, std::string*) const {
  CollectSignalText(*database_, values, &db::CSignal::HdlNameGet);
  return true;
}

bool CFpgaAccess::Impl::GetSignalsTypes(const Parameters&, Values* values, std::string*) const {
  *values = database_->TypeListSourceGet().TypeListGet();
  return true;
}

bool CFpgaAccess::Impl::GetSignalsIoStandards(const Parameters&, Values* values,
                                              std::string*) const {
  CollectSignalText(*database_, values,
                    boost::bind(&PropertyText, boost::bind(&db::CSignal::IoStandardGet, _1)));
  return true;
}

bool CFpgaAccess::Impl::GetSignalsDirections(const Parameters&, Values* values,
                                             std::string*) const {
  const std::vector<std::string>& texts = db::s_sigdirconvsmall.TextListGet();
  values->insert(values->end(), texts.begin(), texts.end());
  return true;
}

bool CFpgaAccess::Impl::GetSignalsSwapGroups(const Parameters&, Values* values,
                                             std::string*) const {
  CollectSignalText(*database_, values, &db::CSignal::SwapGroupGet);
  return true;
}

}  // namespace rmi
