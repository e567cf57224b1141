// The growth of the readers of `import` on hostile shapes: each pair reads an input of 2n
// against the same input of n, so that a ratio near 2 is linear and one near 4 quadratic. A
// pin table header of unknown columns (each one warned, at its place) and a placement line of
// many words (each one placed, then refused as too many).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/import/pin_table_reader.h"
#include "app/import/placement_file.h"

namespace {

constexpr std::size_t kColumns = 25000;
constexpr std::size_t kWords = 50000;

// A header of the pin number and `count` unknown columns, and one row.
std::string UnknownColumns(std::size_t count) {
  std::string text = "Pin";
  for (std::size_t i = 0; i < count; ++i) text += ",extra" + std::to_string(i);
  return text + "\nA1\n";
}

// A set_io line of `count` words.
std::string LongSetIo(std::size_t count) {
  std::string text = "set_io";
  for (std::size_t i = 0; i < count; ++i) text += " w" + std::to_string(i);
  return text + "\n";
}

void ReadHeader(benchmark::State& state, std::size_t count) {
  const std::string text = UnknownColumns(count);
  std::size_t warnings = 0;
  const app::CWarningSink warn = [&](const app::TextPlace&, const std::string&) { ++warnings; };
  for (auto _ : state) {
    app::CReadPinTable table = app::ReadPinTableText(text, "wide.csv", warn);
    benchmark::DoNotOptimize(table.pins.data());
  }
  benchmark::DoNotOptimize(warnings);
}

void ReadLongLine(benchmark::State& state, std::size_t count) {
  const std::string text = LongSetIo(count);
  const app::CWarningSink warn = [](const app::TextPlace&, const std::string&) {};
  for (auto _ : state) {
    try {
      app::ReadPlacementText(text, "long.pcf", warn);
    } catch (const app::CFileFault& fault) {
      benchmark::DoNotOptimize(fault.what());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("csv_unknown_columns_growth/subject", ReadHeader, 2 * kColumns)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("csv_unknown_columns_growth/floor", ReadHeader, kColumns)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("set_io_words_growth/subject", ReadLongLine, 2 * kWords)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("set_io_words_growth/floor", ReadLongLine, kWords)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
