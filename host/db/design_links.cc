#include "host/db/design_links.h"

#include <memory>
#include <unordered_map>

#include "host/db/fpga_database.h"

namespace db {

CDesignLinks::CDesignLinks() = default;

CDesignLinks::CDesignLinks(const CFpgaDatabase& design) {
  LinkPins(design);
  FindPartners();
  LinkSignals(design);
}

bool CDesignLinks::Of(const CFpgaDatabase& design) const {
  return pinContainer_ == &design.PinContainerGet() &&
         signalMap_ == &design.SignalContainerGet().SignalMapGet();
}

std::uint32_t CDesignLinks::PinNumbered(std::string_view number) const {
  return pinNumbers_.Find(
      number, [this](std::uint32_t pin) -> std::string_view { return pins[pin]->PinNumberGet(); });
}

// Pins, their banks and the index of their numbers.
void CDesignLinks::LinkPins(const CFpgaDatabase& design) {
  const CFPGAPinContainer& container = design.PinContainerGet();
  pinContainer_ = &container;
  const CFPGAPinIterator end = container.FPGAPinEnd();
  for (auto it = container.FPGAPinBegin(); it != end; ++it) {
    const CFPGAPin* pin = it->get();
    pins.push_back(pin);
    libraryPins.push_back(&pin->GetLibPin());
  }
  pinNumbers_.Reserve(pins.size());
  for (std::uint32_t p = 0; p < pins.size(); ++p) {
    const std::string& number = pins[p]->PinNumberGet();
    if (PinNumbered(number) == kNone) pinNumbers_.Insert(number, p);
  }
  std::unordered_map<std::string, std::uint32_t> bankIndex;
  pinBank.reserve(pins.size());
  const std::string* lastBank = nullptr;  // pins of a bank usually come together
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const std::string& bank = libraryPins[i]->BankGet();
    if (bank.empty()) {
      pinBank.push_back(kNone);
    } else if (lastBank && *lastBank == bank) {
      pinBank.push_back(pinBank[i - 1]);
    } else {
      auto [entry, added] = bankIndex.emplace(bank, static_cast<std::uint32_t>(banks.size()));
      if (added) banks.push_back(bank);
      pinBank.push_back(entry->second);
    }
    lastBank = bank.empty() ? nullptr : &bank;
  }
  bankPins.resize(banks.size());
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
    // The two pins of a pair are usually near each other in the pin walk.
    std::uint32_t near = kNone;
    for (std::size_t j = i > 2 ? i - 2 : 0; j < pins.size() && j <= i + 2; ++j) {
      if (j != i && libraryPins[j]->IdGet() == partner) near = static_cast<std::uint32_t>(j);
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
  signalStandard.reserve(map.size());
  signalPin.reserve(map.size());
  std::unordered_map<std::string, std::uint32_t> standardIndex;
  const lib::KManager& manager = design.LibManagerGet();
  const lib::KPartId& part = design.PartIdGet();
  std::string lastStandard;  // signals of a standard often come together
  for (const auto& [name, signal] : map) {
    signals.push_back(signal);
    signalNames.push_back(name);
    const std::string& pin = signal->PinGet();
    signalPin.push_back(pin.empty() ? kNone : PinNumbered(pin));
    const CProperty standardProperty = signal->IoStandardGet();
    const std::string& standard = standardProperty.get();
    if (standard.empty()) {
      signalStandard.push_back(kNone);
    } else if (signalStandard.size() > 0 && signalStandard.back() != kNone &&
               standard == lastStandard) {
      signalStandard.push_back(signalStandard.back());
    } else {
      lastStandard = standard;
      auto [found, added] =
          standardIndex.emplace(standard, static_cast<std::uint32_t>(standards.size()));
      if (added) standards.push_back({standard, manager.IoStandardGet(part, standard)});
      signalStandard.push_back(found->second);
    }
  }
}

}  // namespace db
