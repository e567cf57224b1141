/*
 * Reads a design file into a plain document tree and, beside it, the design database. The text is
 * read within the size limit, then given to LoadDesignText, and only then parsed into the tree by
 * DocumentOf. The helpers lean on that order: they convert members without testing their types,
 * and treat an absent optional member as empty. AddPartToHierarchy works apart from loading, on a
 * list of vendors the caller holds.
 */
#include "host/design_file/design_document.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/whole_file.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

// The text member `key` of `object`; empty when absent. The loader has checked the types.
std::string Text(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? std::string() : found->get<std::string>();
}

// Only the exact text "yes" counts; an absent member reads as no.
bool Yes(const Json& object, const char* key) { return Text(object, key) == "yes"; }

std::vector<std::string> Texts(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? std::vector<std::string>()
                               : found->get<std::vector<std::string>>();
}

// The result refers into `object` or to a static empty array, so an absent list makes a caller's
// loop run zero times. `object` must outlive its use.
const Json& Array(const Json& object, const char* key) {
  static const Json empty = Json::array();
  const auto found = object.find(key);
  return found == object.end() ? empty : *found;
}

lib::KPropertyValues PropertyValues(const Json& object, const char* key) {
  lib::KPropertyValues values;
  const auto found = object.find(key);
  if (found == object.end()) return values;
  // ordered_json keeps the members in the file's order, and so do the values.
  for (const auto& [name, list] : found->items()) {
    values.emplace_back(name, list.get<std::vector<std::string>>());
  }
  return values;
}

// The levels below `level` (0 for the vendors), down to the packages.
std::vector<CDocumentLevel> Levels(const Json& holder, std::size_t level) {
  // Indexed by level, 0 to 4. An entry at level 4 must be a plain string, since an object there
  // would recurse to a level that has no name here.
  static const char* const kChildren[] = {"vendors", "tools", "families", "devices", "packages"};
  std::vector<CDocumentLevel> levels;
  for (const Json& entry : Array(holder, kChildren[level])) {
    // A plain string is a name with nothing below it, accepted at every level.
    if (entry.is_string()) {
      levels.push_back({entry.get<std::string>(), {}});
    } else {
      levels.push_back({Text(entry, "name"), Levels(entry, level + 1)});
    }
  }
  return levels;
}

// A polarity that is absent or neither "P" nor "N" gives none.
lib::EPinPolarity PolarityOf(const Json& object) {
  const std::string polarity = Text(object, "polarity");
  return polarity == "P" ? lib::ePolarityP : polarity == "N" ? lib::ePolarityN : lib::ePolarityNone;
}

lib::KPinUse PinUse(const Json& pin) {
  lib::KPinUse use;
  const std::string kind = Text(pin, "kind");
  // A kind that is absent or not one of the three named here makes an I/O pin.
  use.kind = kind == "power"    ? lib::ePinPower
             : kind == "ground" ? lib::ePinGround
             : kind == "config" ? lib::ePinConfig
                                : lib::ePinIo;
  const std::string polarity = Text(pin, "polarity");
  use.polarity = PolarityOf(pin);
  use.vref = Yes(pin, "vref");
  use.inputOnly = Yes(pin, "inputOnly");
  return use;
}

CDocumentIoStandard IoStandard(const Json& entry) {
  CDocumentIoStandard standard{Text(entry, "name"), PropertyValues(entry, "values"), false, {}};
  // The presence of a fact counts, not its value: an entry with only "needsVref": "no" is
  // described, with needsVref false. This keeps it apart from an entry that says nothing, whose
  // facts look the same.
  for (const char* fact : {"bankVoltage", "needsVref", "differential", "directions"}) {
    if (entry.contains(fact)) standard.described = true;
  }
  standard.facts.bankVoltage = Text(entry, "bankVoltage");
  standard.facts.needsVref = Yes(entry, "needsVref");
  standard.facts.differential = Yes(entry, "differential");
  standard.facts.directions = Texts(entry, "directions");
  return standard;
}

// "library", "design" and the design's "part" are required, as `at` throws without them; the other
// members may be absent. References between records, such as a pin's "libraryPin", stay as texts
// here.
CDesignDocument DocumentOf(const Json& root) {
  CDesignDocument document;
  const Json& library = root.at("library");
  const Json& design = root.at("design");
  document.vendors = Levels(library, 0);
  for (const Json& pin : Array(library, "pins")) {
    document.libraryPins.push_back({Text(pin, "id"), Text(pin, "function"), Text(pin, "bank"),
                                    Text(pin, "diffName"), Text(pin, "vrefGroup"), PinUse(pin)});
  }
  if (const auto properties = library.find("properties"); properties != library.end()) {
    for (const Json& entry : Array(*properties, "ioStandards")) {
      document.ioStandards.push_back(IoStandard(entry));
    }
    document.globalValues = PropertyValues(*properties, "global");
  }
  const Json& part = design.at("part");
  document.part = {Text(part, "vendor"), Text(part, "tool"), Text(part, "family"),
                   Text(part, "device"), Text(part, "package")};
  for (const Json& pin : Array(design, "pins")) {
    document.pins.push_back(
        {Text(pin, "number"), Text(pin, "name"), Text(pin, "libraryPin"), Text(pin, "swapGroup")});
  }
  for (const Json& signal : Array(design, "signals")) {
    // The values go by position, so their order must match the members of CDocumentSignal; two
    // swapped texts would still compile. The empty braces are the properties, filled in below.
    CDocumentSignal entry{Text(signal, "name"),
                          Text(signal, "hdlName"),
                          Text(signal, "ioStandard"),
                          Text(signal, "swapGroup"),
                          Text(signal, "direction"),
                          Text(signal, "pin"),
                          {},
                          Text(signal, "diffName"),
                          PolarityOf(signal)};
    if (const auto properties = signal.find("properties"); properties != signal.end()) {
      for (const auto& [name, value] : properties->items()) {
        // A signal has one text per property, where the library's properties have a list of them.
        entry.properties.emplace_back(name, value.get<std::string>());
      }
    }
    document.signals.push_back(std::move(entry));
  }
  // Here "ioStandards" is a list of names; the library's member of the same name holds full
  // entries.
  document.ioStandardList = Texts(design, "ioStandards");
  document.types = Texts(design, "types");
  if (const auto supplies = design.find("bankSupplies"); supplies != design.end()) {
    for (const auto& [bank, volts] : supplies->items()) {
      document.bankSupplies.emplace_back(bank, volts.get<std::string>());
    }
  }
  return document;
}

// Finds the level by name or appends it at the end. The reference holds only until `levels` grows
// again.
CDocumentLevel& LevelEntry(std::vector<CDocumentLevel>& levels, const std::string& name) {
  for (CDocumentLevel& level : levels) {
    if (level.name == name) return level;
  }
  levels.push_back({name, {}});
  return levels.back();
}

}  // namespace

// Walks down from the vendors, adding what is missing. With V > T present, a part V, T, F, D, P
// adds F under T, then D, then P; adding the same part again changes nothing.
void AddPartToHierarchy(const CDocumentPart& part, std::vector<CDocumentLevel>* vendors) {
  std::vector<CDocumentLevel>* levels = vendors;
  for (const std::string* name : {&part.vendor, &part.tool, &part.family, &part.device}) {
    // Each step can grow only the vector it searches, and then moves into the children of the
    // entry found, so the pointer stays valid.
    levels = &LevelEntry(*levels, *name).children;
  }
  LevelEntry(*levels, part.package);
}

// Still builds the database, because building it is what checks the file, and drops it on return.
CDesignDocument LoadDesignDocument(const std::string& path, const CDesignLimits& limits) {
  std::unique_ptr<db::CFpgaDatabase> design;
  return LoadDesignDocument(path, limits, &design);
}

// `design` must not be null. It is assigned only once LoadDesignText has returned, so a failed
// read or load leaves the caller's database in place.
CDesignDocument LoadDesignDocument(const std::string& path, const CDesignLimits& limits,
                                   std::unique_ptr<db::CFpgaDatabase>* design) {
  std::string text;
  std::string error;
  switch (ReadFileText(path, limits.maxFileSize, text, error)) {
    case EReadOutcome::eRead:
      break;
    case EReadOutcome::eUnreadable:
      throw CDesignLoadError(path + ": cannot read: " + error);
    // Only this failure names a limit in its exception; an unreadable file carries just the
    // message.
    case EReadOutcome::eTooLarge:
      throw CDesignLoadError(path + ": " + TooLargeText(limits.maxFileSize),
                             EDesignLimit::eFileSize);
  }
  // The loader checks the file whole (types, names, references), so that the tree below
  // holds only what the format allows.
  *design = LoadDesignText(text, path, limits);
  return DocumentOf(Json::parse(text));
}

}  // namespace host
