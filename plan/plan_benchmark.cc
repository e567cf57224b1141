// One move of a signal applied to a plan and checked again, on the 100,000-signal design of
// check/100000 against a full check of that design, and on a 2,000-signal design against a
// floor of 1 ms of CPU time, so that its ratio reads as milliseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/design_file/design_loader.h"
#include "plan/design_plan.h"
#include "session/check_run.h"
#include "testing/design_generator.h"
#include "testing/scratch_folder.h"

namespace {

// A design of `signals` placed signals on 1.3 pins a signal, one in 1,000 breaking each rule,
// written where benchmarks write, under a name of this process's own (two runs at once must not
// remove each other's files).
std::string DesignFile(std::size_t signals) {
  const std::string path = host::BenchmarkScratchFolder() + "/plan-benchmark-" +
                           std::to_string(::getpid()) + "-" + std::to_string(signals) + ".json";
  std::ofstream(path) << host::GenerateDesignText(signals * 13 / 10, signals,
                                                  host::EDesignFaults::eEveryThousand);
  return path;
}

// Moves one placed signal onto a free pin of another bank and back, one move an iteration.
void Move(benchmark::State& state, plan::CDesignPlan* plan) {
  const host::CDesignDocument& document = plan->DocumentGet();
  const std::string signal = document.signals[document.signals.size() / 2].name;
  const std::string home = plan->PinOf(signal);
  std::string away;
  for (auto pin = document.pins.rbegin(); pin != document.pins.rend() && away.empty(); ++pin) {
    if (plan->SignalsOn(pin->number).empty() && plan->BankOf(pin->number) != plan->BankOf(home)) {
      away = pin->number;
    }
  }
  bool out = true;
  for (auto _ : state) {
    plan->Apply(plan->MoveStep(signal, out ? away : home));
    out = !out;
    benchmark::DoNotOptimize(plan->ReportGet().violations.data());
  }
}

void FullCheck(benchmark::State& state, const session::CQuerySession* session) {
  for (auto _ : state) {
    checks::CCheckReport report = session::RunChecks(*session, {});
    benchmark::DoNotOptimize(report.violations.data());
  }
}

// 1 ms of this process's CPU time.
void OneMillisecond(benchmark::State& state) {
  for (auto _ : state) {
    timespec start{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    for (timespec now = start; (now.tv_sec - start.tv_sec) * 1000000000 + now.tv_nsec - start.tv_nsec < 1000000;) {
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Kept for the whole run: the benchmarks refer to them.
  const std::string large = DesignFile(100000);
  const std::string small = DesignFile(2000);
  auto* largePlan = new plan::CDesignPlan(large, {}, host::CDesignLimits());
  auto* smallPlan = new plan::CDesignPlan(small, {}, host::CDesignLimits());
  const auto* session = new session::CQuerySession(host::LoadDesignFile(large));
  std::filesystem::remove(large);
  std::filesystem::remove(small);
  benchmark::RegisterBenchmark("plan_move/100000/subject", Move, largePlan)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("plan_move/100000/floor", FullCheck, session)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("plan_move/2000/subject", Move, smallPlan)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("plan_move/2000/floor", OneMillisecond)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
