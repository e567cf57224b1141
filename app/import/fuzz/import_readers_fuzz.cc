// The readers of `import` on any bytes, and the design made of what they accept: the first
// byte chooses the reader (a CSV pin table, a placement file, or an iCE40 chip database whose
// package "pkg" is read) and the size of the line buffer, the rest is the file. A reader
// accepts the text or throws CFileFault, never crashes or hangs, and reads the same however
// the lines fall across the buffer's ends; a design made of what it accepts is written, and
// the written file loads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/import/chipdb_reader.h"
#include "app/import/design_import.h"
#include "app/import/input_lines.h"
#include "app/import/pin_table_reader.h"
#include "app/import/placement_file.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"

namespace {

// The design made of `text` by the reader `reader`, through a line buffer of `buffer` bytes, or
// the messages of its faults.
std::string Import(int reader, const std::string& text, std::size_t buffer) {
  const app::CWarningSink ignore = [](const app::TextPlace&, const std::string&) {};
  const auto lines = [&](const char* file) {
    return app::CInputLines(file, util::TextPieces(text), buffer);
  };
  try {
    app::CReadPinTable table;
    app::CImportSources sources;
    sources.part = {"V", "T", "F", "D", "P"};
    switch (reader) {
      case 0: {
        app::CInputLines csv = lines("fuzz.csv");
        table = app::ReadPinTable(csv, ignore);
        break;
      }
      case 1: {
        app::CInputLines pcf = lines("fuzz.pcf");
        sources.placements.push_back(app::ReadPlacements(pcf, ignore));
        // The pins the placements may name.
        table = app::ReadPinTableText("Pin\n1\n2\nA1\nB2\n", "pins.csv", ignore);
        break;
      }
      default: {
        app::CInputLines chipdb = lines("fuzz.txt");
        table = app::ReadChipdbPackage(chipdb, "pkg").table;
      }
    }
    sources.pins = &table;
    return host::DesignDocumentText(app::ImportDesign(sources));
  } catch (const app::CFileFaults& faults) {
    std::string messages;
    for (const std::string& fault : faults.FaultsGet()) messages += fault + "\n";
    return messages + std::to_string(faults.MoreGet());
  } catch (const app::CFileFault& fault) {
    return fault.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int reader = data[0] % 3;
  const std::string read = Import(reader, text, app::CInputLines::kBufferSize);
  if (Import(reader, text, 1 + data[0] / 3 % 16) != read) std::abort();
  if (read.rfind("{", 0) == 0) {
    try {
      host::LoadDesignText(read, "written.json");
    } catch (const host::CDesignLoadError&) {
      std::abort();  // a design the import accepted must load
    }
  }
  return 0;
}
