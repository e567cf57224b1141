#include "app/pins_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_output.h"

namespace app {

CCommand AddPinsCommand(CLI::App& cli, CProgramOptions& program) {
  CLI::App* pins = cli.add_subcommand("pins", "Print the design's pin table, one row per pin.");
  const auto form = std::make_shared<std::string>();
  pins->add_option("--format", *form, "csv (default) or json (also before the command)")
      ->type_name("FORM");
  pins->footer(
      "Examples:\n"
      "  fpga-query pins > pins.csv\n"
      "  fpga-query --design board.json pins --format json\n"
      "Columns: pin number, name, function, bank, differential pair, VREF group, pin swap\n"
      "group, and the signal placed there: name, I/O standard, direction, swap group, HDL\n"
      "name and properties (NAME=value;...). The CSV follows RFC 4180.");
  return {pins, [&program, form] {
            const bool json = program.FormChoose("pins", *form, {"csv", "json"}) == "json";
            WritePinTable(std::cout, PinTableGet(*program.LoadDesign()),
                          json ? EPinTableForm::eJson : EPinTableForm::eCsv);
            return EOutcome::eDone;
          }};
}

}  // namespace app
