// Loading a generated design file into the host stand-in through the loader's stream path,
// against parsing the same file into a nlohmann::json document (destroyed within the measured
// time, as the loaded design is). Both read the file from disk (from the page cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "testing/design_generator.h"

namespace {

void LoadIntoStandIn(benchmark::State& state, const std::string* path) {
  for (auto _ : state) {
    std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignFile(*path);
    benchmark::DoNotOptimize(design.get());
  }
}

void ParseDocument(benchmark::State& state, const std::string* path) {
  for (auto _ : state) {
    std::ifstream in(*path, std::ios::binary);
    nlohmann::json document = nlohmann::json::parse(in);
    benchmark::DoNotOptimize(document);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> paths;
  for (const std::size_t count : {10000, 100000}) {
    // Kept for the whole run: the benchmarks refer to it; removed at the end.
    const std::string* path =
        new std::string("/tmp/design_load_benchmark_" + std::to_string(::getpid()) + "_" +
                        std::to_string(count) + ".json");
    std::ofstream(*path, std::ios::binary) << host::GenerateDesignText(count, count);
    paths.push_back(*path);
    const std::string pair = "load/" + std::to_string(count);
    benchmark::RegisterBenchmark((pair + "/subject").c_str(), LoadIntoStandIn, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((pair + "/floor").c_str(), ParseDocument, path)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string& path : paths) std::remove(path.c_str());
  return 0;
}
