#include "checks/check_context.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "host/lib/pin_function.h"
#include "util/text/nearest_names.h"

namespace checks {

namespace {

// How many signals ahead the walk over the signals fetches their pin texts and pins, so that
// their cache misses overlap.
constexpr std::size_t kAhead = 8;

// How far from the signal it starts at SignalNamed looks for the very name it is given.
constexpr std::size_t kNearby = 8;

// A hash of the short texts that pin numbers are (FNV-1a), cheaper than the library's.
struct CShortTextHash {
  std::size_t operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return static_cast<std::size_t>(hash);
  }
};

}  // namespace

// What the walk over the pins notes of their numbers for CNumbersNear: the lengths they have,
// and the bytes they hold at each of their first kPlaces places and beyond.
struct CNumberShapes {
  static constexpr std::size_t kPlaces = 8;
  std::uint64_t lengths = 0;  // bit n: a number of n bytes (bit 63: of 63 or more)
  bool holds[kPlaces + 1][256] = {};  // [place, kPlaces for any further]

  void Note(const std::string& number) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(number.data());
    const std::size_t size = number.size();
    lengths |= std::uint64_t{1} << std::min<std::size_t>(size, 63);
    const std::size_t placed = std::min(size, kPlaces);
    for (std::size_t i = 0; i < placed; ++i) holds[i][bytes[i]] = true;
    for (std::size_t i = placed; i < size; ++i) holds[kPlaces][bytes[i]] = true;
  }
};

// The pins whose numbers are one edit or less from a text, case-folded as the suggester
// compares them, found without reading every number: each of the text's one-edit variants of
// a length some number has, the byte changed or inserted one that a number holds at that
// place, is spelt in each case the numbers use and looked up in the links' index of pin
// numbers (a design's pin numbers are distinct: the builder refuses a repeated one, so that a
// number found is the one pin that has it).
class CNumbersNear {
 public:
  CNumbersNear(const db::CDesignLinks& links, const CNumberShapes& shapes)
      : links_(links), lengths_(shapes.lengths) {
    // The bytes as util::ToLowerCase folds them.
    for (int byte = 0; byte < 256; ++byte) {
      fold_[byte] = static_cast<unsigned char>(std::tolower(byte));
    }
    for (int byte = 0; byte < 256; ++byte) {
      bool held = false;
      for (std::size_t place = 0; place <= CNumberShapes::kPlaces; ++place) {
        if (!shapes.holds[place][byte]) continue;
        held = true;
        std::string& at = foldedAt_[place];
        if (at.find(static_cast<char>(fold_[byte])) == std::string::npos) {
          at.push_back(static_cast<char>(fold_[byte]));
        }
      }
      if (held) spellings_[fold_[byte]].push_back(static_cast<char>(byte));
    }
    for (int folded = 0; folded < 256; ++folded) {
      const std::string& ways = spellings_[folded];
      spellingCount_[folded] = static_cast<std::uint16_t>(ways.size());
      firstSpelling_[folded] = ways.empty() ? '\0' : ways[0];
    }
  }

  // Appends to `near`, ascending and once each, the pins whose numbers are one edit or less
  // from `text`; false (and `near` as it was) when spelling the variants in every case the
  // numbers use would take more than kMostLookUps look-ups.
  bool PinsNear(const std::string& text, std::vector<std::uint32_t>* near) const {
    std::string t(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) t[i] = static_cast<char>(Fold(text[i]));
    CLookUps lookUps;
    std::string variant;
    bool ok = !Length(t.size()) || LookUp(t, lookUps);
    for (std::size_t i = 0; ok && Length(t.size() - 1) && i < t.size(); ++i) {  // one deleted
      if (i > 0 && t[i] == t[i - 1]) continue;  // the same variant as deleting the byte before
      variant = t;
      variant.erase(i, 1);
      ok = LookUp(variant, lookUps);
    }
    for (std::size_t i = 0; ok && Length(t.size()) && i < t.size(); ++i) {  // one replaced
      variant = t;
      for (const char byte : FoldedAt(i)) {
        if (byte == t[i]) continue;
        variant[i] = byte;
        if (!(ok = LookUp(variant, lookUps))) break;
      }
    }
    for (std::size_t i = 0; ok && Length(t.size() + 1) && i <= t.size(); ++i) {  // one inserted
      variant = t;
      variant.insert(i, 1, '\0');
      for (const char byte : FoldedAt(i)) {
        variant[i] = byte;
        if (!(ok = LookUp(variant, lookUps))) break;
      }
    }
    if (!ok) return false;
    std::vector<std::uint32_t>& found = lookUps.found;
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    near->insert(near->end(), found.begin(), found.end());
    return true;
  }

 private:
  static constexpr std::size_t kMostLookUps = 1 << 16;

  // The look-ups of one text's variants: their count, the pins found, the spelling at hand.
  struct CLookUps {
    std::size_t count = 0;
    std::vector<std::uint32_t> found;
    std::string spelt;
  };

  // Whether some number has `size` bytes.
  bool Length(std::size_t size) const {
    return (lengths_ >> std::min<std::size_t>(size, 63) & 1) != 0;
  }
  // The folded bytes that some number holds at `place`.
  const std::string& FoldedAt(std::size_t place) const {
    return foldedAt_[std::min(place, CNumberShapes::kPlaces)];
  }

  // Looks up each spelling of the folded `variant` and adds the pins found to `lookUps`; false
  // when its count would pass kMostLookUps.
  bool LookUp(const std::string& variant, CLookUps& lookUps) const {
    std::size_t spellings = 1;
    for (const char byte : variant) {
      spellings *= spellingCount_[static_cast<unsigned char>(byte)];
      if (spellings == 0) return true;  // a byte no number holds
      if (spellings > kMostLookUps) return false;
    }
    lookUps.count += spellings;
    if (lookUps.count > kMostLookUps) return false;
    std::string& spelt = lookUps.spelt;
    spelt.resize(variant.size());
    if (spellings == 1) {  // most often: each byte is spelt one way
      for (std::size_t i = 0; i < variant.size(); ++i) {
        spelt[i] = firstSpelling_[static_cast<unsigned char>(variant[i])];
      }
      const std::uint32_t pin = links_.PinNumbered(spelt);
      if (pin != CCheckContext::kNone) lookUps.found.push_back(pin);
      return true;
    }
    for (std::size_t k = 0; k < spellings; ++k) {
      std::size_t rest = k;  // the spelling's bytes as digits of mixed radix
      for (std::size_t i = 0; i < variant.size(); ++i) {
        const std::string& ways = spellings_[static_cast<unsigned char>(variant[i])];
        if (ways.size() == 1) {
          spelt[i] = ways[0];
        } else {
          spelt[i] = ways[rest % ways.size()];
          rest /= ways.size();
        }
      }
      const std::uint32_t pin = links_.PinNumbered(spelt);
      if (pin != CCheckContext::kNone) lookUps.found.push_back(pin);
    }
    return true;
  }

  unsigned char Fold(char byte) const { return fold_[static_cast<unsigned char>(byte)]; }

  const db::CDesignLinks& links_;
  std::uint64_t lengths_;  // as CNumberShapes::lengths
  unsigned char fold_[256];
  std::string spellings_[256];  // [folded byte]: the bytes of the numbers folding to it
  std::uint16_t spellingCount_[256];  // the sizes of spellings_
  char firstSpelling_[256];           // the first byte of each of spellings_
  std::string foldedAt_[CNumberShapes::kPlaces + 1];  // as CNumberShapes::holds, folded, once
};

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
    : design(design),
      provider(provider),
      links(LinksOf(design, ownLinks_)),
      signals(links.signals),
      signalNames(links.signalNames),
      signalDirection(links.signalDirection),
      signalPolarity(links.signalPolarity),
      signalProperties(links.signalProperties),
      signalStandard(links.signalStandard),
      standards(links.standards),
      pins(links.pins),
      libraryPins(links.libraryPins),
      pinUse(links.pinUse),
      pinBank(links.pinBank),
      pinPartner(links.pinPartner),
      banks(links.banks),
      bankPins(links.bankPins) {
  IndexSignals();
}

CCheckContext::~CCheckContext() = default;

const db::CDesignLinks& CCheckContext::LinksOf(const db::CFpgaDatabase& design,
                                               std::unique_ptr<const db::CDesignLinks>& own) {
  const db::CDesignLinks& held = design.DesignLinksGet();
  if (held.Of(design)) return held;
  own = std::make_unique<const db::CDesignLinks>(design);
  return *own;
}

// The signals' pins, what the rules ask of them, the pins' occupants and the banks' signals.
void CCheckContext::IndexSignals() {
  if (links.SignalPinsHold()) {
    signalPin = links.signalPin;
    placedCount_ = links.placedCount;
  } else {
    FollowSignalPins();
  }
  anyPlaced = placedCount_ > 0;
  signalBank.assign(signals.size(), kNone);
  signalPinUse.assign(signals.size(), lib::KPinUse());
  pinOccupant.assign(pins.size(), kNone);
  std::vector<std::uint32_t> bankSizes(banks.size(), 0);
  for (std::uint32_t s = 0; s < signals.size(); ++s) {
    const std::uint32_t pin = signalPin[s];
    if (pin == kNone) continue;
    const std::uint32_t bank = pinBank[pin];
    signalBank[s] = bank;
    signalPinUse[s] = pinUse[pin];
    if (bank != kNone) ++bankSizes[bank];
    if (pinOccupant[pin] == kNone) {
      pinOccupant[pin] = s;
    } else {
      std::vector<std::uint32_t>& onPin = sharedPins[pin];
      if (onPin.empty()) onPin.push_back(pinOccupant[pin]);
      onPin.push_back(s);
    }
  }
  bankSignals.assign(banks.size(), {});
  for (std::uint32_t b = 0; b < banks.size(); ++b) bankSignals[b].reserve(bankSizes[b]);
  for (std::uint32_t s = 0; s < signals.size(); ++s) {
    if (signalBank[s] != kNone) bankSignals[signalBank[s]].push_back(s);
  }
}

// The signals' pins as the links found them, each while the signal still names the pin it
// named then, else looked up anew.
void CCheckContext::FollowSignalPins() {
  signalPin = links.signalPin;
  placedCount_ = 0;
  for (std::uint32_t s = 0; s < signals.size(); ++s) {
    // Two steps ahead: the slot of the pin's address, then the pin itself.
    if (s + 2 * kAhead < signals.size() && signalPin[s + 2 * kAhead] != kNone) {
      __builtin_prefetch(&pins[signalPin[s + 2 * kAhead]]);
    }
    if (s + kAhead < signals.size()) {
      __builtin_prefetch(&signals[s + kAhead]->PinGet());
      if (signalPin[s + kAhead] != kNone) __builtin_prefetch(pins[signalPin[s + kAhead]]);
    }
    const std::string& text = signals[s]->PinGet();
    const std::uint32_t pin = signalPin[s];
    if (pin != kNone ? pins[pin]->PinNumberGet() != text : !text.empty()) {
      signalPin[s] = text.empty() ? kNone : links.PinNumbered(text);
    }
    placedCount_ += text.empty() ? 0 : 1;
  }
}

CScopeIndexes CCheckContext::InScope(const std::vector<std::uint32_t>& narrowed,
                                     std::size_t count) const {
  return scope.all ? CScopeIndexes(count) : CScopeIndexes(narrowed);
}

CScopeIndexes CCheckContext::SignalsInScope() const {
  return InScope(scope.signals, signals.size());
}

CScopeIndexes CCheckContext::PinsInScope() const { return InScope(scope.pins, pins.size()); }

CScopeIndexes CCheckContext::BanksInScope() const { return InScope(scope.banks, banks.size()); }

std::vector<std::uint32_t> CCheckContext::SignalsOn(std::uint32_t pin) const {
  if (pinOccupant[pin] == kNone) return {};
  const auto shared = sharedPins.find(pin);
  return shared == sharedPins.end() ? std::vector<std::uint32_t>{pinOccupant[pin]} : shared->second;
}

std::uint32_t CCheckContext::SignalNamed(const std::string& name, std::uint32_t near) const {
  const std::string_view wanted = name;
  std::size_t low = 0;  // the first name not below `wanted` is in [low, high]
  std::size_t high = signalNames.size();
  if (near < signalNames.size()) {
    // A leg most often names its other leg by that signal's own name (the same bytes), a few
    // places away: found without reading any name.
    const std::size_t to = std::min<std::size_t>(signalNames.size(), near + kNearby + 1);
    for (std::size_t i = near > kNearby ? near - kNearby : 0; i < to; ++i) {
      if (signalNames[i].data() == wanted.data() && signalNames[i].size() == wanted.size()) {
        return static_cast<std::uint32_t>(i);
      }
    }
    // Outwards from `near` in doubling steps, to the range that must hold it.
    std::size_t step = 1;
    if (signalNames[near] < wanted) {
      low = near + 1;
      while (low + step <= high && signalNames[low + step - 1] < wanted) {
        low += step;
        step *= 2;
      }
      high = std::min(high, low + step);
    } else {
      high = near;
      while (high >= low + step && !(signalNames[high - step] < wanted)) {
        high -= step;
        step *= 2;
      }
      if (high >= low + step) low = high - step + 1;
    }
  }
  const auto found =
      std::lower_bound(signalNames.begin() + low, signalNames.begin() + high, wanted);
  if (found == signalNames.end() || *found != wanted) return kNone;
  return static_cast<std::uint32_t>(found - signalNames.begin());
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
  const std::uint32_t pin = text.empty() ? kNone : links.PinNumbered(text);
  signalPin[s] = pin;
  signalBank[s] = pin == kNone ? kNone : pinBank[pin];
  signalPinUse[s] = pin == kNone ? lib::KPinUse() : pinUse[pin];
  if (pin == kNone) return;
  PinTake(pin, s);
  if (pinBank[pin] != kNone) SortedInsert(bankSignals[pinBank[pin]], s);
}

const std::vector<bool>& CCheckContext::GlobalClockPins() {
  if (!globalClockPinsFound_) {
    globalClockPinsFound_ = true;
    globalClockPins_.assign(pins.size(), false);
    for (std::uint32_t p = 0; p < pins.size(); ++p) {
      if (!lib::DrivesGlobalBuffer(libraryPins[p]->FunctionGet())) continue;
      globalClockPins_[p] = true;
      globalClockPinList_.push_back(p);
    }
  }
  return globalClockPins_;
}

const std::vector<std::uint32_t>& CCheckContext::GlobalClockPinList() {
  GlobalClockPins();
  return globalClockPinList_;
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

std::vector<std::vector<std::string>> CCheckContext::NearestPins(
    const std::vector<std::string>& texts) {
  std::vector<std::string> fresh;  // the texts not answered before, once each
  for (const std::string& text : texts) {
    if (nearestPins_.emplace(text, std::vector<std::string>()).second) fresh.push_back(text);
  }
  if (!fresh.empty()) FindNearestPins(fresh);
  std::vector<std::vector<std::string>> nearest;
  nearest.reserve(texts.size());
  for (const std::string& text : texts) nearest.push_back(nearestPins_.at(text));
  return nearest;
}

void CCheckContext::FindNearestPins(const std::vector<std::string>& texts) {
  // In one walk over the pins: the first pin named as each text (reading only the names as
  // long as a text) and, the first time, the shapes of the pin numbers. A text's numbers one
  // edit or less from it are then looked up; only a text with no number that near (or one
  // whose spellings are too many to look up) needs the suggester over every pin number. Over
  // a text's near numbers the suggester ranks as it would over every number: those are all it
  // could rank first.
  std::unordered_map<std::string_view, std::uint32_t, CShortTextHash> named;
  std::uint64_t lengths = 0;  // bit n: a text of n bytes (bit 63: of 63 or more)
  for (const std::string& text : texts) {
    named.emplace(text, kNone);
    lengths |= std::uint64_t{1} << std::min<std::size_t>(text.size(), 63);
  }
  CNumberShapes shapes;
  const bool readNumbers = !numbersNear_;
  for (std::uint32_t p = 0; p < pins.size(); ++p) {
    const std::string& name = pins[p]->PinNameGet();
    if ((lengths >> std::min<std::size_t>(name.size(), 63) & 1) != 0) {
      const auto found = named.find(name);
      if (found != named.end() && found->second == kNone) found->second = p;
    }
    if (!readNumbers) continue;
    shapes.Note(pins[p]->PinNumberGet());
  }
  if (readNumbers) numbersNear_ = std::make_unique<CNumbersNear>(links, shapes);
  std::vector<std::string> farther;
  std::vector<std::uint32_t> nearPins;
  std::vector<std::string> nearNumbers;
  for (const std::string& text : texts) {
    const std::uint32_t byName = named.at(text);
    if (byName != kNone) {
      nearestPins_[text] = {pins[byName]->PinNumberGet()};
      continue;
    }
    nearPins.clear();
    if (!numbersNear_->PinsNear(text, &nearPins) || nearPins.empty()) {
      farther.push_back(text);
      continue;
    }
    nearNumbers.clear();
    for (const std::uint32_t pin : nearPins) nearNumbers.push_back(pins[pin]->PinNumberGet());
    nearestPins_[text] = util::NearestNames(text, nearNumbers, 3);
  }
  if (farther.empty()) return;
  if (!pinNumberSuggester_) {
    std::vector<std::string> numbers;
    numbers.reserve(pins.size());
    for (const db::CFPGAPin* pin : pins) numbers.push_back(pin->PinNumberGet());
    pinNumberSuggester_ = std::make_unique<util::CNameSuggester>(numbers);
  }
  for (const std::string& text : farther) {
    nearestPins_[text] = pinNumberSuggester_->Nearest(text, 3);
  }
}

}  // namespace checks
