// A design file's content as plain data: every member of the design format (version 2,
// docs/design-format.md) in the order the file lists it, for programs that make or change a
// design file rather than load it into the database.
//
//   host::CDesignDocument document = host::LoadDesignDocument("board.json");
//   document.signals[0].pin = "A1";
//   host::WriteDesignFile(document, "placed.json");  // design_writer.h
//
// An empty text means "no value", as in the file; optional members that are empty are not
// written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/bank_supply.h"
#include "host/db/signal.h"
#include "host/design_file/design_loader.h"  // CDesignLimits
#include "host/lib/io_standard.h"
#include "host/lib/lib_pin.h"

namespace host {

// One level of the vendor hierarchy; a device's children are its packages (which have none).
struct CDocumentLevel {
  std::string name;
  std::vector<CDocumentLevel> children;
};

// The part a design uses: a package of the hierarchy.
struct CDocumentPart {
  std::string vendor;
  std::string tool;
  std::string family;
  std::string device;
  std::string package;
};

struct CDocumentLibraryPin {
  std::string id;
  std::string function;
  std::string bank;
  std::string diffName;
  std::string vrefGroup;
  lib::KPinUse use;
};

// An entry of the library's I/O standards; a standard may have several entries, of which at
// most one gives its facts.
struct CDocumentIoStandard {
  std::string name;
  lib::KPropertyValues values;
  bool described = false;  // whether this entry gives the facts below
  lib::KIoStandardFacts facts;
};

struct CDocumentPin {
  std::string number;
  std::string name;
  std::string libraryPin;
  std::string swapGroup;
};

struct CDocumentSignal {
  std::string name;
  std::string hdlName;
  std::string ioStandard;
  std::string swapGroup;
  std::string direction;  // "in", "out" or "inout"
  std::string pin;
  db::CAssignedProperties properties;  // in the order written
  std::string diffName;                // the other leg of its differential pair, if given
  lib::EPinPolarity polarity = lib::ePolarityNone;  // its leg, if given
};

struct CDesignDocument {
  std::vector<CDocumentLevel> vendors;
  std::vector<CDocumentLibraryPin> libraryPins;
  std::vector<CDocumentIoStandard> ioStandards;
  lib::KPropertyValues globalValues;
  CDocumentPart part;
  std::vector<CDocumentPin> pins;
  std::vector<CDocumentSignal> signals;
  std::vector<std::string> ioStandardList;  // the design's list, kept exactly
  std::vector<std::string> types;
  db::CBankSupplies bankSupplies;  // bank => supply voltage, in the order written
};

// Adds the levels of `part` that `vendors` lacks, each after its level's existing names.
void AddPartToHierarchy(const CDocumentPart& part, std::vector<CDocumentLevel>* vendors);

// Reads the design file at `path` (any version the loader reads) into a document. The file is
// checked as host::LoadDesignFile checks it: a file that cannot be loaded throws its
// CDesignLoadError, within `limits` (a file past the size limit gives the error with
// EDesignLimit::eFileSize).
CDesignDocument LoadDesignDocument(const std::string& path, const CDesignLimits& limits = {});
// As above, and hands out in `design` the database that checking the file built, so that a
// caller who needs both reads the file once.
CDesignDocument LoadDesignDocument(const std::string& path, const CDesignLimits& limits,
                                   std::unique_ptr<db::CFpgaDatabase>* design);

}  // namespace host
