/*
 * Turns the files and names given on the command line into one set of import sources, builds a
 * design from them and writes it out. Option parsing fills a shared options object, which
 * RunImport reads once the command runs. RunImport loads the template first, then a pin table or a
 * chip database, then the placement files, collecting the file faults of the last two stages so
 * that they surface together. The sources hold pointers to its local objects, so those must live
 * until the design is made.
 */
#include "app/import_command.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/import/chipdb_reader.h"
#include "app/import/design_import.h"
#include "app/import/part_profile.h"
#include "app/import/pin_table_reader.h"
#include "app/import/placement_file.h"
#include "app/output/command_error.h"
#include "host/db/bank_supply.h"
#include "host/design_file/design_document.h"
#include "host/design_file/design_writer.h"

namespace app {

namespace {

// Filled by CLI11, which keeps references to these members, so the object must outlive parsing. An
// empty file name means the option was not given, and RunImport chooses its steps by that.
struct CImportOptions {
  std::string output;
  std::string templateFile;
  std::string pinsFile;    // a CSV pin table
  std::string chipdbFile;  // an iCE40 chip database; its package is part.package
  std::vector<std::string> placementFiles;
  host::CDocumentPart part;  // the names given on the command line
  std::vector<std::string> bankSupplies;  // BANK=VOLTS, as given
};

// The --bank-supply texts as bank => volts; a text without '=' or a bank given twice is a
// usage error.
db::CBankSupplies BankSuppliesOf(const std::vector<std::string>& texts) {
  // Kept in command-line order. The split is at the first '=', so "0=3.3" gives bank "0" and volts
  // "3.3"; the volts stay text here.
  db::CBankSupplies supplies;
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw CUsageError("--bank-supply " + text + ": expected BANK=VOLTS, e.g. 0=3.3");
    }
    std::string bank = text.substr(0, equals);
    // A linear search is enough for a handful of banks: "0=3.3" followed by "0=2.5" throws at the
    // second.
    for (const auto& entry : supplies) {
      if (entry.first == bank) throw CUsageError("--bank-supply: bank " + bank + " given twice");
    }
    supplies.emplace_back(std::move(bank), text.substr(equals + 1));
  }
  return supplies;
}

// Reads the files `options` names, makes the design and writes it to `options.output` in one
// step; warnings go to `warn`. No file is read past `limits`.
void RunImport(const CImportOptions& options, const host::CDesignLimits& limits,
               const CWarningSink& warn) {
  CImportSources sources;
  host::CDesignDocument templateDesign;
  if (!options.templateFile.empty()) {
    // This load stands outside the fault collection below: if it throws, the command ends before
    // any other file is read.
    templateDesign = host::LoadDesignDocument(options.templateFile, limits);
    sources.templateDesign = &templateDesign;
    sources.templateFile = options.templateFile;
  }
  // Every file is read, and the faults of all of them reported together.
  CFaultList faults;
  // Declared outside the try block because `sources` keeps the addresses of both until
  // ImportDesign has run.
  CReadPinTable table;
  std::optional<CFamilyFacts> family;
  try {
    if (!options.pinsFile.empty()) {
      table = ReadPinTableFile(options.pinsFile, warn, limits.maxFileSize);
      sources.pins = &table;
    } else if (!options.chipdbFile.empty()) {
      CChipdbPackage package =
          ReadChipdbPackageFile(options.chipdbFile, options.part.package, limits.maxFileSize);
      // Empty for a device the profile lacks. That is only a warning: the pins are still imported,
      // without the family's facts.
      family = Ice40FactsOf(package.device);
      if (family) {
        // Must come before the table is moved out of `package` below, while the package is still
        // whole.
        DescribeChipdbPins(*family, package);
        sources.family = &*family;
      } else {
        std::string known;
        for (const std::string& device : Ice40ProfileDevices()) known += " " + device;
        warn(package.devicePlace, "device \"" + package.device +
                                      "\" is not one the iCE40 profile describes (it describes" +
                                      known + "): its pins get no functions, pairs or I/O standards");
      }
      // `package` ends with this block, so its table moves to the outer variable before its
      // address is taken.
      table = std::move(package.table);
      sources.pins = &table;
    }
  } catch (const CFileFault& fault) {
    faults.Add(fault);
  }
  for (const std::string& file : options.placementFiles) {
    // The try is inside the loop so that a bad file does not keep the next from being read: with a
    // faulty pin table and two faulty placement files, all three are gathered.
    try {
      sources.placements.push_back(ReadPlacementFile(file, warn, limits.maxFileSize));
    } catch (const CFileFault& fault) {
      faults.Add(fault);
    }
  }
  // Nothing below may run after a caught fault, since `sources` would then lack the pins or a
  // placement file.
  faults.ThrowIfAny();
  sources.part = options.part;
  sources.bankSupplies = BankSuppliesOf(options.bankSupplies);
  // The design is complete before the writer is called, so a fault thrown by ImportDesign leaves
  // the output file untouched.
  host::WriteDesignFile(ImportDesign(sources), options.output);
}

// Reports a warning as "fpga-query: warning: PLACE: WARNING".
void Warn(const TextPlace& place, const std::string& warning) {
  Report("warning: " + PlaceText(place) + ": " + warning);
}

}  // namespace

// Both lambdas run after this function has returned, so they share ownership of the options.
// `program` is captured by reference and must outlive the returned command.
CCommand AddImportCommand(CLI::App& cli, CProgramOptions& program) {
  const auto options = std::make_shared<CImportOptions>();
  CLI::App* import = cli.add_subcommand(
      "import", "Write a design file from a pin table, a template design and placement files.");
  const auto addOptions = [import, options] {
    import->add_option("--output,-o", options->output, "the design file to write (version 2)")
        ->type_name("FILE")
        ->required();
    import
        ->add_option("--template", options->templateFile,
                     "a design whose part, signals, property values and lists the new design "
                     "takes")
        ->type_name("FILE");
    CLI::Option* pins =
        import->add_option("--pins", options->pinsFile, "a CSV pin table with a header row")
            ->type_name("FILE.csv");
    CLI::Option* chipdb =
        import
            ->add_option("--chipdb", options->chipdbFile,
                         "an iCE40 chip database (chipdb-*.txt) whose --package gives the pins")
            ->type_name("FILE");
    // RunImport takes the CSV table and ignores the database if both are set, so the parser
    // refuses the pair. The repeatable options below take one value per use: "-p a.pcf -p b.pcf"
    // gives two files, and a word after a value is not swallowed as another.
    pins->excludes(chipdb);
    import
        ->add_option("--placement,-p", options->placementFiles,
                     "a placement file of set_io lines (repeat for more)")
        ->type_name("FILE.pcf")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    import
        ->add_option("--bank-supply", options->bankSupplies,
                     "the supply voltage of a bank, e.g. 0=3.3 (repeat for more)")
        ->type_name("BANK=VOLTS")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    import->add_option("--vendor", options->part.vendor, "the part's vendor")->type_name("NAME");
    import->add_option("--tool", options->part.tool, "the part's tool")->type_name("NAME");
    import->add_option("--family", options->part.family, "the part's family")->type_name("NAME");
    import->add_option("--device", options->part.device, "the part's device")->type_name("NAME");
    CLI::Option* package =
        import->add_option("--package", options->part.package, "the part's package")
            ->type_name("NAME");
    // The package name selects which pins are read from the database, so --chipdb without
    // --package is refused while parsing.
    chipdb->needs(package);
  };
  import->footer(
      "Examples:\n"
      "  fpga-query --design board.json pins > pins.csv\n"
      "  fpga-query import --pins pins.csv --template board.json -o board2.json\n"
      "  fpga-query import --chipdb /usr/share/fpga-icestorm/chipdb/chipdb-1k.txt \\\n"
      "      --package tq144 --vendor Lattice --tool icestorm --family iCE40 \\\n"
      "      --device HX1K --placement top.pcf -o top.json\n"
      "The part's names not given come from the template. Without a template each set_io\n"
      "line makes its signal (direction inout). A chip database package gets the iCE40\n"
      "family's standards, pairs, global clock inputs and pull-ups (docs/ice40-family.md);\n"
      "its signals default to SB_LVCMOS. A fault of any file is reported with its line and\n"
      "column (every fault of every file, up to 20), exit status 2, and no file is written.");
  // The limits are fetched when the command runs, so they reflect the parsed command line.
  return {import, addOptions, [&program, options] {
            program.FormRefuse("import", "it writes a design file, named by -o");
            RunImport(*options, program.LimitsGet(), Warn);
            return EOutcome::eDone;
          }};
}

}  // namespace app
