#include "host/db/design_builder.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <stdexcept>
#include <utility>

#include "host/db/fpga_database.h"
#include "host/db/text_index.h"

namespace host {
namespace {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The entry of `entries` named `name`, or null.
template <class Entry>
Entry* Find(std::vector<Entry>& entries, const std::string& name) {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const Entry& entry) { return entry.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

// Throws unless `entries` lacks `name`; `what` names the level ("Vendor", "Tool"...).
template <class Entry>
void RequireNew(std::vector<Entry>& entries, const std::string& name, const char* what) {
  if (Find(entries, name))
    throw std::invalid_argument(std::string(what) + ' ' + Quoted(name) + " added twice");
}

// Looks up a level through the manager's finder; throws the finder's message when it fails.
template <class Entry>
Entry& Require(const Entry* entry, const std::string& error) {
  if (!entry) throw std::invalid_argument(error);
  // The builder owns the manager being filled; the finders only answer through const.
  return const_cast<Entry&>(*entry);
}

template <class Values>
void AppendValues(Values& properties, const std::string& property,
                  std::vector<std::string> values) {
  auto it = std::find_if(properties.begin(), properties.end(),
                         [&](const auto& entry) { return entry.first == property; });
  if (it == properties.end()) {
    properties.emplace_back(property, std::move(values));
  } else {
    it->second.insert(it->second.end(), std::make_move_iterator(values.begin()),
                      std::make_move_iterator(values.end()));
  }
}

}  // namespace

struct CDesignBuilder::CState {
  std::unique_ptr<db::CFpgaDatabase> design = std::make_unique<db::CFpgaDatabase>();
  // Look-ups while building; the keys view texts inside the design, whose addresses are stable.
  CTextIndex libraryPins;  // id => position in the manager's pins
  CTextIndex pinNumbers;   // number => position in the pin container
};

CDesignBuilder::CDesignBuilder() : state_(std::make_unique<CState>()) {}
CDesignBuilder::~CDesignBuilder() = default;

void CDesignBuilder::AddVendor(std::string vendor) {
  auto& vendors = state_->design->manager_.vendors_;
  RequireNew(vendors, vendor, "Vendor");
  vendors.push_back({std::move(vendor), {}});
}

void CDesignBuilder::AddTool(const std::string& vendor, std::string tool) {
  const lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& tools = Require(manager.VendorFind(vendor, &error), error).tools;
  RequireNew(tools, tool, "Tool");
  tools.push_back({std::move(tool), {}});
}

void CDesignBuilder::AddFamily(const std::string& vendor, const std::string& tool,
                               std::string family) {
  const lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& families = Require(manager.ToolFind(vendor, tool, &error), error).families;
  RequireNew(families, family, "Family");
  families.push_back({std::move(family), {}});
}

void CDesignBuilder::AddDevice(const std::string& vendor, const std::string& tool,
                               const std::string& family, std::string device) {
  const lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& devices = Require(manager.FamilyFind(vendor, tool, family, &error), error).devices;
  RequireNew(devices, device, "Device");
  devices.push_back({std::move(device), {}});
}

void CDesignBuilder::AddPackage(const std::string& vendor, const std::string& tool,
                                const std::string& family, const std::string& device,
                                std::string package) {
  const lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& packages =
      Require(manager.DeviceFind(vendor, tool, family, device, &error), error).packages;
  if (std::find(packages.begin(), packages.end(), package) != packages.end()) {
    throw std::invalid_argument("Package " + Quoted(package) + " added twice");
  }
  packages.push_back(std::move(package));
}

void CDesignBuilder::SetPart(const std::string& vendor, const std::string& tool,
                             const std::string& family, const std::string& device,
                             const std::string& package) {
  db::CFpgaDatabase& design = *state_->design;
  std::string error;
  const auto& packages =
      Require(design.manager_.DeviceFind(vendor, tool, family, device, &error), error).packages;
  if (std::find(packages.begin(), packages.end(), package) == packages.end()) {
    throw std::invalid_argument("Unknown package " + Quoted(package) + " of vendor " +
                                Quoted(vendor) + ", tool " + Quoted(tool) + ", family " +
                                Quoted(family) + ", device " + Quoted(device));
  }
  lib::KPartId part(vendor, tool, family, device, package);
  design.manager_.part_ = part;
  design.part_ = std::move(part);
}

void CDesignBuilder::AddLibraryPin(std::string id, std::string function, std::string bank,
                                   std::string diffName, std::string vrefGroup, lib::KPinUse use) {
  if (state_->libraryPins.Find(id) != CTextIndex::kNone) {
    throw std::invalid_argument("Library pin " + Quoted(id) + " added twice");
  }
  auto& pins = state_->design->manager_.pins_;
  pins.emplace_back(std::move(id), std::move(function), std::move(bank), std::move(diffName),
                    std::move(vrefGroup), use);
  try {
    state_->libraryPins.Insert(pins.back().IdGet(), static_cast<std::uint32_t>(pins.size() - 1));
  } catch (...) {
    pins.pop_back();
    throw;
  }
}

void CDesignBuilder::AddIoStandardPropertyValues(const std::string& ioStandard,
                                                 const std::string& property,
                                                 std::vector<std::string> values) {
  AppendValues(IoStandardEntry(ioStandard).properties_, property, std::move(values));
}

void CDesignBuilder::AddIoStandard(const std::string& ioStandard) { IoStandardEntry(ioStandard); }

void CDesignBuilder::DescribeIoStandard(const std::string& ioStandard,
                                        lib::KIoStandardFacts facts) {
  for (const std::string& direction : facts.directions) {
    db::EDir dir;
    if (!db::s_sigdirconvsmall.ValueGet(direction, &dir)) {
      throw std::invalid_argument("Unknown direction " + Quoted(direction) + " of I/O standard " +
                                  Quoted(ioStandard));
    }
  }
  lib::KIoStandard& standard = IoStandardEntry(ioStandard);
  if (standard.described_) {
    throw std::invalid_argument("I/O standard " + Quoted(ioStandard) + " described twice");
  }
  standard.facts_ = std::move(facts);
  standard.described_ = true;
}

lib::KIoStandard& CDesignBuilder::IoStandardEntry(const std::string& ioStandard) {
  auto& standards = state_->design->manager_.ioStandards_;
  auto it = std::find_if(standards.begin(), standards.end(), [&](const lib::KIoStandard& entry) {
    return entry.NameGet() == ioStandard;
  });
  if (it != standards.end()) return *it;
  return standards.emplace_back(ioStandard);
}

void CDesignBuilder::AddGlobalPropertyValues(const std::string& property,
                                             std::vector<std::string> values) {
  AppendValues(state_->design->manager_.globalValues_, property, std::move(values));
}

void CDesignBuilder::AddPin(std::string number, std::string name, const std::string& libraryPinId) {
  const std::uint32_t libraryPin = state_->libraryPins.Find(libraryPinId);
  if (libraryPin == CTextIndex::kNone) {
    throw std::invalid_argument("Unknown library pin " + Quoted(libraryPinId) + " of pin " +
                                Quoted(number));
  }
  if (state_->pinNumbers.Find(number) != CTextIndex::kNone) {
    throw std::invalid_argument("Pin " + Quoted(number) + " added twice");
  }
  auto& pins = state_->design->pins_.pins_;
  pins.push_back(boost::make_shared<db::CFPGAPin>(std::move(number), std::move(name),
                                                  state_->design->manager_.pins_[libraryPin]));
  try {
    state_->pinNumbers.Insert(pins.back()->PinNumberGet(),
                              static_cast<std::uint32_t>(pins.size() - 1));
  } catch (...) {
    pins.pop_back();
    throw;
  }
}

void CDesignBuilder::SetPinSwapGroup(const std::string& pinNumber, std::string swapGroup) {
  if (state_->pinNumbers.Find(pinNumber) == CTextIndex::kNone) {
    throw std::invalid_argument("Unknown pin " + Quoted(pinNumber) + " given a swap group");
  }
  state_->design->groups_.insert_or_assign(pinNumber, std::move(swapGroup));
}

void CDesignBuilder::AddSignal(std::string name, std::string hdlName, std::string ioStandard,
                               std::string swapGroup, const std::string& direction, std::string pin,
                               db::CAssignedProperties properties) {
  db::EDir dir;
  if (!db::s_sigdirconvsmall.ValueGet(direction, &dir)) {
    throw std::invalid_argument("Unknown direction " + Quoted(direction) + " of signal " +
                                Quoted(name));
  }
  properties.erase(std::remove_if(properties.begin(), properties.end(),
                                  [](const auto& entry) { return entry.second.empty(); }),
                   properties.end());
  std::sort(properties.begin(), properties.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < properties.size(); ++i) {
    if (properties[i].first.empty()) {
      throw std::invalid_argument("A property of signal " + Quoted(name) + " has no name");
    }
    if (i > 0 && properties[i].first == properties[i - 1].first) {
      throw std::invalid_argument("Property " + Quoted(properties[i].first) + " of signal " +
                                  Quoted(name) + " given twice");
    }
  }
  db::CSignalContainer& signals = state_->design->signals_;
  const std::size_t before = signals.map_.size();
  // Signals usually come in name order; the hint then makes the insertion constant time.
  auto entry = signals.map_.emplace_hint(signals.map_.end(), name, nullptr);
  if (signals.map_.size() == before) {
    throw std::invalid_argument("Signal " + Quoted(name) + " added twice");
  }
  try {
    signals.signals_.emplace_back(std::move(name), std::move(hdlName), std::move(ioStandard),
                                  std::move(swapGroup), dir, std::move(pin), std::move(properties));
  } catch (...) {
    signals.map_.erase(entry);
    throw;
  }
  entry->second = &signals.signals_.back();
}

void CDesignBuilder::SetIoStandardList(std::vector<std::string> ioStandards) {
  state_->design->ioStandards_ = std::move(ioStandards);
}

void CDesignBuilder::SetTypeList(std::vector<std::string> types) {
  state_->design->types_.types_ = std::move(types);
}

std::unique_ptr<db::CFpgaDatabase> CDesignBuilder::Build() {
  auto fresh = std::make_unique<CState>();
  std::swap(state_, fresh);
  return std::move(fresh->design);
}

}  // namespace host
