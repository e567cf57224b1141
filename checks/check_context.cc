#include "checks/check_context.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "host/db/text_index.h"
#include "host/lib/pin_function.h"
#include "util/text/nearest_names.h"

namespace checks {

namespace {

// How many lookups ahead the index fetches slots and pins, so that their cache misses overlap.
constexpr std::size_t kAhead = 16;

std::uint32_t HashOf(const std::string& text) {
  const std::uint64_t hash = std::hash<std::string>()(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string ListText(const std::vector<std::string>& values, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < values.size() && i < limit; ++i) {
    text += (i == 0 ? "" : ", ") + values[i];
  }
  if (values.size() > limit) text += " and " + std::to_string(values.size() - limit) + " more";
  return text;
}

std::string DidYouMean(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  return " Did you mean " + util::AlternativesText(names) + "?";
}

void SortedInsert(std::vector<std::uint32_t>& values, std::uint32_t value) {
  const auto at = std::lower_bound(values.begin(), values.end(), value);
  if (at == values.end() || *at != value) values.insert(at, value);
}

void SortedErase(std::vector<std::uint32_t>& values, std::uint32_t value) {
  const auto at = std::lower_bound(values.begin(), values.end(), value);
  if (at != values.end() && *at == value) values.erase(at);
}

CCheckContext::CCheckContext(const db::CFpgaDatabase& design, const rdp::CDataProvider& provider)
    : design(design), provider(provider) {
  IndexPins();
  FindPartners();
  IndexSignals();
}

CCheckContext::~CCheckContext() = default;

// Pins, their banks and the index of their numbers, which the builder keeps unique.
void CCheckContext::IndexPins() {
  std::unordered_map<std::string, std::uint32_t> bankIndex;
  const db::CFPGAPinContainer& container = design.PinContainerGet();
  const db::CFPGAPinIterator end = container.FPGAPinEnd();
  for (auto it = container.FPGAPinBegin(); it != end; ++it) {
    const db::CFPGAPin* pin = it->get();
    pins.push_back(pin);
    libraryPins.push_back(&pin->GetLibPin());
  }
  pinNumbers_.Build(pins, &db::CPin::PinNumberGet);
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
void CCheckContext::FindPartners() {
  pinPartner.assign(pins.size(), kNone);
  std::unique_ptr<db::CTextIndex> libraryIds;  // library pin id => pin, made when needed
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
    std::uint32_t found = pinNumbers_.Find(partner);
    if (found == kNone || libraryPins[found]->IdGet() != partner) {
      if (!libraryIds) {
        libraryIds = std::make_unique<db::CTextIndex>();
        libraryIds->Reserve(pins.size());
        for (std::size_t j = 0; j < pins.size(); ++j) {
          if (libraryIds->Find(libraryPins[j]->IdGet(), libraryIdOf) == db::CTextIndex::kNone) {
            libraryIds->Insert(libraryPins[j]->IdGet(), static_cast<std::uint32_t>(j));
          }
        }
      }
      const std::uint32_t byId = libraryIds->Find(partner, libraryIdOf);
      if (byId != db::CTextIndex::kNone) found = byId;
    }
    if (found != kNone && found != i) pinPartner[i] = found;
  }
}

// Signals, their standards and pins, and the pins' occupants.
void CCheckContext::IndexSignals() {
  const db::CSignalMap& map = design.SignalContainerGet().SignalMapGet();
  signals.reserve(map.size());
  signalStandard.reserve(map.size());
  pinOccupant.assign(pins.size(), kNone);
  std::unordered_map<std::string, std::uint32_t> standardIndex;
  const lib::KManager& manager = design.LibManagerGet();
  const lib::KPartId& part = design.PartIdGet();
  std::string lastStandard;  // signals of a standard often come together
  for (const auto& entry : map) {
    const db::CSignal* signal = entry.second;
    const auto index = static_cast<std::uint32_t>(signals.size());
    signals.push_back(signal);
    const db::CProperty standardProperty = signal->IoStandardGet();
    const std::string& standard = standardProperty.get();
    if (standard.empty()) {
      signalStandard.push_back(kNone);
    } else if (index > 0 && signalStandard.back() != kNone && standard == lastStandard) {
      signalStandard.push_back(signalStandard.back());
    } else {
      lastStandard = standard;
      auto [found, added] =
          standardIndex.emplace(standard, static_cast<std::uint32_t>(standards.size()));
      if (added) standards.push_back({standard, manager.IoStandardGet(part, standard)});
      signalStandard.push_back(found->second);
    }
  }
  // The signals' pins, looked up together so that the lookups overlap, and what the rules ask
  // of them.
  std::vector<const std::string*> placements;
  std::vector<std::uint32_t> placed;  // the signals that name a pin
  for (std::uint32_t s = 0; s < signals.size(); ++s) {
    if (signals[s]->PinGet().empty()) continue;
    placements.push_back(&signals[s]->PinGet());
    placed.push_back(s);
  }
  placedCount_ = placed.size();
  anyPlaced = placedCount_ > 0;
  std::vector<std::uint32_t> found;
  pinNumbers_.FindAll(placements, found);
  signalPin.assign(signals.size(), kNone);
  signalBank.assign(signals.size(), kNone);
  signalPinUse.assign(signals.size(), lib::KPinUse());
  bankSignals.assign(banks.size(), {});
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (i + kAhead < placed.size() && found[i + kAhead] != kNone) {
      __builtin_prefetch(libraryPins[found[i + kAhead]]);
      __builtin_prefetch(&pinOccupant[found[i + kAhead]], 1);
    }
    const std::uint32_t index = placed[i];
    const std::uint32_t pin = found[i];
    if (pin == kNone) continue;
    signalPin[index] = pin;
    signalBank[index] = pinBank[pin];
    signalPinUse[index] = libraryPins[pin]->UseGet();
    if (pinBank[pin] != kNone) bankSignals[pinBank[pin]].push_back(index);
    if (pinOccupant[pin] == kNone) {
      pinOccupant[pin] = index;
    } else {
      std::vector<std::uint32_t>& onPin = sharedPins[pin];
      if (onPin.empty()) onPin.push_back(pinOccupant[pin]);
      onPin.push_back(index);
    }
  }
}

const std::vector<std::uint32_t>& CCheckContext::InScope(const std::vector<std::uint32_t>& narrowed,
                                                         std::vector<std::uint32_t>& all,
                                                         std::size_t count) const {
  if (!scope.all) return narrowed;
  if (all.size() != count) {
    all.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) all[i] = i;
  }
  return all;
}

const std::vector<std::uint32_t>& CCheckContext::SignalsInScope() {
  return InScope(scope.signals, allSignals_, signals.size());
}

const std::vector<std::uint32_t>& CCheckContext::PinsInScope() {
  return InScope(scope.pins, allPins_, pins.size());
}

const std::vector<std::uint32_t>& CCheckContext::BanksInScope() {
  return InScope(scope.banks, allBanks_, banks.size());
}

std::vector<std::uint32_t> CCheckContext::SignalsOn(std::uint32_t pin) const {
  if (pinOccupant[pin] == kNone) return {};
  const auto shared = sharedPins.find(pin);
  return shared == sharedPins.end() ? std::vector<std::uint32_t>{pinOccupant[pin]} : shared->second;
}

std::uint32_t CCheckContext::SignalNamed(const std::string& name) const {
  const auto found =
      std::lower_bound(signals.begin(), signals.end(), name,
                       [](const db::CSignal* s, const std::string& n) { return s->NameGet() < n; });
  if (found == signals.end() || (*found)->NameGet() != name) return kNone;
  return static_cast<std::uint32_t>(found - signals.begin());
}

void CCheckContext::PinLeave(std::uint32_t pin, std::uint32_t s) {
  const auto shared = sharedPins.find(pin);
  if (shared == sharedPins.end()) {
    pinOccupant[pin] = kNone;
    return;
  }
  SortedErase(shared->second, s);
  pinOccupant[pin] = shared->second.front();
  if (shared->second.size() == 1) sharedPins.erase(shared);
}

void CCheckContext::PinTake(std::uint32_t pin, std::uint32_t s) {
  if (pinOccupant[pin] == kNone) {
    pinOccupant[pin] = s;
    return;
  }
  std::vector<std::uint32_t>& onPin = sharedPins[pin];
  if (onPin.empty()) onPin.push_back(pinOccupant[pin]);
  SortedInsert(onPin, s);
  pinOccupant[pin] = onPin.front();
}

void CCheckContext::SignalPinChanged(std::uint32_t s, const std::string& oldText) {
  const std::uint32_t oldPin = signalPin[s];
  if (oldPin != kNone) {
    PinLeave(oldPin, s);
    if (pinBank[oldPin] != kNone) SortedErase(bankSignals[pinBank[oldPin]], s);
  }
  const std::string& text = signals[s]->PinGet();
  placedCount_ += (text.empty() ? 0 : 1);
  placedCount_ -= (oldText.empty() ? 0 : 1);
  anyPlaced = placedCount_ > 0;
  const std::uint32_t pin = text.empty() ? kNone : pinNumbers_.Find(text);
  signalPin[s] = pin;
  signalBank[s] = pin == kNone ? kNone : pinBank[pin];
  signalPinUse[s] = pin == kNone ? lib::KPinUse() : libraryPins[pin]->UseGet();
  if (pin == kNone) return;
  PinTake(pin, s);
  if (pinBank[pin] != kNone) SortedInsert(bankSignals[pinBank[pin]], s);
}

const std::vector<bool>& CCheckContext::GlobalClockPins() {
  if (!globalClockPinsFound_) {
    globalClockPinsFound_ = true;
    globalClockPins_.assign(pins.size(), false);
    for (std::uint32_t p = 0; p < pins.size(); ++p) {
      globalClockPins_[p] =
          libraryPins[p] != nullptr && lib::DrivesGlobalBuffer(libraryPins[p]->FunctionGet());
      if (globalClockPins_[p]) globalClockPinList_.push_back(p);
    }
  }
  return globalClockPins_;
}

const std::vector<std::uint32_t>& CCheckContext::GlobalClockPinList() {
  GlobalClockPins();
  return globalClockPinList_;
}

void CCheckContext::CPinTextIndex::Build(const std::vector<const db::CFPGAPin*>& pins,
                                         Getter text) {
  pins_ = &pins;
  text_ = text;
  std::size_t size = 16;
  while (size < pins.size() * 2) size *= 2;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  std::vector<std::uint32_t> hashes(pins.size());
  for (std::size_t i = 0; i < pins.size(); ++i) hashes[i] = HashOf((pins[i]->*text)());
  for (std::size_t i = 0; i < pins.size(); ++i) {
    if (i + kAhead < pins.size()) __builtin_prefetch(&slots_[hashes[i + kAhead] & mask], 1);
    const std::string& key = (pins[i]->*text)();
    const std::uint64_t hash = hashes[i];
    std::size_t slot = hash & mask;
    bool known = false;  // a later pin of the same text is found as the first
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
      const auto other = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
      if (slots_[slot] >> 32 == hash && (pins[other]->*text)() == key) known = true;
      if (known) break;
    }
    if (!known) slots_[slot] = hash << 32 | (i + 1);
  }
}

void CCheckContext::CPinTextIndex::FindAll(const std::vector<const std::string*>& texts,
                                           std::vector<std::uint32_t>& found) const {
  const std::size_t count = texts.size();
  found.assign(count, kNone);
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  std::vector<std::uint32_t> hashes(count);
  for (std::size_t i = 0; i < count; ++i) hashes[i] = HashOf(*texts[i]);
  // The pin of the first slot of an equal hash, confirmed by its text below.
  std::vector<std::uint32_t> candidates(count, kNone);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(&slots_[hashes[i + kAhead] & mask]);
    for (std::size_t slot = hashes[i] & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
      if (slots_[slot] >> 32 == hashes[i]) {
        candidates[i] = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count && candidates[i + kAhead] != kNone) {
      __builtin_prefetch((*pins_)[candidates[i + kAhead]]);
    }
    if (candidates[i] == kNone) continue;
    // After an unequal text of an equal hash, the search slot by slot.
    found[i] = ((*pins_)[candidates[i]]->*text_)() == *texts[i] ? candidates[i] : Find(*texts[i]);
  }
}

std::uint32_t CCheckContext::CPinTextIndex::Find(const std::string& text) const {
  if (slots_.empty()) return kNone;
  const std::uint64_t hash = HashOf(text);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if (slots_[slot] >> 32 != hash) continue;
    const auto pin = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
    if (((*pins_)[pin]->*text_)() == text) return pin;
  }
  return kNone;
}

const CSourceAnswer& CCheckContext::Answer(const std::string& name,
                                           const rdp::ParameterMap& parameters) {
  auto key = std::make_pair(name, parameters);
  auto it = answers_.find(key);
  if (it != answers_.end()) return it->second;
  return answers_.emplace(std::move(key), Call(name, parameters)).first->second;
}

CSourceAnswer CCheckContext::Call(const std::string& name,
                                  const rdp::ParameterMap& parameters) const {
  CSourceAnswer answer;
  answer.ok = provider.CallDataSource(name, parameters, &answer.values, &answer.error);
  if (!answer.ok && answer.error.empty()) answer.error = "it gave no reason";
  return answer;
}

bool CCheckContext::AnswerChanged(const std::string& name, const rdp::ParameterMap& parameters) {
  const auto key = std::make_pair(name, parameters);
  const auto kept = answers_.find(key);
  if (kept == answers_.end()) return false;  // not asked yet: the next check asks afresh
  CSourceAnswer answer = Call(name, parameters);
  if (answer.ok == kept->second.ok && answer.values == kept->second.values &&
      answer.error == kept->second.error) {
    return false;
  }
  kept->second = std::move(answer);
  return true;
}

void CCheckContext::Report(const std::string& ruleId, EFoundAt at, std::uint64_t order,
                           std::string signal, std::string pin, std::string bank,
                           std::string message) {
  CFoundViolation entry;
  entry.at = at;
  entry.violation.ruleId = ruleId;
  entry.violation.signal = std::move(signal);
  entry.violation.pin = std::move(pin);
  entry.violation.bank = std::move(bank);
  entry.violation.message = std::move(message);
  entry.order = order;
  found.push_back(std::move(entry));
}

void CCheckContext::ReportFailedSource(const std::string& ruleId, const std::string& name,
                                       const CSourceAnswer& answer) {
  Report(ruleId, EFoundAt::eDesign, 0, "", "", "",
         "The data source " + name + " answered false (" + answer.error +
             "), so this rule could not be checked. Fix the data source or its parameters.");
}

std::string CCheckContext::PinNumberOf(std::uint32_t pin) const {
  return pin == kNone ? std::string() : pins[pin]->PinNumberGet();
}

std::string CCheckContext::BankOf(std::uint32_t pin) const {
  return pin == kNone || pinBank[pin] == kNone ? std::string() : banks[pinBank[pin]];
}

const CCandidatePins& CCheckContext::Candidates() {
  if (!candidates_) candidates_ = std::make_unique<CCandidatePins>(*this);
  return *candidates_;
}

bool CCheckContext::CandidatesRefresh(const std::vector<std::uint32_t>& banks) {
  return candidates_ && candidates_->Refresh(*this, banks);
}

std::vector<std::string> CCheckContext::NearestPins(const std::string& text) {
  if (pinNames_.empty()) pinNames_.Build(pins, &db::CPin::PinNameGet);
  const std::uint32_t byName = pinNames_.Find(text);
  if (byName != kNone) return {pins[byName]->PinNumberGet()};
  if (!pinNumberSuggester_) {
    std::vector<std::string> numbers;
    numbers.reserve(pins.size());
    for (const db::CFPGAPin* pin : pins) numbers.push_back(pin->PinNumberGet());
    pinNumberSuggester_ = std::make_unique<util::CNameSuggester>(numbers);
  }
  return pinNumberSuggester_->Nearest(text, 3);
}

}  // namespace checks
