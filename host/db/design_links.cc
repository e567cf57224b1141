#include "host/db/design_links.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "host/db/design_edit.h"
#include "host/db/fpga_database.h"
#include "host/db/text_index.h"

namespace db {
namespace {

// How many texts ahead the pin number index fetches slots and pins.
constexpr std::size_t kAhead = 16;

// Whether `a` and `b` are the same text; short texts that differ (pin ids) most often differ
// in their last byte, compared before the rest.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && (a.empty() || (a.back() == b.back() && a == b));
}

}  // namespace

CDesignLinks::CDesignLinks() = default;

CDesignLinks::CDesignLinks(const CFpgaDatabase& design)
    : pinEdits_(CDesignEdit::SignalPinEditsGet()) {
  LinkPins(design);
  FindPartners();
  LinkSignals(design);
}

bool CDesignLinks::Of(const CFpgaDatabase& design) const {
  return pinContainer_ == &design.PinContainerGet() &&
         signalMap_ == &design.SignalContainerGet().SignalMapGet();
}

bool CDesignLinks::SignalPinsHold() const {
  return signalMap_ && CDesignEdit::SignalPinEditsGet() == pinEdits_;
}

std::uint32_t CDesignLinks::PinNumbered(std::string_view number) const {
  return pinNumbers_.Find(number);
}

void CDesignLinks::CPinNumberIndex::Build(const std::vector<const CFPGAPin*>& pins) {
  pins_ = &pins;
  std::size_t size = 16;
  while (size < pins.size() * 2) size *= 2;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  std::vector<std::uint32_t> hashes(pins.size());
  for (std::size_t i = 0; i < pins.size(); ++i) {
    hashes[i] = CTextIndex::HashOf(pins[i]->PinNumberGet());
  }
  for (std::size_t i = 0; i < pins.size(); ++i) {
    if (i + kAhead < pins.size()) __builtin_prefetch(&slots_[hashes[i + kAhead] & mask], 1);
    const std::uint64_t hash = hashes[i];
    std::size_t slot = hash & mask;
    bool known = false;  // a later pin of the same number is found as the first
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
      const auto other = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
      known = slots_[slot] >> 32 == hash && pins[other]->PinNumberGet() == pins[i]->PinNumberGet();
      if (known) break;
    }
    if (!known) slots_[slot] = hash << 32 | (i + 1);
  }
}

std::uint32_t CDesignLinks::CPinNumberIndex::Find(std::string_view number) const {
  if (slots_.empty()) return kNone;
  const std::uint64_t hash = CTextIndex::HashOf(number);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if (slots_[slot] >> 32 != hash) continue;
    const auto pin = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
    if ((*pins_)[pin]->PinNumberGet() == number) return pin;
  }
  return kNone;
}

void CDesignLinks::CPinNumberIndex::FindAll(const std::vector<const CSignal*>& signals,
                                            const std::vector<std::uint32_t>& placed,
                                            const std::vector<std::uint32_t>& hashes,
                                            std::vector<std::uint32_t>& found) const {
  const std::size_t count = hashes.size();
  found.assign(count, kNone);
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  // First the pin of the first slot of an equal hash, confirmed by its number below.
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(&slots_[hashes[i + kAhead] & mask]);
    for (std::size_t slot = hashes[i] & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
      if (slots_[slot] >> 32 == hashes[i]) {
        found[i] = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      __builtin_prefetch(&signals[placed[i + kAhead]]->PinGet());
      if (found[i + kAhead] != kNone) __builtin_prefetch((*pins_)[found[i + kAhead]]);
    }
    if (found[i] == kNone) continue;
    // After an unequal number of an equal hash, the search slot by slot.
    const std::string& number = signals[placed[i]]->PinGet();
    if ((*pins_)[found[i]]->PinNumberGet() != number) found[i] = Find(number);
  }
}

// Pins, their banks and the index of their numbers.
void CDesignLinks::LinkPins(const CFpgaDatabase& design) {
  const CFPGAPinContainer& container = design.PinContainerGet();
  pinContainer_ = &container;
  const CFPGAPinIterator end = container.FPGAPinEnd();
  for (auto it = container.FPGAPinBegin(); it != end; ++it) pins.push_back(it->get());
  libraryPins.reserve(pins.size());
  pinUse.reserve(pins.size());
  for (const CFPGAPin* pin : pins) {
    libraryPins.push_back(&pin->GetLibPin());
    pinUse.push_back(pin->GetLibPin().UseGet());
  }
  pinNumbers_.Build(pins);
  std::unordered_map<std::string, std::uint32_t> bankIndex;
  pinBank.reserve(pins.size());
  std::vector<std::uint32_t> bankSizes;
  // Pins of a bank usually come together, and share its text.
  const std::string* lastBank = nullptr;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const std::string& bank = libraryPins[i]->BankGet();
    if (bank.empty()) {
      pinBank.push_back(kNone);
      lastBank = nullptr;
      continue;
    }
    if (lastBank && (lastBank == &bank || *lastBank == bank)) {
      pinBank.push_back(pinBank[i - 1]);
    } else {
      auto entry = bankIndex.find(bank);
      if (entry == bankIndex.end()) {
        entry = bankIndex.emplace(bank, static_cast<std::uint32_t>(banks.size())).first;
        banks.push_back(bank);
        bankSizes.push_back(0);
      }
      pinBank.push_back(entry->second);
    }
    ++bankSizes[pinBank.back()];
    lastBank = &bank;
  }
  bankPins.resize(banks.size());
  for (std::size_t b = 0; b < banks.size(); ++b) bankPins[b].reserve(bankSizes[b]);
  for (std::uint32_t p = 0; p < pins.size(); ++p) {
    if (pinBank[p] != kNone) bankPins[pinBank[p]].push_back(p);
  }
}

// The library names a pin's partner by its library id, which is most often the pin's number
// too; a partner outside the design is none.
void CDesignLinks::FindPartners() {
  pinPartner.assign(pins.size(), kNone);
  std::unique_ptr<CTextIndex> libraryIds;  // library pin id => pin, made when needed
  const auto libraryIdOf = [this](std::uint32_t pin) -> std::string_view {
    return libraryPins[pin]->IdGet();
  };
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const std::string& partner = libraryPins[i]->DiffNameGet();
    if (partner.empty()) continue;
    // The two pins of a pair are usually near each other in the pin walk, most often the next
    // or the one before: the last pin so named within two places, searched from the last.
    std::uint32_t near = kNone;
    const std::size_t first = i > 2 ? i - 2 : 0;
    for (std::size_t j = std::min(i + 2, pins.size() - 1) + 1; j-- > first;) {
      if (j != i && SameText(libraryPins[j]->IdGet(), partner)) {
        near = static_cast<std::uint32_t>(j);
        break;
      }
    }
    if (near != kNone) {
      pinPartner[i] = near;
      continue;
    }
    std::uint32_t found = PinNumbered(partner);
    if (found == kNone || libraryPins[found]->IdGet() != partner) {
      if (!libraryIds) {
        libraryIds = std::make_unique<CTextIndex>();
        libraryIds->Reserve(pins.size());
        for (std::size_t j = 0; j < pins.size(); ++j) {
          if (libraryIds->Find(libraryPins[j]->IdGet(), libraryIdOf) == CTextIndex::kNone) {
            libraryIds->Insert(libraryPins[j]->IdGet(), static_cast<std::uint32_t>(j));
          }
        }
      }
      const std::uint32_t byId = libraryIds->Find(partner, libraryIdOf);
      if (byId != CTextIndex::kNone) found = byId;
    }
    if (found != kNone && found != i) pinPartner[i] = found;
  }
}

// Signals, their standards and the pins they name.
void CDesignLinks::LinkSignals(const CFpgaDatabase& design) {
  const CSignalMap& map = design.SignalContainerGet().SignalMapGet();
  signalMap_ = &map;
  signals.reserve(map.size());
  signalNames.reserve(map.size());
  signalDirection.reserve(map.size());
  signalPolarity.reserve(map.size());
  signalProperties.reserve(map.size());
  signalStandard.reserve(map.size());
  std::unordered_map<std::string, std::uint32_t> standardIndex;
  const lib::KManager& manager = design.LibManagerGet();
  const lib::KPartId& part = design.PartIdGet();
  std::string lastStandard;  // signals of a standard often come together
  // The signals that name a pin, and the hashes of their pin texts, taken while each signal
  // is at hand.
  std::vector<std::uint32_t> placed;
  std::vector<std::uint32_t> placedHashes;
  placed.reserve(map.size());
  placedHashes.reserve(map.size());
  for (const auto& [name, signal] : map) {
    if (!signal->PinGet().empty()) {
      placed.push_back(static_cast<std::uint32_t>(signals.size()));
      placedHashes.push_back(CTextIndex::HashOf(signal->PinGet()));
    }
    signals.push_back(signal);
    signalNames.push_back(name);
    signalDirection.push_back(signal->DirectionGet());
    signalPolarity.push_back(signal->PolarityGet());
    signalProperties.push_back(&signal->AssignedPropertiesGet());
    const CProperty standardProperty = signal->IoStandardGet();
    const std::string& standard = standardProperty.get();
    if (standard.empty()) {
      signalStandard.push_back(kNone);
    } else if (signalStandard.size() > 0 && signalStandard.back() != kNone &&
               standard == lastStandard) {
      signalStandard.push_back(signalStandard.back());
    } else {
      lastStandard = standard;
      auto found = standardIndex.find(standard);
      if (found == standardIndex.end()) {
        found = standardIndex.emplace(standard, static_cast<std::uint32_t>(standards.size())).first;
        standards.push_back({standard, manager.IoStandardGet(part, standard)});
      }
      signalStandard.push_back(found->second);
    }
  }
  // Looked up together, so that the lookups overlap.
  std::vector<std::uint32_t> found;
  placedCount = placed.size();
  pinNumbers_.FindAll(signals, placed, placedHashes, found);
  signalPin.assign(signals.size(), kNone);
  for (std::size_t i = 0; i < placed.size(); ++i) signalPin[placed[i]] = found[i];
}

}  // namespace db
