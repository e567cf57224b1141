/*
 * Works out which free pins and banks a violation's message can offer. Each bank is first reduced
 * to a supply and its first few free pins of each kind. Candidate lists are then built from these
 * summaries on first request and kept, one per standard and direction or per voltage, without
 * regard to the bank a caller leaves out. That bank is dropped only when the texts are made, so
 * one list serves every caller. After a change, Refresh must be given the affected banks, because
 * the others keep their old summaries.
 */
#include "checks/candidate_pins.h"

#include <algorithm>

#include "checks/check_context.h"
#include "host/db/bank_supply.h"

namespace checks {

CCandidatePins::CCandidatePins(const CCheckContext& c) {
  banks_.reserve(c.banks.size());
  for (std::uint32_t b = 0; b < c.banks.size(); ++b) banks_.push_back(BankOf(c, b));
}

// Texts are only ever appended, so a place handed out earlier stays valid. "1.8" and "1.80" get
// separate places, since they are matched here as text and compared as voltages later.
std::uint32_t CCandidatePins::SupplyTextOf(const std::string& supply) {
  const auto held = std::find(supplyTexts_.begin(), supplyTexts_.end(), supply);
  if (held != supplyTexts_.end()) return static_cast<std::uint32_t>(held - supplyTexts_.begin());
  supplyTexts_.push_back(supply);
  return static_cast<std::uint32_t>(supplyTexts_.size() - 1);
}

CCandidatePins::CBank CCandidatePins::BankOf(const CCheckContext& c, std::uint32_t b) {
  CBank bank;
  bank.supply = c.design.BankSupplyGet(c.banks[b]);
  // The design's own supply wins; failing that, the first signal here whose standard names a bank
  // voltage sets it. The loop runs on after that because any later signal may still need VREF.
  for (const std::uint32_t s : c.bankSignals[b]) {
    const std::uint32_t standard = c.signalStandard[s];
    if (standard == CCheckContext::kNone || !c.standards[standard].library) continue;
    const lib::KIoStandardFacts& facts = c.standards[standard].library->FactsGet();
    if (bank.supply.empty()) bank.supply = facts.bankVoltage;
    bank.needsVref = bank.needsVref || facts.needsVref;
  }
  bank.supplyText = SupplyTextOf(bank.supply);
  const auto keep = [](std::vector<std::uint32_t>& pins, std::uint32_t pin) {
    if (pins.size() < kKept) pins.push_back(pin);
  };
  for (const std::uint32_t p : c.bankPins[b]) {
    const lib::KPinUse& pin = c.pinUse[p];
    if (c.pinOccupant[p] != CCheckContext::kNone || pin.kind != lib::ePinIo) continue;
    if (pin.vref) {
      keep(bank.vref, p);
    } else if (pin.inputOnly) {
      keep(bank.inputOnly, p);
    } else {
      keep(bank.plain, p);
    }
    const std::uint32_t partner = c.pinPartner[p];
    // A free pair is recorded by its P pin, in addition to that pin's entry by kind above, so
    // single-ended signals can be offered it too.
    if (pin.polarity == lib::ePolarityP && partner != CCheckContext::kNone &&
        c.pinOccupant[partner] == CCheckContext::kNone) {
      keep(bank.pairs, p);
    }
  }
  return bank;
}

bool CCandidatePins::Refresh(const CCheckContext& c, const std::vector<std::uint32_t>& banks) {
  bool changed = false;
  std::vector<std::uint32_t> resupplied;  // banks whose supply, which BanksFor names, changed
  for (const std::uint32_t b : banks) {
    CBank bank = BankOf(c, b);
    if (bank == banks_[b]) continue;
    if (bank.supply != banks_[b].supply) resupplied.push_back(b);
    banks_[b] = std::move(bank);
    changed = true;
  }
  if (!changed) return false;
  // The answers given so far, made again over the new banks.
  const auto pinCandidates = std::move(pinCandidates_);
  const auto bankCandidates = std::move(bankCandidates_);
  // A moved-from map has unspecified contents, so both are cleared to make sure the calls below
  // build new lists.
  pinCandidates_.clear();
  bankCandidates_.clear();
  bool differs = false;
  for (const auto& [key, candidates] : pinCandidates) {
    // Once an answer differs, the short circuit skips the rest; those lists are built when next
    // asked for.
    differs = differs || PinCandidates(key.first, key.second) != candidates;
  }
  for (const auto& [voltage, candidates] : bankCandidates) {
    const std::vector<std::uint32_t>& now = BankCandidates(voltage);
    differs = differs || now != candidates;
    // The same banks can still give a new text, because BanksFor prints the supply: bank 3 going
    // from none to "1.80" stays the candidate for 1.8 V, but "no supply yet" becomes "1.80 V".
    for (const std::uint32_t b : resupplied) {
      differs = differs || std::find(now.begin(), now.end(), b) != now.end();
    }
  }
  return differs;
}

bool CCandidatePins::SupplyFits(const std::string& supply, const std::string& voltage) const {
  if (voltage.empty() || supply.empty()) return true;
  // A design has few distinct supply texts: each pair is compared as voltages once.
  const auto [known, added] = sameVoltages_.try_emplace({supply, voltage}, false);
  if (added) known->second = db::SameVoltage(supply, voltage);
  return known->second;
}

std::vector<bool> CCandidatePins::SuppliesFitting(const std::string& voltage) const {
  std::vector<bool> fits(supplyTexts_.size());
  for (std::size_t i = 0; i < fits.size(); ++i) fits[i] = SupplyFits(supplyTexts_[i], voltage);
  return fits;
}

const std::vector<CCandidatePins::CCandidate>& CCandidatePins::PinCandidates(
    const lib::KIoStandard* standard, bool drives) const {
  // The entry is inserted empty and filled in place, so a search that finds nothing is remembered
  // as well. Map references stay valid when other keys are added.
  const auto [it, added] = pinCandidates_.try_emplace({standard, drives});
  if (!added) return it->second;
  const lib::KIoStandardFacts facts = standard ? standard->FactsGet() : lib::KIoStandardFacts();
  // The first pins of the first banks that have any, one bank more than a message names, so
  // that leaving out any one bank still leaves enough.
  std::size_t banksTaken = 0;
  const std::vector<bool> fits = SuppliesFitting(facts.bankVoltage);
  // Up to four banks are taken, each with at least one pin, so three pins remain whichever bank is
  // left out.
  for (std::uint32_t b = 0; b < banks_.size() && banksTaken <= kKept; ++b) {
    const CBank& bank = banks_[b];
    if (!fits[bank.supplyText]) continue;
    std::vector<const std::vector<std::uint32_t>*> kinds;
    if (facts.differential) {
      kinds = {&bank.pairs};
    } else {
      kinds = {&bank.plain};
      if (!drives) kinds.push_back(&bank.inputOnly);
      // VREF pins serve as ordinary ones only if neither this standard nor a signal already in the
      // bank needs the reference.
      if (!facts.needsVref && !bank.needsVref) kinds.push_back(&bank.vref);
    }
    std::size_t taken = 0;
    for (const std::vector<std::uint32_t>* pins : kinds) {
      for (const std::uint32_t p : *pins) {
        // The limit of three covers all kinds together, so with three plain pins free no
        // input-only or VREF pin is listed.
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

const std::vector<std::uint32_t>& CCandidatePins::BankCandidates(
    const std::string& voltage) const {
  const auto [it, added] = bankCandidates_.try_emplace(voltage);
  if (added) {  // the first banks that fit, one more than a message names
    const std::vector<bool> fits = SuppliesFitting(voltage);
    for (std::uint32_t b = 0; b < banks_.size() && it->second.size() <= kKept; ++b) {
      const CBank& bank = banks_[b];
      if (!fits[bank.supplyText]) continue;
      // Pairs need no test of their own: a free P pin also went into one of these three lists.
      if (bank.plain.empty() && bank.inputOnly.empty() && bank.vref.empty()) continue;
      it->second.push_back(b);
    }
  }
  return it->second;
}

std::vector<std::string> CCandidatePins::BanksFor(const CCheckContext& c,
                                                  const std::string& voltage,
                                                  std::uint32_t exceptBank) const {
  std::vector<std::string> found;
  for (const std::uint32_t b : BankCandidates(voltage)) {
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
