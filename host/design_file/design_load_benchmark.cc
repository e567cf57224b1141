// Loading a generated design file into the host stand-in through the loader's stream path,
// against parsing the same file into a nlohmann::json document (destroyed within the measured
// time, as the loaded design is), and against the fastest JSON reading at hand: a simdjson
// on-demand walk of the file that touches every value (load_vs_simdjson, on the 100,000 design).
// All read the file from disk (from the page cache); the walk reads it as the loader does, into
// a padded buffer of pages taken for it each round (CPaddedText), so that both halves of
// load_vs_simdjson get the text's memory the same way whatever ran before them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/internal/padded_text.h"
#include "host/design_file/internal/platform.h"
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

// Touches every key and value below `value`; returns a sum of their sizes, so that nothing is
// left unread.
std::size_t Touch(simdjson::ondemand::value value) {
  using simdjson::ondemand::json_type;
  std::size_t sum = 0;
  switch (value.type()) {
    case json_type::object:
      for (auto field : value.get_object()) {
        sum += field.unescaped_key().value().size();
        sum += Touch(field.value());
      }
      return sum;
    case json_type::array:
      for (auto element : value.get_array()) sum += Touch(element.value());
      return sum;
    case json_type::string:
      return value.get_string().value().size();
    case json_type::number:
      return static_cast<std::size_t>(value.get_double() != 0);
    case json_type::boolean:
      return static_cast<std::size_t>(value.get_bool().value());
    case json_type::null:
      return static_cast<std::size_t>(value.is_null());
  }
  return sum;
}

void WalkWithSimdjson(benchmark::State& state, const std::string* path) {
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    host::CReadableFile file(*path);
    const host::design_file::CPaddedText text(file, *path, UINT64_MAX, false);
    const std::string_view bytes = text.TextGet();
    simdjson::ondemand::document document =
        parser.iterate(bytes.data(), bytes.size(), text.CapacityGet());
    std::size_t sum = 0;
    for (auto field : document.get_object()) {
      sum += field.unescaped_key().value().size();
      sum += Touch(field.value());
    }
    benchmark::DoNotOptimize(sum);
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
    if (count == 100000) {
      benchmark::RegisterBenchmark("load_vs_simdjson/subject", LoadIntoStandIn, path)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("load_vs_simdjson/floor", WalkWithSimdjson, path)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string& path : paths) std::remove(path.c_str());
  return 0;
}
