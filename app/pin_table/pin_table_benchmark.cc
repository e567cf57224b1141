// `fpga-query pins` on a generated design of 100,000 pins and signals: the pin table's rows
// made and written as CSV one by one, as the command does, against writing the same rows'
// fields with one formatted write each (no quoting, no table), both into a memory stream.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_output.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "testing/design_generator.h"

namespace {

const db::CFpgaDatabase& Design() {
  static const auto design =
      host::LoadDesignText(host::GenerateDesignText(100000, 100000), "generated.json");
  return *design;
}

void WriteCsv(benchmark::State& state) {
  const db::CFpgaDatabase& design = Design();
  for (auto _ : state) {
    std::ostringstream out;
    app::CPinTableWriter writer(out, app::EPinTableForm::eCsv);
    app::PinTableRowsVisit(design, [&](const app::CPinTableRow& row) { writer.Write(row); });
    writer.Finish();
    benchmark::DoNotOptimize(out.tellp());
  }
}

void WriteFormatted(benchmark::State& state) {
  const app::CPinTable table = app::PinTableGet(Design());
  for (auto _ : state) {
    std::ostringstream out;
    char line[4096];
    for (const app::CPinTableRow& row : table.rows) {
      const app::CPinTableSignal none;
      const app::CPinTableSignal& signal = row.signals.empty() ? none : row.signals.front();
      const int size = std::snprintf(
          line, sizeof line, "%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,\r\n", row.number.c_str(),
          row.name.c_str(), row.function.c_str(), row.bank.c_str(), row.diffPartner.c_str(),
          row.vrefGroup.c_str(), row.swapGroup.c_str(), signal.name.c_str(),
          signal.ioStandard.c_str(), signal.direction.c_str(), signal.swapGroup.c_str(),
          signal.hdlName.c_str());
      out.write(line, size);
    }
    benchmark::DoNotOptimize(out.tellp());
  }
}

BENCHMARK(WriteCsv)->Name("pins/100000/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFormatted)->Name("pins/100000/floor")->Unit(benchmark::kMillisecond);

}  // namespace
