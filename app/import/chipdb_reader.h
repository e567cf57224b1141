// Reading the I/O pins of one package from a chip database of the open iCE40 toolchain
// (`chipdb-*.txt`, as Debian's fpga-icestorm-chipdb installs them in
// /usr/share/fpga-icestorm/chipdb/).
//
// The file declares the device's tile grid (`.device NAME WIDTH HEIGHT NETS`) and, per package,
// a `.pins PACKAGE` section of `PIN TILE_X TILE_Y PIO_NUM` lines, one per I/O pin. A pin's
// bank is the edge of the grid its tile stands on: top 0, right 1, bottom 2, left 3
// (docs/pin-tables.md). The database names no functions, partners or VREF groups and lists no
// power pins: the rows carry the number and the bank only.
#pragma once

#include <string>

#include "app/import/pin_table_reader.h"

namespace app {

// The pins of `package` in the chip database text `text`, the content of `file`: one row per
// pin in the file's order, with the number and bank columns. Throws CFileFault at the first
// fault: a `.pins` section before the `.device` line, a line that is not four fields, a
// number that cannot be read, a tile off the grid or not on its edge, a duplicate pin, or
// (naming the file alone) a package the file does not have, with the nearest names.
CReadPinTable ReadChipdbPackageText(const std::string& text, const std::string& file,
                                    const std::string& package);

// Reads the file at `path` whole, at most `maxSize` bytes (ReadInputFile), and reads it as
// ReadChipdbPackageText does.
CReadPinTable ReadChipdbPackageFile(const std::string& path, const std::string& package,
                                    std::uint64_t maxSize);

}  // namespace app
