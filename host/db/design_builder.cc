#include "host/db/design_builder.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/db/design_links.h"
#include "host/db/fpga_database.h"
#include "host/db/quoted_name.h"
#include "host/db/shared_text.h"
#include "host/db/signal_pairing.h"
#include "host/db/text_index.h"

namespace db {
namespace {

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

// The first element of the sorted range [first, last) that is not `before` `value`, as
// std::lower_bound, looked for from `first` in steps that double, so that an element near
// `first` is found in a few steps.
template <class It, class T, class Before>
It GallopLowerBound(It first, It last, const T& value, const Before& before) {
  for (std::ptrdiff_t step = 1;; step *= 2) {
    if (last - first <= step) return std::lower_bound(first, last, value, before);
    // first[step - 1] is not before `value`: the answer is it or lies before it.
    if (!before(first[step - 1], value)) {
      return std::lower_bound(first, first + (step - 1), value, before);
    }
    first += step;
  }
}

}  // namespace

struct CDesignBuilder::CState {
  std::unique_ptr<db::CFpgaDatabase> design = std::make_unique<db::CFpgaDatabase>();
  // Look-ups while building; the keys view texts inside the design, whose addresses are stable.
  CTextIndex libraryPins;  // id => position in the manager's pins
  CTextIndex pinTexts;     // text => position in the manager's shared pin texts
  const std::string* lastBank = nullptr;  // the last library pin's shared texts
  const std::string* lastVrefGroup = nullptr;
  // The pins by number. A pin numbered as its library pin's id (as most are) is found through
  // its library pin: pinOfLibraryPin holds its position there (kNone: no such pin); only the
  // other pins' numbers are in pinNumbers.
  std::vector<std::uint32_t> pinOfLibraryPin;
  CTextIndex pinNumbers;  // number => position in the pin container
  CTextIndex signalNames;  // name => position in the signal container, made when needed
  std::size_t indexedSignals = 0;    // the signals that signalNames holds, from the first
  std::uint32_t nextLibraryPin = 0;  // the library pin after that of the last pin added
  // The last signal's shared property values, I/O standard and swap group: signals in a row
  // often have the same.
  const CAssignedProperties* lastProperties = nullptr;
  const std::string* lastIoStandard = nullptr;
  const std::string* lastSwapGroup = nullptr;
  // The signals whose names follow the pairing convention (PairByName), by position, and
  // whether their names came in ascending order (as a design file usually gives them): a
  // partner by the convention follows it too, and is looked for near it in name order.
  std::vector<std::uint32_t> pairable;
  bool pairableAscending = true;
  std::string partner;  // room for a partner's name, kept from one signal to the next
  std::vector<const CSignal*> explicitlyPaired;  // the signals given SetSignalPairing

  // The texts that the indexes stand for, by position.
  auto LibraryPinIds() const {
    return
        [this](std::uint32_t i) -> std::string_view { return design->manager_.pins_[i].IdGet(); };
  }
  auto PinNumbers() const {
    return [this](std::uint32_t i) -> std::string_view {
      return (*design->pins_.pins_)[i].PinNumberGet();
    };
  }
  auto SignalNames() const {
    return [this](std::uint32_t i) -> std::string_view {
      return *design->signals_.signals_[i].name_;
    };
  }
  // The copy of `text` in `texts` (SharedText); `last` is the one given last for the same
  // use, tried first.
  static const std::string& Shared(const std::string*& last, std::deque<std::string>& texts,
                                   CTextIndex& index, std::string_view text) {
    // Compared inline: the texts are short, and a call costs more than their bytes.
    if (last == nullptr || last->size() != text.size() ||
        std::char_traits<char>::compare(last->data(), text.data(), text.size()) != 0) {
      last = &SharedText(texts, index, text);
    }
    return *last;
  }
  // The position of the pin numbered `number`, or kNone.
  std::uint32_t PinFind(std::string_view number) const {
    const std::uint32_t found = pinNumbers.Find(number, PinNumbers());
    if (found != CTextIndex::kNone) return found;
    const std::uint32_t libraryPin = libraryPins.Find(number, LibraryPinIds());
    return libraryPin < pinOfLibraryPin.size() ? pinOfLibraryPin[libraryPin] : CTextIndex::kNone;
  }
  // The signal named `name`, or null. The last signal added is tried first (its pairing is
  // usually given next); the index takes in the signals added since the last look-up.
  CSignal* SignalFind(std::string_view name) {
    auto& signals = design->signals_.signals_;
    if (!signals.empty() && *signals.back().name_ == name) return &signals.back();
    if (indexedSignals < signals.size()) {
      signalNames.Reserve(signals.size());
      for (; indexedSignals < signals.size(); ++indexedSignals) {
        signalNames.Insert(*signals[indexedSignals].name_,
                           static_cast<std::uint32_t>(indexedSignals));
      }
    }
    const std::uint32_t found = signalNames.Find(name, SignalNames());
    return found == CTextIndex::kNone ? nullptr : &signals[found];
  }
};

CDesignBuilder::CDesignBuilder() : state_(std::make_unique<CState>()) {}
CDesignBuilder::~CDesignBuilder() = default;

void CDesignBuilder::RecordLevelEntry(std::initializer_list<const std::string*> path,
                                      std::size_t position, const char* what) {
  auto& positions = state_->design->manager_.levelPositions_;
  const auto [entry, added] = positions.emplace(lib::KManager::LevelKey(path), position);
  if (!added) {
    const std::string& name = **(path.end() - 1);
    throw CDuplicateName(std::string(what) + ' ' + QuotedName(name) + " added twice", name,
                         entry->second);
  }
}

void CDesignBuilder::AddVendor(std::string vendor) {
  lib::KManager& manager = state_->design->manager_;
  RecordLevelEntry({&vendor}, manager.vendors_.size(), "Vendor");
  manager.vendors_.push_back({std::move(vendor), {}});
}

void CDesignBuilder::AddTool(const std::string& vendor, std::string tool) {
  lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& tools = Require(manager.VendorFind(vendor, &error), error).tools;
  RecordLevelEntry({&vendor, &tool}, tools.size(), "Tool");
  tools.push_back({std::move(tool), {}});
}

void CDesignBuilder::AddFamily(const std::string& vendor, const std::string& tool,
                               std::string family) {
  lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& families = Require(manager.ToolFind(vendor, tool, &error), error).families;
  RecordLevelEntry({&vendor, &tool, &family}, families.size(), "Family");
  families.push_back({std::move(family), {}});
}

void CDesignBuilder::AddDevice(const std::string& vendor, const std::string& tool,
                               const std::string& family, std::string device) {
  lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& devices = Require(manager.FamilyFind(vendor, tool, family, &error), error).devices;
  RecordLevelEntry({&vendor, &tool, &family, &device}, devices.size(), "Device");
  devices.push_back({std::move(device), {}});
}

void CDesignBuilder::AddPackage(const std::string& vendor, const std::string& tool,
                                const std::string& family, const std::string& device,
                                std::string package) {
  lib::KManager& manager = state_->design->manager_;
  std::string error;
  auto& packages =
      Require(manager.DeviceFind(vendor, tool, family, device, &error), error).packages;
  RecordLevelEntry({&vendor, &tool, &family, &device, &package}, packages.size(), "Package");
  packages.push_back(std::move(package));
}

void CDesignBuilder::SetPart(const std::string& vendor, const std::string& tool,
                             const std::string& family, const std::string& device,
                             const std::string& package) {
  db::CFpgaDatabase& design = *state_->design;
  std::string error;
  Require(design.manager_.DeviceFind(vendor, tool, family, device, &error), error);
  if (design.manager_.LevelPositionGet(lib::KManager::LevelKey(
          {&vendor, &tool, &family, &device, &package})) == lib::KManager::kNoPosition) {
    throw std::invalid_argument("Unknown package " + QuotedName(package) + " of vendor " +
                                QuotedName(vendor) + ", tool " + QuotedName(tool) + ", family " +
                                QuotedName(family) + ", device " + QuotedName(device));
  }
  lib::KPartId part(vendor, tool, family, device, package);
  design.manager_.part_ = part;
  design.part_ = std::move(part);
}

void CDesignBuilder::AddLibraryPin(std::string id, std::string function, std::string bank,
                                   std::string diffName, std::string vrefGroup, lib::KPinUse use) {
  auto& pins = state_->design->manager_.pins_;
  auto& texts = state_->design->manager_.pinTexts_;
  pins.emplace_back(std::move(id), std::move(function),
                    CState::Shared(state_->lastBank, texts, state_->pinTexts, bank),
                    std::move(diffName),
                    CState::Shared(state_->lastVrefGroup, texts, state_->pinTexts, vrefGroup),
                    use);
  std::uint32_t first;
  try {
    first = state_->libraryPins.FindOrInsert(
        pins.back().IdGet(), static_cast<std::uint32_t>(pins.size() - 1), state_->LibraryPinIds());
  } catch (...) {
    pins.pop_back();
    throw;
  }
  if (first != CTextIndex::kNone) {
    std::string name = pins.back().IdGet();
    pins.pop_back();
    std::string message = "Library pin " + QuotedName(name) + " added twice";
    throw CDuplicateName(message, std::move(name), first);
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
      throw std::invalid_argument("Unknown direction " + QuotedName(direction) +
                                  " of I/O standard " + QuotedName(ioStandard));
    }
  }
  lib::KIoStandard& standard = IoStandardEntry(ioStandard);
  if (standard.described_) {
    throw std::invalid_argument("I/O standard " + QuotedName(ioStandard) + " described twice");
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
  // Pins usually come in the order of their library pins: the one after the last pin's is tried
  // before the index.
  const auto& libraryPins = state_->design->manager_.pins_;
  const std::uint32_t next = state_->nextLibraryPin;
  const std::uint32_t libraryPin =
      next < libraryPins.size() && libraryPins[next].IdGet() == libraryPinId
          ? next
          : state_->libraryPins.Find(libraryPinId, state_->LibraryPinIds());
  if (libraryPin == CTextIndex::kNone) {
    throw std::invalid_argument("Unknown library pin " + QuotedName(libraryPinId) + " of pin " +
                                QuotedName(number));
  }
  const bool namedAsLibraryPin = number == libraryPins[libraryPin].IdGet();
  std::vector<std::uint32_t>& pinOfLibraryPin = state_->pinOfLibraryPin;
  const std::uint32_t first =
      !namedAsLibraryPin ? state_->PinFind(number)
      : libraryPin < pinOfLibraryPin.size() && pinOfLibraryPin[libraryPin] != CTextIndex::kNone
          ? pinOfLibraryPin[libraryPin]
          : state_->pinNumbers.Find(number, state_->PinNumbers());
  if (first != CTextIndex::kNone) {
    std::string message = "Pin " + QuotedName(number) + " added twice";
    throw CDuplicateName(message, std::move(number), first);
  }
  // The indexes refer to the pins by position, so that the vector may grow as they are added.
  auto& pins = *state_->design->pins_.pins_;
  const auto position = static_cast<std::uint32_t>(pins.size());
  // A design usually has a pin for each library pin of its part, and not more.
  if (pins.empty()) pins.reserve(libraryPins.size());
  if (namedAsLibraryPin && libraryPin >= pinOfLibraryPin.size()) {
    pinOfLibraryPin.resize(libraryPins.size(), CTextIndex::kNone);
  }
  pins.emplace_back(std::move(number), std::move(name), libraryPins[libraryPin]);
  if (namedAsLibraryPin) {
    pinOfLibraryPin[libraryPin] = position;
  } else {
    try {
      state_->pinNumbers.Insert(pins.back().PinNumberGet(), position);
    } catch (...) {
      pins.pop_back();
      throw;
    }
  }
  state_->nextLibraryPin = libraryPin + 1;
}

void CDesignBuilder::SetPinSwapGroup(const std::string& pinNumber, std::string swapGroup) {
  // Usually given for the pin just added.
  const auto& pins = *state_->design->pins_.pins_;
  if ((pins.empty() || pins.back().PinNumberGet() != pinNumber) &&
      state_->PinFind(pinNumber) == CTextIndex::kNone) {
    throw std::invalid_argument("Unknown pin " + QuotedName(pinNumber) + " given a swap group");
  }
  state_->design->groups_.insert_or_assign(pinNumber, std::move(swapGroup));
}

void CDesignBuilder::AddSignal(std::string_view name, std::string_view hdlName,
                               std::string_view ioStandard, std::string_view swapGroup,
                               const std::string& direction, std::string pin,
                               const db::CAssignedProperties& properties) {
  db::EDir dir;
  if (!db::s_sigdirconvsmall.ValueGet(direction, &dir)) {
    throw std::invalid_argument("Unknown direction " + QuotedName(direction) + " of signal " +
                                QuotedName(name));
  }
  // The values as the signal keeps them: without empty values, ordered by name. A list that
  // is so already, as a design file usually gives it, is looked up as it is.
  const auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
  const bool kept =
      std::adjacent_find(properties.begin(), properties.end(),
                         [&](const auto& a, const auto& b) { return !before(a, b); }) ==
          properties.end() &&
      std::none_of(properties.begin(), properties.end(),
                   [](const auto& entry) { return entry.first.empty() || entry.second.empty(); });
  CAssignedProperties ordered;
  if (!kept) {
    ordered = properties;
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [](const auto& entry) { return entry.second.empty(); }),
                  ordered.end());
    std::sort(ordered.begin(), ordered.end(), before);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      if (ordered[i].first.empty()) {
        throw std::invalid_argument("A property of signal " + QuotedName(name) + " has no name");
      }
      if (i > 0 && ordered[i].first == ordered[i - 1].first) {
        throw std::invalid_argument("Property " + QuotedName(ordered[i].first) + " of signal " +
                                    QuotedName(name) + " given twice");
      }
    }
  }
  db::CSignalContainer& signals = state_->design->signals_;
  // Signals usually come in name order; the hint then makes the insertion constant time. The
  // map finds a name added before: its entry has a signal already.
  const auto entry = signals.map_.emplace_hint(signals.map_.end(), name, nullptr);
  if (entry->second != nullptr) {
    throw CDuplicateName("Signal " + QuotedName(name) + " added twice", std::string(name),
                         entry->second->position_);
  }
  try {
    signals.KeyAdded(entry->first);
    try {
      AddSignalEntry(*entry, hdlName, ioStandard, swapGroup, dir, std::move(pin),
                     kept ? properties : ordered);
    } catch (...) {
      signals.KeyErased(entry->first);
      throw;
    }
  } catch (...) {
    signals.map_.erase(entry);
    throw;
  }
}

void CDesignBuilder::AddSignalEntry(CSignalMap::value_type& entry, std::string_view hdlName,
                                    std::string_view ioStandard, std::string_view swapGroup,
                                    EDir direction, std::string pin,
                                    const CAssignedProperties& values) {
  db::CSignalContainer& signals = state_->design->signals_;
  // Signals with the same property values share one copy of them.
  const CAssignedProperties*& last = state_->lastProperties;
  if (last == nullptr || *last != values) last = &*signals.properties_.insert(values).first;
  const auto position = static_cast<std::uint32_t>(signals.signals_.size());
  signals.signals_.emplace_back(entry.first, signals.Keep(hdlName),
                                CState::Shared(state_->lastIoStandard, signals.shared_,
                                               signals.sharedIndex_, ioStandard),
                                CState::Shared(state_->lastSwapGroup, signals.shared_,
                                               signals.sharedIndex_, swapGroup),
                                direction, std::move(pin), *last, position);
  lib::EPinPolarity polarity;
  if (PairByName(entry.first, nullptr, &polarity)) {
    std::vector<std::uint32_t>& pairable = state_->pairable;
    try {
      pairable.push_back(position);
    } catch (...) {
      signals.signals_.pop_back();
      throw;
    }
    if (pairable.size() > 1 &&
        *signals.signals_[pairable[pairable.size() - 2]].name_ > entry.first) {
      state_->pairableAscending = false;
    }
  }
  entry.second = &signals.signals_.back();
}

void CDesignBuilder::SetIoStandardList(std::vector<std::string> ioStandards) {
  state_->design->ioStandards_ = std::move(ioStandards);
}

void CDesignBuilder::SetTypeList(std::vector<std::string> types) {
  state_->design->types_.types_ = std::move(types);
}

void CDesignBuilder::SetSignalPairing(const std::string& name, lib::EPinPolarity polarity,
                                      std::string diffName) {
  CSignal* const found = state_->SignalFind(name);
  if (found == nullptr) throw std::invalid_argument("Unknown signal " + QuotedName(name));
  if (diffName == name) {
    throw std::invalid_argument("Signal " + QuotedName(name) + " names itself as its other leg");
  }
  found->polarity_ = polarity;
  found->diffName_ = &state_->design->signals_.Hold(std::move(diffName));
  state_->explicitlyPaired.push_back(found);
}

void CDesignBuilder::SetBankSupply(std::string bank, std::string volts) {
  if (!IsVoltageText(volts)) {
    throw std::invalid_argument("Supply " + QuotedName(volts) + " of bank " + QuotedName(bank) +
                                " is not a voltage: write volts as a decimal number, e.g. \"3.3\"");
  }
  const auto& pins = state_->design->manager_.pins_;
  if (std::none_of(pins.begin(), pins.end(),
                   [&](const lib::KPin& pin) { return pin.BankGet() == bank; })) {
    throw std::invalid_argument("Bank " + QuotedName(bank) + " is not a bank of the part's pins");
  }
  CBankSupplies& supplies = state_->design->bankSupplies_;
  for (const auto& entry : supplies) {
    if (entry.first == bank) {
      throw std::invalid_argument("Supply of bank " + QuotedName(bank) + " given twice");
    }
  }
  supplies.emplace_back(std::move(bank), std::move(volts));
}

// Pairs the signals that were not paired explicitly: the other leg named by an explicitly
// paired signal gets the other polarity and that signal's name; then by name, both legs
// signals and neither paired explicitly.
void CDesignBuilder::PairSignalsByName() {
  std::vector<const CSignal*> fixed = state_->explicitlyPaired;
  std::sort(fixed.begin(), fixed.end());
  const auto isFixed = [&](const CSignal* s) {
    return std::binary_search(fixed.begin(), fixed.end(), s);
  };
  for (const CSignal* leg : state_->explicitlyPaired) {
    CSignal* const other = state_->SignalFind(*leg->diffName_);
    if (other == nullptr || isFixed(other) || leg->polarity_ == lib::ePolarityNone) continue;
    other->polarity_ = leg->polarity_ == lib::ePolarityP ? lib::ePolarityN : lib::ePolarityP;
    other->diffName_ = leg->name_;
  }
  auto& signals = state_->design->signals_.signals_;
  std::vector<std::uint32_t>& pairable = state_->pairable;
  const auto nameOf = [&](std::uint32_t i) -> std::string_view { return *signals[i].name_; };
  if (!state_->pairableAscending) {
    std::sort(pairable.begin(), pairable.end(),
              [&](std::uint32_t a, std::uint32_t b) { return nameOf(a) < nameOf(b); });
  }
  std::string& partner = state_->partner;
  lib::EPinPolarity polarity = lib::ePolarityNone;
  // The pairs found do not depend on the order of the walk: a name's partner by the convention
  // has that name as its own partner.
  for (std::size_t k = 0; k < pairable.size(); ++k) {
    CSignal* const signal = &signals[pairable[k]];
    const std::string_view name = *signal->name_;
    const auto paired = [&](const CSignal* s) {
      return isFixed(s) || (s->polarity_ != lib::ePolarityNone && *s->diffName_ != name);
    };
    if (paired(signal)) continue;
    PairByName(name, &partner, &polarity);
    // The N leg's partner sorts after it ('p' after 'n', 'P' after 'N'), the P leg's before.
    const std::string_view wanted = partner;
    CSignal* other = nullptr;
    if (polarity == lib::ePolarityN) {
      const auto found = GallopLowerBound(
          pairable.begin() + k + 1, pairable.end(), wanted,
          [&](std::uint32_t i, std::string_view text) { return nameOf(i) < text; });
      if (found != pairable.end() && nameOf(*found) == wanted) other = &signals[*found];
    } else {
      const auto found = GallopLowerBound(
          pairable.rbegin() + (pairable.size() - k), pairable.rend(), wanted,
          [&](std::uint32_t i, std::string_view text) { return nameOf(i) > text; });
      if (found != pairable.rend() && nameOf(*found) == wanted) other = &signals[*found];
    }
    if (other == nullptr || paired(other)) continue;
    signal->polarity_ = polarity;
    signal->diffName_ = other->name_;
  }
}

std::unique_ptr<db::CFpgaDatabase> CDesignBuilder::Build() {
  PairSignalsByName();
  state_->design->links_ = std::make_unique<CDesignLinks>(*state_->design);
  auto fresh = std::make_unique<CState>();
  std::swap(state_, fresh);
  return std::move(fresh->design);
}

}  // namespace db
