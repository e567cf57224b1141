// `import` of a 100,000-row CSV pin table into a design file, against reading the same file
// with the same CSV reader (libcsv, set up the same way) into a vector of its fields. Both
// read the file; the subject also writes the design file into a temporary file renamed into
// place, as the command does.
//
// `import_chipdb`: `import --chipdb chipdb-8k.txt --package ct256` (read the database, describe
// the pins by the family's facts, make and write the design), against reading the same file
// whole and splitting every line of it into words with the same splitter (at most 1.5; skipped
// when the database is not installed). The files live in a memory-backed folder (/dev/shm) when
// there is one: the disk's flushing is the machine's pace, not the program's, and made the
// subject's CPU time vary by half between runs.
#include <benchmark/benchmark.h>
#include <csv.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/import/chipdb_reader.h"
#include "app/import/csv_reader.h"
#include "app/import/design_import.h"
#include "app/import/part_profile.h"
#include "app/import/pin_table_reader.h"
#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_output.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "host/design_file/whole_file.h"
#include "testing/design_generator.h"
#include "testing/scratch_folder.h"

namespace {

constexpr std::size_t kRows = 100000;

// A generated part's pin table with a signal on every fifth pin, as `pins` writes it.
std::string WritePinTableFile(const std::string& path) {
  app::CPinTable table =
      app::PinTableGet(*host::LoadDesignText(host::GenerateDesignText(kRows, 0), "big.json"));
  for (std::size_t i = 0; i < table.rows.size(); i += 5) {
    table.rows[i].signals.push_back({"sig_" + std::to_string(i),
                                     "LVCMOS33",
                                     "out",
                                     "",
                                     "top/u" + std::to_string(i / 100) + "/sig",
                                     {{"SLEW", "FAST"}}});
  }
  std::ofstream out(path, std::ios::binary);
  app::WritePinTable(out, table, app::EPinTableForm::eCsv);
  return path;
}

void Import(benchmark::State& state, const std::string* csv, const std::string* design) {
  const app::CWarningSink ignore = [](const app::TextPlace&, const std::string&) {};
  for (auto _ : state) {
    app::CReadPinTable table = app::ReadPinTableFile(*csv, ignore, UINT64_MAX - 1);
    app::CImportSources sources;
    sources.pins = &table;
    sources.part = {"Northfield Logic", "Northfield Designer", "Aurora-7", "AU7-150T", "BGA676"};
    host::WriteDesignFile(app::ImportDesign(sources), *design);
  }
}

void OnField(void* data, std::size_t size, void* fields) {
  static_cast<std::vector<std::string>*>(fields)->emplace_back(static_cast<const char*>(data),
                                                               size);
}
void OnRecord(int, void*) {}

void ReadFields(benchmark::State& state, const std::string* csv) {
  for (auto _ : state) {
    std::string text;
    std::string error;
    if (host::ReadFileText(*csv, UINT64_MAX - 1, text, error) != host::EReadOutcome::eRead)
      state.SkipWithError(error.c_str());
    std::vector<std::string> fields;
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser, app::CsvIsSpace);
    csv_set_term_func(&parser, app::CsvIsTerminator);
    csv_parse(&parser, text.data(), text.size(), OnField, OnRecord, &fields);
    csv_fini(&parser, OnField, OnRecord, &fields);
    csv_free(&parser);
    benchmark::DoNotOptimize(fields.data());
  }
}

constexpr const char* kChipdb = "/usr/share/fpga-icestorm/chipdb/chipdb-8k.txt";
constexpr std::uint64_t kLimit = std::uint64_t{1} << 30;

void ImportChipdb(benchmark::State& state, const std::string* design) {
  for (auto _ : state) {
    app::CChipdbPackage package = app::ReadChipdbPackageFile(kChipdb, "ct256", kLimit);
    const std::optional<app::CFamilyFacts> facts = app::Ice40FactsOf(package.device);
    app::DescribeChipdbPins(*facts, package);
    app::CImportSources sources;
    sources.pins = &package.table;
    sources.family = &*facts;
    sources.part = {"Lattice", "icestorm", "iCE40", "HX8K", "ct256"};
    host::WriteDesignFile(app::ImportDesign(sources), *design);
  }
}

void ChipdbWords(benchmark::State& state) {
  for (auto _ : state) {
    // The lines the import reads: up to the end of the `.gbufpin` section, which follows the
    // packages' sections.
    app::CInputLines lines(kChipdb, app::FilePieces(kChipdb, kLimit));
    std::size_t words = 0;
    bool globals = false;
    while (lines.Next()) {
      const std::string_view line = lines.Line();
      words += app::LineWords(line, 0, line.size(), app::EComments::eNone).size();
      if (line.rfind(".gbufpin", 0) == 0) {
        globals = true;
      } else if (globals && line.empty()) {
        break;
      }
    }
    benchmark::DoNotOptimize(words);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string base = host::BenchmarkScratchFolder() + "/fq_import_bench_" + std::to_string(::getpid());
  // Kept for the whole run: the benchmarks refer to them.
  const std::string* csv = new std::string(WritePinTableFile(base + ".csv"));
  const std::string* design = new std::string(base + ".json");
  benchmark::RegisterBenchmark("import/subject", Import, csv, design)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("import/floor", ReadFields, csv)->Unit(benchmark::kMillisecond);
  const std::string* chipdbDesign = new std::string(base + "_chipdb.json");
  if (::access(kChipdb, R_OK) == 0) {
    benchmark::RegisterBenchmark("import_chipdb/subject", ImportChipdb, chipdbDesign)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("import_chipdb/floor", ChipdbWords)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(csv->c_str());
  std::remove(design->c_str());
  std::remove(chipdbDesign->c_str());
  return 0;
}
