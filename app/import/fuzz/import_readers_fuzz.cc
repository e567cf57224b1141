// The readers of `import` on any bytes, and the design made of what they accept: the first
// byte chooses the reader (a CSV pin table, a placement file, or an iCE40 chip database whose
// package "pkg" is read), the rest is the file. A reader accepts the text or throws
// CFileFault, never crashes or hangs; a design made of what it accepts is written, and the
// written file loads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/import/chipdb_reader.h"
#include "app/import/design_import.h"
#include "app/import/pin_table_reader.h"
#include "app/import/placement_file.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const app::CWarningSink ignore = [](const app::TextPlace&, const std::string&) {};
  try {
    app::CReadPinTable table;
    app::CImportSources sources;
    sources.part = {"V", "T", "F", "D", "P"};
    switch (data[0] % 3) {
      case 0:
        table = app::ReadPinTableText(text, "fuzz.csv", ignore);
        break;
      case 1:
        sources.placements.push_back(app::ReadPlacementText(text, "fuzz.pcf", ignore));
        // The pins the placements may name.
        table = app::ReadPinTableText("Pin\n1\n2\nA1\nB2\n", "pins.csv", ignore);
        break;
      default:
        table = app::ReadChipdbPackageText(text, "fuzz.txt", "pkg").table;
    }
    sources.pins = &table;
    const std::string written = host::DesignDocumentText(app::ImportDesign(sources));
    try {
      host::LoadDesignText(written, "written.json");
    } catch (const host::CDesignLoadError&) {
      std::abort();  // a design the import accepted must load
    }
  } catch (const app::CFileFault&) {
  }
  return 0;
}
