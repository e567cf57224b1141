/*
 * Registers the `pins` subcommand and returns the action that prints the design's pin table as CSV
 * or JSON. Parsing fills shared option values, which the action reads when it runs. The action
 * then takes one of two paths: the full table is streamed row by row, while --free builds the
 * table in memory, filters its rows and writes what is left.
 */
#include "app/pins_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/output/command_error.h"
#include "app/pin_table/free_pins.h"
#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_output.h"

namespace app {

CCommand AddPinsCommand(CLI::App& cli, CProgramOptions& program) {
  CLI::App* pins = cli.add_subcommand("pins", "Print the design's pin table, one row per pin.");
  // The parser writes into these objects and the action reads them after this function has
  // returned, so both lambdas hold them by shared pointer; locals captured by reference would
  // dangle.
  const auto form = std::make_shared<std::string>();
  const auto free = std::make_shared<bool>(false);
  const auto filter = std::make_shared<CFreePinFilter>();
  const auto addOptions = [pins, form, free, filter] {
    pins->add_option("--format", *form, "csv (default) or json (also before the command)")
        ->type_name("FORM");
    CLI::Option* freeOption =
        pins->add_flag("--free", *free, "only the pins that could take one more signal");
    // The filter is read only on the --free path, so needs() makes the parser refuse --bank or
    // --standard alone instead of ignoring them.
    pins->add_option("--bank", filter->bank, "with --free: only the pins of this bank")
        ->type_name("BANK")
        ->needs(freeOption);
    pins->add_option("--standard", filter->standard,
                     "with --free: only the pins a signal of this I/O standard could take")
        ->type_name("STANDARD")
        ->needs(freeOption);
  };
  pins->footer(
      "Examples:\n"
      "  fpga-query pins > pins.csv\n"
      "  fpga-query --design board.json pins --format json\n"
      "  fpga-query --design board.json pins --free --bank 2 --standard LVCMOS33\n"
      "Columns: pin number, name, function, bank, differential pair, VREF group, pin swap\n"
      "group, and the signal placed there: name, I/O standard, direction, swap group, HDL\n"
      "name and properties (NAME=value;...). The CSV follows RFC 4180.\n"
      "--free keeps the I/O pins that no signal takes (VREF pins of banks whose standards\n"
      "need the reference left out); --standard keeps those that suit the standard: the\n"
      "bank's supply, VREF and input-only pins, and for a differential standard the P pins\n"
      "of free pairs.");
  return {pins, addOptions, [&program, form, free, filter] {
            const bool json = program.FormChoose("pins", *form, {"csv", "json"}) == "json";
            const auto design = program.LoadDesign();
            const EPinTableForm tableForm = json ? EPinTableForm::eJson : EPinTableForm::eCsv;
            if (!*free) {
              // Each row written as it is made: the table is never held whole.
              CPinTableWriter writer(std::cout, tableForm);
              PinTableRowsVisit(*design, [&](const CPinTableRow& row) { writer.Write(row); });
              // Must come after the last row, as it ends the output.
              writer.Finish();
              return EOutcome::eDone;
            }
            // Filtering works on the complete table, so this path cannot stream.
            CPinTable table = PinTableGet(*design);
            try {
              table.rows = FreePinRows(table, *design, *filter);
            } catch (const CUnknownStandardError& unknown) {
              // Turned into a usage error that names the option, because the unknown standard came
              // from the command line.
              throw CUsageError(std::string("--standard: ") + unknown.what());
            }
            WritePinTable(std::cout, table, tableForm);
            return EOutcome::eDone;
          }};
}

}  // namespace app
