#include "checks/candidate_pins.h"

#include "checks/check_context.h"
#include "host/db/bank_supply.h"

namespace checks {

CCandidatePins::CCandidatePins(const CCheckContext& c) : banks_(c.banks.size()) {
  for (std::uint32_t b = 0; b < c.banks.size(); ++b) {
    banks_[b].supply = c.design.BankSupplyGet(c.banks[b]);
  }
  for (std::uint32_t s = 0; s < c.signals.size(); ++s) {
    const std::uint32_t bank = c.signalBank[s];
    const std::uint32_t standard = c.signalStandard[s];
    if (bank == CCheckContext::kNone || standard == CCheckContext::kNone || !c.standards[standard].library) continue;
    const lib::KIoStandardFacts& facts = c.standards[standard].library->FactsGet();
    if (banks_[bank].supply.empty()) banks_[bank].supply = facts.bankVoltage;
    banks_[bank].needsVref = banks_[bank].needsVref || facts.needsVref;
  }
  const auto keep = [](std::vector<std::uint32_t>& pins, std::uint32_t pin) {
    if (pins.size() < kKept) pins.push_back(pin);
  };
  for (std::uint32_t p = 0; p < c.pins.size(); ++p) {
    const std::uint32_t bank = c.pinBank[p];
    const lib::KPin& pin = *c.libraryPins[p];
    if (bank == CCheckContext::kNone || c.pinOccupant[p] != CCheckContext::kNone || pin.KindGet() != lib::ePinIo) continue;
    CBank& entry = banks_[bank];
    if (pin.VrefPinGet()) {
      keep(entry.vref, p);
    } else if (pin.InputOnlyGet()) {
      keep(entry.inputOnly, p);
    } else {
      keep(entry.plain, p);
    }
    const std::uint32_t partner = c.pinPartner[p];
    if (pin.PolarityGet() == lib::ePolarityP && partner != CCheckContext::kNone &&
        c.pinOccupant[partner] == CCheckContext::kNone) {
      keep(entry.pairs, p);
    }
  }
}

bool CCandidatePins::SupplyFits(const CBank& bank, const std::string& voltage) const {
  return voltage.empty() || bank.supply.empty() || db::SameVoltage(bank.supply, voltage);
}

const std::vector<CCandidatePins::CCandidate>& CCandidatePins::PinCandidates(
    const lib::KIoStandard* standard, bool drives) const {
  const auto [it, added] = pinCandidates_.try_emplace({standard, drives});
  if (!added) return it->second;
  const lib::KIoStandardFacts facts = standard ? standard->FactsGet() : lib::KIoStandardFacts();
  // The first pins of the first banks that have any, one bank more than a message names, so
  // that leaving out any one bank still leaves enough.
  std::size_t banksTaken = 0;
  for (std::uint32_t b = 0; b < banks_.size() && banksTaken <= kKept; ++b) {
    const CBank& bank = banks_[b];
    if (!SupplyFits(bank, facts.bankVoltage)) continue;
    std::vector<const std::vector<std::uint32_t>*> kinds;
    if (facts.differential) {
      kinds = {&bank.pairs};
    } else {
      kinds = {&bank.plain};
      if (!drives) kinds.push_back(&bank.inputOnly);
      if (!facts.needsVref && !bank.needsVref) kinds.push_back(&bank.vref);
    }
    std::size_t taken = 0;
    for (const std::vector<std::uint32_t>* pins : kinds) {
      for (const std::uint32_t p : *pins) {
        if (taken < kKept) {
          it->second.push_back({b, p});
          ++taken;
        }
      }
    }
    if (taken > 0) ++banksTaken;
  }
  return it->second;
}

std::vector<std::string> CCandidatePins::PinsFor(const CCheckContext& c,
                                                 const lib::KIoStandard* standard, bool drives,
                                                 std::uint32_t exceptBank) const {
  std::vector<std::string> found;
  for (const CCandidate& candidate : PinCandidates(standard, drives)) {
    if (candidate.bank == exceptBank || found.size() == kKept) continue;
    found.push_back(c.PinNumberOf(candidate.pin) + " (bank " + c.banks[candidate.bank] + ")");
  }
  return found;
}

std::vector<std::string> CCandidatePins::BanksFor(const CCheckContext& c,
                                                  const std::string& voltage,
                                                  std::uint32_t exceptBank) const {
  const auto [it, added] = bankCandidates_.try_emplace(voltage);
  if (added) {  // the first banks that fit, one more than a message names
    for (std::uint32_t b = 0; b < banks_.size() && it->second.size() <= kKept; ++b) {
      const CBank& bank = banks_[b];
      if (!SupplyFits(bank, voltage)) continue;
      if (bank.plain.empty() && bank.inputOnly.empty() && bank.vref.empty()) continue;
      it->second.push_back(b);
    }
  }
  std::vector<std::string> found;
  for (const std::uint32_t b : it->second) {
    if (b == exceptBank || found.size() == kKept) continue;
    const CBank& bank = banks_[b];
    found.push_back(c.banks[b] + " (" +
                    (bank.supply.empty() ? std::string("no supply yet") : bank.supply + " V") +
                    ")");
  }
  return found;
}

std::string FreePinsText(const std::vector<std::string>& pins) {
  return pins.empty() ? "" : " Free pins that would do: " + ListText(pins) + ".";
}

}  // namespace checks
