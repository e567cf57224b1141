#include "app/export/export_plan.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "host/db/signal_direction.h"

namespace app {

namespace {

bool IsDifferential(const db::CFpgaDatabase& design, const std::string& standard) {
  if (standard.empty()) return false;
  const lib::KIoStandard* library =
      design.LibManagerGet().IoStandardGet(design.PartIdGet(), standard);
  return library != nullptr && library->FactsGet().differential;
}

// Whether standards are differential, each looked up in the part library once: a design uses
// a handful of standards for all its signals, most often the one its last signal had.
class CDifferentialStandards {
 public:
  explicit CDifferentialStandards(const db::CFpgaDatabase& design) : design_(design) {}

  bool Of(const std::string& standard) {
    if (last_ == nullptr || last_->first != standard) {
      const auto [known, added] = differential_.try_emplace(standard, false);
      if (added) known->second = IsDifferential(design_, standard);
      last_ = &*known;
    }
    return last_->second;
  }

 private:
  const db::CFpgaDatabase& design_;
  std::unordered_map<std::string, bool> differential_;
  const std::pair<const std::string, bool>* last_ = nullptr;  // the standard asked last;
  // its entry stays where it is while the map grows
};

}  // namespace

CExportPlan ExportPlanGet(const db::CFpgaDatabase& design) {
  static const std::string kPullup = "PULLUP";
  static const std::string kPullupResistor = "PULLUP_RESISTOR";
  CExportPlan plan;
  const db::CSignalMap& signals = design.SignalContainerGet().SignalMapGet();
  plan.ports.reserve(signals.size());
  CDifferentialStandards differentialStandards(design);
  for (const auto& [name, signal] : signals) {
    if (signal->PinGet().empty()) {
      plan.unplaced.push_back(name);
      continue;
    }
    std::string standard = signal->IoStandardGet().get();
    const bool differential = differentialStandards.Of(standard);
    if (differential && signal->PolarityGet() == lib::ePolarityN) {
      const auto trueLeg = signals.find(signal->DiffNameGet());
      if (trueLeg != signals.end() && !trueLeg->second->PinGet().empty()) {
        plan.complements.push_back({name, signal->PinGet(), trueLeg->first});
        continue;
      }
    }
    const std::string& direction = db::s_sigdirconvsmall.TextGet(signal->DirectionGet());
    plan.ports.push_back({name, signal->PinGet(), direction, std::move(standard),
                          signal->AssignedPropertyGet(kPullup) == "yes",
                          signal->AssignedPropertyGet(kPullupResistor), differential});
  }
  return plan;
}

}  // namespace app
