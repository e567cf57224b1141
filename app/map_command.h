// The `map` command: draws the design's package into an SVG picture or an HTML page.
#pragma once

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/package_map.h"
#include "checks/check_report.h"
#include "host/db/fpga_database.h"

namespace app {

struct CMapOptions {
  std::string output;                   // FILE.svg or FILE.html
  std::vector<std::string> rulesFiles;  // checked beside the built-in rules, in this order
};

// Adds the `map` subcommand to `cli`, its options read into `options`.
CLI::App* AddMapCommand(CLI::App& cli, CMapOptions& options);

// The output's form from its file name: true for a page (".html", ".htm"), false for a
// picture (".svg"); case is ignored. Throws std::invalid_argument, with the message to show,
// for any other name.
bool IsPageOutput(const std::string& output);

// The violations of `report` as the drawing lists them, in report order.
std::vector<CMapViolation> MapViolations(const checks::CCheckReport& report);

// Draws `design`, headed `title`, with the check violations `violations`, into the file
// `options.output`: written whole beside it and renamed into place, so that a failure never
// leaves a partial file. Returns the system's error text when the file cannot be written,
// else the empty text.
std::string WriteMap(const db::CFpgaDatabase& design, const std::string& title,
                     std::vector<CMapViolation> violations, const CMapOptions& options);

}  // namespace app
