#include "checks/check_context.h"

#include <algorithm>
#include <bitset>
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

// Whether `a` and `b` are equal or one insertion, deletion or substitution of a byte apart.
bool WithinOneEdit(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t same = 0;  // the bytes they begin with alike
  while (same < a.size() && a[same] == b[same]) ++same;
  if (same == a.size()) return true;
  // The rest alike after the one byte that differs (a.size() < b.size(): the one inserted).
  return a.substr(same + (a.size() == b.size() ? 1 : 0)) == b.substr(same + 1);
}

// The pin numbers one edit or less from one of some texts, case-folded as the suggester
// compares them. An edit leaves the first or the second half of a text in place, so such a
// number begins with the text's first half or ends with its second: only the numbers that do
// are measured against the texts with that half. A half is looked for first in a table of
// bits, by its length and its outermost four bytes at most, which most numbers miss from
// their own first and last bytes without being folded whole.
class CNumbersNear {
 public:
  explicit CNumbersNear(const std::vector<std::string>& texts) {
    // The bytes as util::ToLowerCase folds them.
    for (int byte = 0; byte < 256; ++byte) {
      fold_[byte] = static_cast<unsigned char>(std::tolower(byte));
    }
    folded_.reserve(texts.size());
    for (const std::string& text : texts) {
      folded_.push_back(Folded(text));
      shortest_ = std::min(shortest_, text.size());
      longest_ = std::max(longest_, text.size());
    }
    for (std::size_t i = 0; i < folded_.size(); ++i) {
      const std::string_view view = folded_[i];
      const std::size_t half = view.size() / 2;
      const std::size_t rest = view.size() - half;
      if (half == 0) {  // every number begins with a half of no bytes
        short_.push_back(i);
        continue;
      }
      if (beginnings_.size() <= half) beginnings_.resize(half + 1);
      if (endings_.size() <= rest) endings_.resize(rest + 1);
      beginnings_[half][view.substr(0, half)].push_back(i);
      endings_[rest][view.substr(half)].push_back(i);
      halves_.set(SlotOfHalf(false, half, FirstBytes(view) & Within(half)));
      halves_.set(SlotOfHalf(true, rest, LastBytes(view) & Within(rest)));
    }
    for (std::size_t n = 1; n < beginnings_.size(); ++n) {
      if (!beginnings_[n].empty()) beginningLengths_.push_back(n);
    }
    for (std::size_t n = 1; n < endings_.size(); ++n) {
      if (!endings_[n].empty()) endingLengths_.push_back(n);
    }
  }

  // Appends to `near` the index of each text one edit or less from `number`, once.
  void TextsNear(const std::string& number, std::vector<std::size_t>* near) const {
    const std::size_t size = number.size();
    // An edit changes the length by one at most.
    if (size > longest_ + 1 || size + 1 < shortest_) return;
    std::string lower;  // folded when a half may match
    const auto take = [&](const std::vector<std::size_t>& texts) {
      for (const std::size_t i : texts) {
        if (WithinOneEdit(lower, folded_[i]) &&
            std::find(near->begin(), near->end(), i) == near->end()) {
          near->push_back(i);
        }
      }
    };
    if (!short_.empty()) {
      lower = Folded(number);
      take(short_);
    }
    const std::uint32_t first = FirstBytes(number);
    for (const std::size_t n : beginningLengths_) {
      if (n > size) break;
      if (!halves_.test(SlotOfHalf(false, n, first & Within(n)))) continue;
      if (lower.empty()) lower = Folded(number);
      const auto found = beginnings_[n].find(std::string_view(lower).substr(0, n));
      if (found != beginnings_[n].end()) take(found->second);
    }
    const std::uint32_t last = LastBytes(number);
    for (const std::size_t n : endingLengths_) {
      if (n > size) break;
      if (!halves_.test(SlotOfHalf(true, n, last & Within(n)))) continue;
      if (lower.empty()) lower = Folded(number);
      const auto found = endings_[n].find(std::string_view(lower).substr(size - n));
      if (found != endings_[n].end()) take(found->second);
    }
  }

 private:
  static constexpr std::size_t kSlots = 1 << 16;

  // The slot of a half of `length` bytes at the beginning (or ending) of a text whose four
  // outermost bytes at most, folded, are `bytes` (FirstBytes or LastBytes).
  static std::size_t SlotOfHalf(bool ending, std::size_t length, std::uint32_t bytes) {
    const std::uint64_t key = bytes | std::uint64_t{length} << 32 | std::uint64_t{ending} << 63;
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 48);
  }
  // The mask of the outermost bytes that a half of `length` bytes keeps of FirstBytes or
  // LastBytes.
  static std::uint32_t Within(std::size_t length) {
    return length >= 4 ? UINT32_MAX : (std::uint32_t{1} << (8 * length)) - 1;
  }
  // The first four bytes at most of `text`, folded, the first one lowest; LastBytes the last
  // four, the last one lowest.
  std::uint32_t FirstBytes(std::string_view text) const {
    std::uint32_t bytes = 0;
    for (std::size_t i = 0; i < text.size() && i < 4; ++i) {
      bytes |= std::uint32_t{Fold(text[i])} << (8 * i);
    }
    return bytes;
  }
  std::uint32_t LastBytes(std::string_view text) const {
    std::uint32_t bytes = 0;
    for (std::size_t i = 0; i < text.size() && i < 4; ++i) {
      bytes |= std::uint32_t{Fold(text[text.size() - 1 - i])} << (8 * i);
    }
    return bytes;
  }
  unsigned char Fold(char byte) const { return fold_[static_cast<unsigned char>(byte)]; }
  std::string Folded(std::string_view text) const {
    std::string folded(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) folded[i] = static_cast<char>(Fold(text[i]));
    return folded;
  }

  using CTextsOfHalf =
      std::unordered_map<std::string_view, std::vector<std::size_t>, CShortTextHash>;
  unsigned char fold_[256];
  std::vector<std::string> folded_;
  std::size_t shortest_ = SIZE_MAX, longest_ = 0;  // of the texts
  std::vector<std::size_t> short_;                 // the texts of one byte or none
  // The texts by their folded halves, by the halves' lengths: beginnings_[n] of n bytes; the
  // lengths that some half has, ascending.
  std::vector<CTextsOfHalf> beginnings_, endings_;
  std::vector<std::size_t> beginningLengths_, endingLengths_;
  std::bitset<kSlots> halves_;  // the halves' slots (SlotOfHalf)
};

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
      globalClockPins_[p] = lib::DrivesGlobalBuffer(libraryPins[p]->FunctionGet());
      if (globalClockPins_[p]) globalClockPinList_.push_back(p);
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
  // long as a text) and, until the suggester over every pin number is made, each text's
  // numbers one edit or less from it; only a text with no number that near needs that
  // suggester. Over a text's near numbers the suggester ranks as it would over every number:
  // those are all it could rank first.
  std::unordered_map<std::string_view, std::uint32_t, CShortTextHash> named;
  std::vector<bool> lengths;
  for (const std::string& text : texts) {
    named.emplace(text, kNone);
    if (lengths.size() <= text.size()) lengths.resize(text.size() + 1);
    lengths[text.size()] = true;
  }
  const std::unique_ptr<CNumbersNear> near =
      pinNumberSuggester_ ? nullptr : std::make_unique<CNumbersNear>(texts);
  std::vector<std::vector<std::string>> nearNumbers(texts.size());  // each text's, in pin order
  std::vector<std::size_t> nearTexts;
  for (std::uint32_t p = 0; p < pins.size(); ++p) {
    const std::string& name = pins[p]->PinNameGet();
    if (name.size() < lengths.size() && lengths[name.size()]) {
      const auto found = named.find(name);
      if (found != named.end() && found->second == kNone) found->second = p;
    }
    if (!near) continue;
    const std::string& number = pins[p]->PinNumberGet();
    nearTexts.clear();
    near->TextsNear(number, &nearTexts);
    for (const std::size_t i : nearTexts) nearNumbers[i].push_back(number);
  }
  std::vector<std::string> farther;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    const std::uint32_t byName = named.at(text);
    if (byName != kNone) {
      nearestPins_[text] = {pins[byName]->PinNumberGet()};
    } else if (!nearNumbers[i].empty()) {
      nearestPins_[text] = util::NearestNames(text, nearNumbers[i], 3);
    } else {
      farther.push_back(text);
    }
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
