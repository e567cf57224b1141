// Loading a generated design into the host stand-in, against parsing the same text into a
// nlohmann::json document (destroyed within the measured time, as the loaded design is).
// Both read the text from memory.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_generator.h"
#include "host/design_file/design_loader.h"

namespace {

void LoadIntoStandIn(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(*text, "generated.json");
    benchmark::DoNotOptimize(design.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}

void ParseDocument(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(*text);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const std::size_t count : {10000, 100000}) {
    // Kept for the whole run: the benchmarks refer to it.
    const std::string* text = new std::string(host::GenerateDesignText(count, count));
    const std::string pair = "load/" + std::to_string(count);
    benchmark::RegisterBenchmark((pair + "/subject").c_str(), LoadIntoStandIn, text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((pair + "/floor").c_str(), ParseDocument, text)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
