// The program's `place` command: gives every signal without a pin a pin so that the design
// passes the error rules (placer/place.h), writes the placed design (version 2) and a report of
// the placements with the check's verdict on the result (docs/place.md).
//
//   fpga-query [--design FILE] place [-o FILE] [--rules FILE]... [--keep|--replace-all]
//                                    [--split-buses] [--seed N] [--format lines|json]
//
// Exit statuses: 0 placed and the check finds no errors, 1 no assignment exists (nothing
// written) or the check of the result finds errors, 2 a usage error or a file that cannot be
// read or written.
#pragma once

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace app {

// Adds `place` to `cli`.
CCommand AddPlaceCommand(CLI::App& cli, CProgramOptions& program);

}  // namespace app
