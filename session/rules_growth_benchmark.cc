// The growth of a rules file's reading into the rule manager: 2n rules against n, so that a
// ratio near 2 is linear and one near 4 quadratic (each added rule once looked through every id
// before it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "checks/rule_manager.h"
#include "checks/rules_file.h"
#include "host/design_file/design_loader.h"
#include "session/query_session.h"
#include "testing/design_generator.h"

namespace {

constexpr std::size_t kRules = 20000;

std::string RulesText(std::size_t count) {
  std::string text = "{\"rules\": [";
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "" : ",") + std::string("{\"id\": \"board.r") + std::to_string(i) +
            "\", \"signals\": \"s*\", \"attribute\": \"ioStandard\", \"notEmpty\": true}";
  }
  return text + "]}";
}

void LoadRules(benchmark::State& state, const session::CQuerySession* session, std::size_t count) {
  const std::string text = RulesText(count);
  for (auto _ : state) {
    checks::CRuleManager manager(session->DesignGet(), session->ProviderGet());
    checks::LoadRulesText(text, "rules.json", manager, session->ProviderGet());
    benchmark::DoNotOptimize(&manager);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Kept for the whole run: the benchmarks refer to it.
  const auto* session = new session::CQuerySession(
      host::LoadDesignText(host::GenerateDesignText(100, 50), "generated.json"));
  benchmark::RegisterBenchmark("rules_file_growth/subject", LoadRules, session, 2 * kRules)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("rules_file_growth/floor", LoadRules, session, kRules)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
