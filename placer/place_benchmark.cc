// Automatic pin assignment of 2,000 unplaced signals on a 2,500-pin part of 20 banks (three
// supplies, 50 differential pairs) against the check of the placed result; and its growth from
// 2,000 signals to 4,000 at the same density (40 banks).
#include <benchmark/benchmark.h>

#include <memory>

#include "checks/rule_manager.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "host/rdp/data_provider.h"
#include "module/fpga_access.h"
#include "placer/place.h"
#include "testing/unplaced_design.h"

namespace {

// A placed design with the module's data sources, as the check reads it.
struct CPlacedDesign {
  explicit CPlacedDesign(host::CDesignDocument document)
      : design(host::LoadDesignText(host::DesignDocumentText(document), "placed.json")),
        access(*design) {
    access.RegisterCommands(provider);
  }
  std::unique_ptr<db::CFpgaDatabase> design;
  rmi::CFpgaAccess access;
  rdp::CDataProvider provider;
};

host::CDesignDocument Design(std::size_t banks, std::size_t signals, std::size_t pairs) {
  host::CUnplacedDesignSize size;
  size.banks = banks;
  size.signals = signals;
  size.diffPairs = pairs;
  return host::UnplacedDesign(size, 1);
}

void Place(benchmark::State& state, const host::CDesignDocument* document) {
  for (auto _ : state) {
    placer::CPlaceOutcome outcome = placer::PlaceSignals(*document, {});
    if (!outcome.placed) state.SkipWithError("not placed");
    benchmark::DoNotOptimize(outcome.placements.data());
  }
}

void Check(benchmark::State& state, const CPlacedDesign* placed) {
  for (auto _ : state) {
    checks::CCheckReport report = checks::CRuleManager(*placed->design, placed->provider).Check();
    if (report.errors != 0) state.SkipWithError("the placed design has errors");
    benchmark::DoNotOptimize(report.violations.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Kept for the whole run: the benchmarks refer to them.
  const auto* design = new host::CDesignDocument(Design(20, 2000, 50));
  const auto* larger = new host::CDesignDocument(Design(40, 4000, 100));
  host::CDesignDocument placedDocument = *design;
  placer::ApplyPlacements(placer::PlaceSignals(*design, {}), {}, &placedDocument);
  const auto* placed = new CPlacedDesign(placedDocument);
  benchmark::RegisterBenchmark("place/2000/subject", Place, design)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("place/2000/floor", Check, placed)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("place_growth/subject", Place, larger)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("place_growth/floor", Place, design)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
