// Reading the I/O pins of one package from a chip database of the open iCE40 toolchain
// (`chipdb-*.txt`, as Debian's fpga-icestorm-chipdb installs them in
// /usr/share/fpga-icestorm/chipdb/).
//
// The file declares the device's tile grid (`.device NAME WIDTH HEIGHT NETS`), per package a
// `.pins PACKAGE` section of `PIN TILE_X TILE_Y PIO_NUM` lines, one per I/O pin, and a
// `.gbufpin` section of `TILE_X TILE_Y PIO_NUM GLOBAL` lines, the I/O sites that drive a
// global buffer. A pin's bank is the edge of the grid its tile stands on: top 0, right 1,
// bottom 2, left 3 (docs/pin-tables.md). The database names no functions, partners or VREF
// groups and lists no power pins: the family's facts (part_profile.h) give the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/pin_table_reader.h"

namespace app {

// Where a pin's I/O sits on the grid: its tile and the site in it (PIO_NUM, 0 or 1).
struct CChipdbSite {
  long x = 0;
  long y = 0;
  long z = 0;
};

// One package of a chip database.
struct CChipdbPackage {
  std::string device;     // the .device line's NAME, e.g. "8k"
  TextPlace devicePlace;  // where that name stands
  // One row per pin in the file's order, with the number and bank columns.
  CReadPinTable table;
  std::vector<CChipdbSite> sites;  // of each row
  // Of each row: the global buffer its site drives, or -1 when it drives none.
  std::vector<long> globalBuffer;
};

// The pins of `package` in the chip database of `lines`, read as a stream, which ends once
// the package and the global buffers are read. Throws CFileFault at the first fault: a `.pins`
// section before the `.device` line, a line that is not four fields, a number that cannot be
// read, a tile off the grid or not on its edge, a duplicate pin, or (naming the file alone) a
// package the file does not have, with the nearest names.
CChipdbPackage ReadChipdbPackage(CInputLines& lines, const std::string& package);

// The pins of `package` in the chip database text `text`, the content of `file`, as
// ReadChipdbPackage reads them.
CChipdbPackage ReadChipdbPackageText(std::string_view text, const std::string& file,
                                     const std::string& package);

// Reads the file at `path`, at most `maxSize` bytes (FilePieces), as ReadChipdbPackage does.
CChipdbPackage ReadChipdbPackageFile(const std::string& path, const std::string& package,
                                     std::uint64_t maxSize);

}  // namespace app
