// The command `fpga-query import`: writes a design file (version 2) from a pin table, a
// template design and placement files (app/design_import.h has the rules).
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/text_place.h"
#include "host/design_file/design_document.h"

namespace app {

struct CImportOptions {
  std::string output;
  std::string templateFile;
  std::string pinsFile;    // a CSV pin table
  std::string chipdbFile;  // an iCE40 chip database; its package is part.package
  std::vector<std::string> placementFiles;
  host::CDocumentPart part;  // the names given on the command line
};

// Adds the subcommand "import" to `cli`, its options read into `options`.
CLI::App* AddImportCommand(CLI::App& cli, CImportOptions& options);

// Reads the files `options` names, makes the design and writes it to `options.output` in one
// step; warnings go to `warn`. A fault of any file throws (CInputError, or the design file
// library's CDesignLoadError or CDesignWriteError), and then no file is written.
void RunImport(const CImportOptions& options, const CWarningSink& warn);

}  // namespace app
