// The command `fpga-query map --output FILE.svg|FILE.html [--rules FILE]...`: draws the chosen
// design's package with the violations that `check` reports (with the rules files given) into
// an SVG picture or an HTML page (app/package_map/), chosen by the file name's ending. The file
// is written whole beside its place and renamed into it, so that a failure never leaves a
// partial file: COutputFault, exit status 1.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `map` to `cli`.
CCommand AddMapCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
