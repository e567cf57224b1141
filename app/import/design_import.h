// Making a design document from the files `fpga-query import` reads: a template design, a
// pin table (a CSV file or a package of the iCE40 chip database) and placement files.
//
//   app::CImportSources sources;
//   sources.templateDesign = &templateDocument;   // optional
//   sources.pins = &table;                        // optional with a template
//   sources.placements.push_back(ReadPlacementFile("top.pcf", warn));
//   host::CDesignDocument design = app::ImportDesign(sources);
//
// The rules (docs/pin-tables.md):
// - The part: each name given in `part` replaces the template's; all five must be known. The
//   hierarchy is the template's, with the part added where it is missing.
// - Pins: with a table, one FPGA pin and one library pin (of the same id as the number) per
//   row. A column the table does not have takes the template's value for the pin of the same
//   number, or else keeps the row's (the family's function, partner and polarity for a chip
//   database package; else empty, the name: the number); the pin's kind, polarity, VREF and
//   input-only facts come from the template's pin where it has one. Without a table, the
//   template's.
// - The family's facts (`family`, for a chip database package): its I/O standards come first,
//   a template's entry of the same name replacing the family's, the template's others after.
// - Signals: the template's, in its order. Without a template, each placement of a signal
//   not met before makes one, after those of the table: with the family's default standard
//   when the placement gives none, and the direction inout unless its standard allows only
//   one.
// - Placements: when the table has a signal column or placement files are given, they place
//   the signals and the template's placements are dropped; otherwise the template's stay. A
//   pin or a signal placed twice is an error, and so is a placement on a pin the part does
//   not have or of a signal a template design does not have (with the nearest names).
// - Bank supplies: the template's, replaced bank by bank by the table's bank supply column and
//   then by `bankSupplies`; each must name a bank of the pins and be a voltage.
// - Everything else (property values, I/O standard and type lists) comes from the template;
//   without one, the I/O standard list is the family's standards, then the signals' others in
//   order of first use.
#pragma once

#include <string>
#include <vector>

#include "app/import/part_profile.h"
#include "app/import/pin_table_reader.h"
#include "app/import/placement_file.h"
#include "host/design_file/design_document.h"

namespace app {

struct CImportSources {
  const host::CDesignDocument* templateDesign = nullptr;  // null: none
  std::string templateFile;                               // its name, for messages
  CReadPinTable* pins = nullptr;  // null: the template's pins; its rows are moved from
  // The set_io lines of each placement file, the files in the order given.
  std::vector<std::vector<CPlacement>> placements;
  // The names given for the part; an empty name is not given.
  host::CDocumentPart part;
  // The facts of the pins' family (part_profile.h); null: none.
  const CFamilyFacts* family = nullptr;
  // The bank supplies given on the command line (--bank-supply BANK=VOLTS), each bank once;
  // they replace the table's and the template's of the same bank.
  db::CBankSupplies bankSupplies;
};

// The design the sources describe. Throws CFileFault for a fault of the sources, at the place
// in the file that made it, and CUsageError for what is missing (a part name, pins).
host::CDesignDocument ImportDesign(const CImportSources& sources);

}  // namespace app
