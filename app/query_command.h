// The commands that answer the module's data sources on the chosen design:
//
//   fpga-query list [--long]                     the data-source names
//   fpga-query query NAME [--param KEY=VALUE]... one data source's values
//   fpga-query dump                              every data source, walking the part library
//
// written to standard output in the program's --format (app/output/call_output.h). A data
// source that fails throws CDataSourceFailure once its answer is written; an unknown name or
// a wrong --param throws CUsageError.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `list` to `cli`.
CCommand AddListCommand(CLI::App& cli, CProgramOptions& program);

// Adds `query` to `cli`.
CCommand AddQueryCommand(CLI::App& cli, CProgramOptions& program);

// Adds `dump` to `cli`.
CCommand AddDumpCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
