/*
 * Answers questions about iCE40 devices from a JSON profile and applies the answers to a package's
 * pins. Ice40FactsOf gathers what holds for one device, and DescribeChipdbPins takes those facts
 * to name pin functions and pair differential pins. Fields are read with at and get, so a missing
 * key or a wrong type throws a JSON exception instead of yielding a default.
 */
#include "app/import/part_profile.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace app {

namespace {

using nlohmann::json;

const json& Profile() {
  // Parsed on the first call and kept until the program ends, so references into it, such as entry
  // in Ice40FactsOf, stay valid.
  static const json profile = json::parse(Ice40ProfileText());
  return profile;
}

// Whether a fact's "devices" (the text "all" or a list of chip database devices) holds
// `device`.
bool ForDevice(const json& devices, const std::string& device) {
  if (devices.is_string()) return devices.get<std::string>() == "all";
  const auto names = devices.get<std::vector<std::string>>();
  return std::find(names.begin(), names.end(), device) != names.end();
}

}  // namespace

std::vector<std::string> Ice40ProfileDevices() {
  std::vector<std::string> devices;
  for (const json& entry : Profile().at("devices")) {
    devices.push_back(entry.at("chipdb").get<std::string>());
  }
  return devices;
}

std::optional<CFamilyFacts> Ice40FactsOf(const std::string& device) {
  const json& profile = Profile();
  const json* entry = nullptr;
  for (const json& candidate : profile.at("devices")) {
    // The loop runs on after a match, so the last of several entries with the same chipdb name
    // wins.
    if (candidate.at("chipdb").get<std::string>() == device) entry = &candidate;
  }
  if (entry == nullptr) return std::nullopt;
  CFamilyFacts facts;
  facts.series = entry->at("series").get<std::string>();
  const json& banks = entry->at("differentialBanks");
  facts.allBanksDifferential = banks.is_string() && banks.get<std::string>() == "all";
  // Only the text "all" skips this; other text is no list and makes get throw.
  if (!facts.allBanksDifferential) facts.differentialBanks = banks.get<std::vector<std::string>>();
  facts.defaultIoStandard = profile.at("defaultIoStandard").at("name").get<std::string>();
  for (const json& given : profile.at("ioStandards")) {
    host::CDocumentIoStandard standard;
    standard.name = given.at("name").get<std::string>();
    standard.described = true;
    standard.facts.bankVoltage = given.at("bankVoltage").get<std::string>();
    standard.facts.differential = given.at("differential").get<std::string>() == "yes";
    standard.facts.directions = given.at("directions").get<std::vector<std::string>>();
    // The properties don't depend on the standard: each standard gets the same values, filtered by
    // device alone.
    for (const json& property : profile.at("properties")) {
      if (!ForDevice(property.at("devices"), device)) continue;
      standard.values.emplace_back(property.at("name").get<std::string>(),
                                   property.at("values").get<std::vector<std::string>>());
    }
    facts.ioStandards.push_back(std::move(standard));
  }
  return facts;
}

// The rows of pins, libraryPins, globalBuffer and sites must correspond, since one index serves
// all four.
void DescribeChipdbPins(const CFamilyFacts& facts, CChipdbPackage& package) {
  CReadPinTable& table = package.table;
  // The row of each tile's z=0 site, by tile.
  std::unordered_map<std::uint64_t, std::size_t> trueSite;
  const auto tileKey = [](const CChipdbSite& site) {
    // The key leaves out z so that both sites of a tile share it: x 3, y 5 gives 3 * 2^32 + 5.
    return static_cast<std::uint64_t>(site.x) << 32 | static_cast<std::uint64_t>(site.y);
  };
  for (std::size_t row = 0; row < table.pins.size(); ++row) {
    host::CDocumentLibraryPin& pin = table.libraryPins[row];
    const long buffer = package.globalBuffer[row];
    // A negative number means no global buffer; 3 gives "IO_GBIN3".
    pin.function = buffer < 0 ? "IO" : "IO_GBIN" + std::to_string(buffer);
    if (package.sites[row].z == 0) trueSite.emplace(tileKey(package.sites[row]), row);
  }
  // A second pass, because a z=1 row may come before the z=0 row of its tile.
  for (std::size_t row = 0; row < table.pins.size(); ++row) {
    const CChipdbSite& site = package.sites[row];
    if (site.z != 1) continue;
    const auto partner = trueSite.find(tileKey(site));
    // Without a z=0 pin in this package the site has no pair and keeps its diffName and polarity.
    if (partner == trueSite.end()) continue;
    host::CDocumentLibraryPin& n = table.libraryPins[row];
    const std::vector<std::string>& banks = facts.differentialBanks;
    // Only the bank of the z=1 pin is looked up; the partner's is not compared.
    if (!facts.allBanksDifferential && std::find(banks.begin(), banks.end(), n.bank) == banks.end()) {
      continue;
    }
    host::CDocumentLibraryPin& p = table.libraryPins[partner->second];
    // Each pin gets the other's number: with z=0 on pin 7 and z=1 on pin 8, p names 8 and n names
    // 7.
    p.diffName = table.pins[row].number;
    p.use.polarity = lib::ePolarityP;
    n.diffName = table.pins[partner->second].number;
    n.use.polarity = lib::ePolarityN;
  }
}

}  // namespace app
