// `export --format pcf` of a generated design of 100,000 placed signals into a file, against
// writing the same set_io lines with one formatted write each (fprintf) into a file of the same
// folder. The subject reads the plan from the database, makes the text and writes it through
// the file replacer, as the command does once the design is loaded. The files live in a
// memory-backed folder (/dev/shm) when there is one, so that the disk's pace is left out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/export/export_forms.h"
#include "app/export/export_plan.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "testing/design_generator.h"
#include "testing/scratch_folder.h"
#include "util/files/file_replacer.h"

namespace {

constexpr std::size_t kSignals = 100000;

void Export(benchmark::State& state, const db::CFpgaDatabase* design, const std::string* path) {
  for (auto _ : state) {
    std::string text;
    app::WritePcf(app::ExportPlanGet(*design), text);
    util::CFileReplacer file(*path);
    file.Write(text);
    file.Commit();
  }
}

void FormattedWrites(benchmark::State& state, const db::CFpgaDatabase* design,
                     const std::string* path) {
  const db::CSignalMap& signals = design->SignalContainerGet().SignalMapGet();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path->c_str(), "w");
    if (file == nullptr) {
      state.SkipWithError("cannot open the floor's file");
      return;
    }
    for (const auto& [name, signal] : signals) {
      std::fprintf(file, "set_io %s %s\n", name.c_str(), signal->PinGet().c_str());
    }
    std::fclose(file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string base = host::BenchmarkScratchFolder() + "/fq_export_bench_" + std::to_string(::getpid());
  // Kept for the whole run: the benchmarks refer to them.
  const db::CFpgaDatabase* design =
      host::LoadDesignText(host::GenerateDesignText(130000, kSignals), "big.json").release();
  const std::string* subject = new std::string(base + ".pcf");
  const std::string* floor = new std::string(base + ".floor.pcf");
  benchmark::RegisterBenchmark("export_pcf/subject", Export, design, subject)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("export_pcf/floor", FormattedWrites, design, floor)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(subject->c_str());
  std::remove(floor->c_str());
  return 0;
}
