// The design-rule check with every built-in rule, on generated designs in which one signal in
// 1,000 breaks each rule (all signals placed, on 1.3 pins a signal so that the banks have
// room), against loading the same design; and the check's growth from 100,000 signals to
// 200,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "session/check_run.h"
#include "testing/design_generator.h"

namespace {

std::string DesignText(std::size_t signals) {
  return host::GenerateDesignText(signals * 13 / 10, signals, host::EDesignFaults::eEveryThousand);
}

void Check(benchmark::State& state, const session::CQuerySession* session) {
  for (auto _ : state) {
    checks::CCheckReport report = session::RunChecks(*session, {});
    benchmark::DoNotOptimize(report.violations.data());
  }
}

void Load(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(*text, "generated.json");
    benchmark::DoNotOptimize(design.get());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Kept for the whole run: the benchmarks refer to them.
  const auto* text = new std::string(DesignText(100000));
  const auto* session = new session::CQuerySession(host::LoadDesignText(*text, "generated.json"));
  const auto* larger =
      new session::CQuerySession(host::LoadDesignText(DesignText(200000), "generated.json"));
  benchmark::RegisterBenchmark("check/100000/subject", Check, session)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("check/100000/floor", Load, text)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("check_growth/subject", Check, larger)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("check_growth/floor", Check, session)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
