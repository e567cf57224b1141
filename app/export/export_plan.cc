#include "app/export/export_plan.h"

#include "host/db/signal_direction.h"

namespace app {

namespace {

bool IsDifferential(const db::CFpgaDatabase& design, const std::string& standard) {
  if (standard.empty()) return false;
  const lib::KIoStandard* library =
      design.LibManagerGet().IoStandardGet(design.PartIdGet(), standard);
  return library != nullptr && library->FactsGet().differential;
}

}  // namespace

CExportPlan ExportPlanGet(const db::CFpgaDatabase& design) {
  CExportPlan plan;
  const db::CSignalMap& signals = design.SignalContainerGet().SignalMapGet();
  for (const auto& [name, signal] : signals) {
    if (signal->PinGet().empty()) {
      plan.unplaced.push_back(name);
      continue;
    }
    const std::string standard = signal->IoStandardGet().get();
    const bool differential = IsDifferential(design, standard);
    if (differential && signal->PolarityGet() == lib::ePolarityN) {
      const auto trueLeg = signals.find(signal->DiffNameGet());
      if (trueLeg != signals.end() && !trueLeg->second->PinGet().empty()) {
        plan.complements.push_back({name, signal->PinGet(), trueLeg->first});
        continue;
      }
    }
    const std::string& direction = db::s_sigdirconvsmall.TextGet(signal->DirectionGet());
    plan.ports.push_back({name, signal->PinGet(), direction, standard,
                          signal->AssignedPropertyGet("PULLUP") == "yes",
                          signal->AssignedPropertyGet("PULLUP_RESISTOR"), differential});
  }
  return plan;
}

}  // namespace app
