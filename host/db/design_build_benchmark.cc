// Building the 100,000-pin, 100,000-signal benchmark design from its records, without parsing:
// the records are read from the generated file once, before measuring; each round copies their
// texts (as the design reader hands them over), feeds them to the builder in the reader's order
// and destroys the database. The floor makes and destroys the same copies alone, so that the
// builder's own time is the subject's less the floor's.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "host/db/design_builder.h"
#include "host/db/fpga_database.h"
#include "testing/design_generator.h"

namespace {

using Json = nlohmann::ordered_json;

// ReadRecords fills this by position, so the order of the fields matters: swapping two of the
// texts would still compile and silently mix them up.
struct CLibraryPinRecord {
  std::string id, function, bank, diffName, vrefGroup;
  lib::KPinUse use;
};
struct CIoStandardRecord {
  std::string name;
  std::vector<std::pair<std::string, std::vector<std::string>>> values;
  lib::KIoStandardFacts facts;
  // Set when the file gives at least one fact about the standard. Build describes only those
  // standards, so one with just a name or values stays undescribed in the database.
  bool described = false;
};
struct CPinRecord {
  std::string number, name, libraryPin, swapGroup;
};
struct CSignalRecord {
  std::string name, hdlName, ioStandard, swapGroup, direction, pin, diffName;
  lib::EPinPolarity polarity = lib::ePolarityNone;
  db::CAssignedProperties properties;
};

// The texts of a design file as the builder is given them.
struct CRecords {
  std::vector<std::vector<std::string>> levels;  // each level's path from its vendor down
  // Five texts in the order vendor, tool, family, device, package; Build passes them to SetPart by
  // index.
  std::vector<std::string> part;
  std::vector<CLibraryPinRecord> libraryPins;
  std::vector<CIoStandardRecord> ioStandards;
  std::vector<std::pair<std::string, std::vector<std::string>>> globalValues;
  std::vector<CPinRecord> pins;
  std::vector<CSignalRecord> signals;
  std::vector<std::string> ioStandardList, types;
  std::vector<std::pair<std::string, std::string>> bankSupplies;
};

// A missing key reads as an empty text, so optional fields need no test at the call. A key that is
// present with a value other than a string makes get throw.
std::string Text(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? std::string() : found->get<std::string>();
}

// Records each entry before its children, because the builder looks up the parent when it adds a
// level: vendor "A" with tool "T" gives {"A"}, then {"A", "T"}. `keys` points at the key that
// holds the children of these entries, and `path` is one shared buffer that is back to its former
// content on return.
void ReadLevels(const Json& entries, const char* const* keys, std::vector<std::string>& path,
                CRecords& records) {
  for (const Json& entry : entries) {
    path.push_back(entry.is_string() ? entry.get<std::string>() : Text(entry, "name"));
    records.levels.push_back(path);
    // The null that ends the key list stops the descent at the packages, before keys + 1 could run
    // past the array.
    if (*keys != nullptr && entry.is_object() && entry.contains(*keys)) {
      ReadLevels(entry[*keys], keys + 1, path, records);
    }
    path.pop_back();
  }
}

// Any text other than exactly "P" or "N", including the empty one of a missing key, means no
// polarity.
lib::EPinPolarity PolarityOf(const std::string& text) {
  return text == "P" ? lib::ePolarityP : text == "N" ? lib::ePolarityN : lib::ePolarityNone;
}

CRecords ReadRecords(const std::string& text) {
  // The ordered JSON type keeps members in file order, so the items() loops below see properties
  // and banks as written. Since `file` is const, operator[] needs its key to be present; optional
  // members are tested with contains first.
  const Json file = Json::parse(text);
  const Json& library = file["library"];
  const Json& design = file["design"];
  CRecords records;
  static const char* const kChildren[] = {"tools", "families", "devices", "packages", nullptr};
  std::vector<std::string> path;
  ReadLevels(library["vendors"], kChildren, path, records);
  for (const char* key : {"vendor", "tool", "family", "device", "package"}) {
    records.part.push_back(Text(design["part"], key));
  }
  for (const Json& pin : library["pins"]) {
    static const std::map<std::string, lib::EPinKind> kKinds = {
        {"power", lib::ePinPower}, {"ground", lib::ePinGround}, {"config", lib::ePinConfig}};
    const auto kind = kKinds.find(Text(pin, "kind"));
    lib::KPinUse use;
    // A pin with no kind, or with one not in the map, counts as an I/O pin.
    use.kind = kind == kKinds.end() ? lib::ePinIo : kind->second;
    use.polarity = PolarityOf(Text(pin, "polarity"));
    use.vref = Text(pin, "vref") == "yes";
    use.inputOnly = Text(pin, "inputOnly") == "yes";
    records.libraryPins.push_back({Text(pin, "id"), Text(pin, "function"), Text(pin, "bank"),
                                   Text(pin, "diffName"), Text(pin, "vrefGroup"), use});
  }
  const Json& properties = library["properties"];
  for (const Json& standard : properties["ioStandards"]) {
    CIoStandardRecord entry{Text(standard, "name"), {}, {}, false};
    if (standard.contains("values")) {
      for (const auto& [property, values] : standard["values"].items()) {
        entry.values.emplace_back(property, values.get<std::vector<std::string>>());
      }
    }
    entry.facts.bankVoltage = Text(standard, "bankVoltage");
    entry.facts.needsVref = Text(standard, "needsVref") == "yes";
    entry.facts.differential = Text(standard, "differential") == "yes";
    if (standard.contains("directions")) {
      entry.facts.directions = standard["directions"].get<std::vector<std::string>>();
    }
    // Presence of the key decides, not its value: "needsVref": "no" still makes the standard
    // described.
    entry.described = standard.contains("bankVoltage") || standard.contains("needsVref") ||
                      standard.contains("differential") || standard.contains("directions");
    records.ioStandards.push_back(std::move(entry));
  }
  for (const auto& [property, values] : properties["global"].items()) {
    records.globalValues.emplace_back(property, values.get<std::vector<std::string>>());
  }
  for (const Json& pin : design["pins"]) {
    records.pins.push_back({Text(pin, "number"), Text(pin, "name"), Text(pin, "libraryPin"),
                            Text(pin, "swapGroup")});
  }
  for (const Json& signal : design["signals"]) {
    // Filled by position, in the field order of CSignalRecord; the empty braces are the
    // properties, added below when the signal has them.
    CSignalRecord entry{Text(signal, "name"),      Text(signal, "hdlName"),
                        Text(signal, "ioStandard"), Text(signal, "swapGroup"),
                        Text(signal, "direction"), Text(signal, "pin"),
                        Text(signal, "diffName"),  PolarityOf(Text(signal, "polarity")),
                        {}};
    if (signal.contains("properties")) {
      for (const auto& [property, value] : signal["properties"].items()) {
        entry.properties.emplace_back(property, value.get<std::string>());
      }
    }
    records.signals.push_back(std::move(entry));
  }
  if (design.contains("ioStandards")) {
    records.ioStandardList = design["ioStandards"].get<std::vector<std::string>>();
  }
  if (design.contains("types")) records.types = design["types"].get<std::vector<std::string>>();
  if (design.contains("bankSupplies")) {
    for (const auto& [bank, volts] : design["bankSupplies"].items()) {
      records.bankSupplies.emplace_back(bank, volts.get<std::string>());
    }
  }
  return records;
}

// Feeds `r` to a builder in the order the design reader does, moving what it moves.
std::unique_ptr<db::CFpgaDatabase> Build(CRecords& r) {
  db::CDesignBuilder b;
  for (const std::vector<std::string>& level : r.levels) {
    const std::vector<std::string>& p = level;
    // The length of the path tells the level: one text is a vendor, two a tool, and so on to five
    // for a package, which the default case takes.
    switch (p.size()) {
      case 1:
        b.AddVendor(p[0]);
        break;
      case 2:
        b.AddTool(p[0], p[1]);
        break;
      case 3:
        b.AddFamily(p[0], p[1], p[2]);
        break;
      case 4:
        b.AddDevice(p[0], p[1], p[2], p[3]);
        break;
      default:
        b.AddPackage(p[0], p[1], p[2], p[3], p[4]);
        break;
    }
  }
  for (CLibraryPinRecord& pin : r.libraryPins) {
    b.AddLibraryPin(std::move(pin.id), std::move(pin.function), std::move(pin.bank),
                    std::move(pin.diffName), std::move(pin.vrefGroup), pin.use);
  }
  for (CIoStandardRecord& standard : r.ioStandards) {
    // Called even when no values follow, so that a standard with only a name is still entered. The
    // name is passed without moving because the later calls need it again.
    b.AddIoStandard(standard.name);
    for (auto& [property, values] : standard.values) {
      b.AddIoStandardPropertyValues(standard.name, property, std::move(values));
    }
    if (standard.described) b.DescribeIoStandard(standard.name, std::move(standard.facts));
  }
  for (auto& [property, values] : r.globalValues) {
    b.AddGlobalPropertyValues(property, std::move(values));
  }
  // Must follow the levels, since SetPart throws for a device or package not yet added.
  b.SetPart(r.part[0], r.part[1], r.part[2], r.part[3], r.part[4]);
  // Must follow the library pins: a supply is refused unless some library pin lies in that bank.
  for (auto& [bank, volts] : r.bankSupplies) b.SetBankSupply(std::move(bank), std::move(volts));
  for (CPinRecord& pin : r.pins) {
    if (pin.swapGroup.empty()) {
      b.AddPin(std::move(pin.number), std::move(pin.name), pin.libraryPin);
    } else {
      // AddPin takes the number by move, so the swap group call needs its own copy. Pins without a
      // group take the other branch and avoid that copy.
      const std::string key = pin.number;
      b.AddPin(std::move(pin.number), std::move(pin.name), pin.libraryPin);
      b.SetPinSwapGroup(key, std::move(pin.swapGroup));
    }
  }
  for (CSignalRecord& s : r.signals) {
    b.AddSignal(s.name, s.hdlName, s.ioStandard, std::move(s.swapGroup), s.direction,
                std::move(s.pin), s.properties);
    // A signal given a pairing here counts as explicitly paired, and the builder then leaves it
    // out of pairing by name. Calling this for signals with neither field would therefore stop
    // their pairing by convention. Coming straight after AddSignal, it finds the signal as the
    // last one added, without the name index.
    if (s.polarity != lib::ePolarityNone || !s.diffName.empty()) {
      b.SetSignalPairing(s.name, s.polarity, std::move(s.diffName));
    }
  }
  b.SetIoStandardList(std::move(r.ioStandardList));
  b.SetTypeList(std::move(r.types));
  // Pairs the remaining signals by name and makes the design's links before handing the database
  // over, so this work is part of the measured time.
  return b.Build();
}

const CRecords& BenchmarkRecords() {
  // Made on the first call and shared by both benchmarks. It is never deleted, so no time goes
  // into destroying it at exit.
  static const CRecords* records = new CRecords(ReadRecords(host::GenerateDesignText(100000, 100000)));
  return *records;
}

void BuildDesign(benchmark::State& state) {
  // Fetched before the loop, which keeps generating and parsing the text out of the measured
  // rounds.
  const CRecords& records = BenchmarkRecords();
  for (auto _ : state) {
    // Build moves texts out of its argument, so each round needs a fresh copy. The design and then
    // the copy are destroyed at the end of the round, inside the measured time.
    CRecords copy = records;
    std::unique_ptr<db::CFpgaDatabase> design = Build(copy);
    benchmark::DoNotOptimize(design.get());
  }
}
BENCHMARK(BuildDesign)->Name("build/100000/subject")->Unit(benchmark::kMillisecond);

void CopyRecords(benchmark::State& state) {
  const CRecords& records = BenchmarkRecords();
  for (auto _ : state) {
    CRecords copy = records;
    // Keeps the compiler from dropping a copy that is otherwise unused, which would make the floor
    // too low.
    benchmark::DoNotOptimize(copy.signals.data());
  }
}
BENCHMARK(CopyRecords)->Name("build/100000/floor")->Unit(benchmark::kMillisecond);

}  // namespace
