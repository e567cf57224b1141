/*
 * Gathers a design into indexed tables for rule checks and collects the violations found. The
 * constructor numbers pins, banks, signals and standards in the order met; the other tables refer
 * to them by these indexes, with kNone for no entry. After that, Answer asks the provider for
 * data-source values and remembers them, while Report and ReportFailedSource append to one list.
 * The remaining functions turn indexes and names into message text.
 */
#include "host/rdp/check_context.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "util/text/nearest_names.h"

namespace rdp {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Joins at most `limit` values and counts the rest: five values with a limit of 3 give "a, b, c
// and 2 more".
std::string ListText(const std::vector<std::string>& values, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < values.size() && i < limit; ++i) {
    text += (i == 0 ? "" : ", ") + values[i];
  }
  if (values.size() > limit) text += " and " + std::to_string(values.size() - limit) + " more";
  return text;
}

// The result starts with a space so that it can follow a finished sentence directly, and is empty
// without names, so a caller can append it untested. Three names give " Did you mean a, b or c?".
std::string DidYouMean(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string text = " Did you mean ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text + "?";
}

// Pins are read before signals, because placing a signal needs the complete number index. The
// tables hold plain pointers to the design's pins and signals, so the design must outlive the
// context and keep them in place.
CCheckContext::CCheckContext(const db::CFpgaDatabase& design, const CDataProvider& provider)
    : design(design), provider(provider) {
  // Pins, their banks and their indexes.
  host::CTextIndex libraryIds;  // library pin id => pin
  std::unordered_map<std::string, std::uint32_t> bankIndex;
  const db::CFPGAPinContainer& container = design.PinContainerGet();
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) {
    const db::CFPGAPin* pin = it->get();
    const lib::KPin& libraryPin = pin->GetLibPin();
    const auto index = static_cast<std::uint32_t>(pins.size());
    pins.push_back(pin);
    libraryPins.push_back(&libraryPin);
    // The first pin with a given number, name or library id keeps the index entry; a later
    // duplicate still gets its own row in the tables.
    if (pinNumbers_.Find(pin->PinNumberGet()) == host::CTextIndex::kNone) {
      pinNumbers_.Insert(pin->PinNumberGet(), index);
    }
    if (pinNames_.Find(pin->PinNameGet()) == host::CTextIndex::kNone) {
      pinNames_.Insert(pin->PinNameGet(), index);
    }
    if (libraryIds.Find(libraryPin.IdGet()) == host::CTextIndex::kNone) {
      libraryIds.Insert(libraryPin.IdGet(), index);
    }
    const std::string& bank = libraryPin.BankGet();
    if (bank.empty()) {
      pinBank.push_back(kNone);
    } else {
      // The candidate index is the size of `banks` before the push, which is where a new bank
      // lands. Pins in banks 34, 35, 34 get the indexes 0, 1, 0.
      auto [entry, added] = bankIndex.emplace(bank, static_cast<std::uint32_t>(banks.size()));
      if (added) banks.push_back(bank);
      pinBank.push_back(entry->second);
    }
  }
  // Partners: the library names a pin's partner by its library id (or, failing that, its
  // number); a partner outside the design is none.
  pinPartner.assign(pins.size(), kNone);
  // A second pass, since a partner may come later in the container than the pin that names it. A
  // pin naming itself gets no partner, and each direction is set only from that pin's own text.
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const std::string& partner = libraryPins[i]->DiffNameGet();
    if (partner.empty()) continue;
    std::uint32_t found = libraryIds.Find(partner);
    if (found == host::CTextIndex::kNone) found = pinNumbers_.Find(partner);
    if (found != host::CTextIndex::kNone && found != i) pinPartner[i] = found;
  }

  // Signals, their standards and pins, and the pins' occupants.
  const db::CSignalMap& map = design.SignalContainerGet().SignalMapGet();
  signals.reserve(map.size());
  signalPin.reserve(map.size());
  signalStandard.reserve(map.size());
  pinOccupant.assign(pins.size(), kNone);
  std::unordered_map<std::string, std::uint32_t> standardIndex;
  // Ordered by pin index, so that sharedPins comes out in ascending pin order.
  std::map<std::uint32_t, std::vector<std::uint32_t>> shared;
  const lib::KManager& manager = design.LibManagerGet();
  const lib::KPartId& part = design.PartIdGet();
  for (const auto& entry : map) {
    const db::CSignal* signal = entry.second;
    const auto index = static_cast<std::uint32_t>(signals.size());
    signals.push_back(signal);
    const db::CProperty standardProperty = signal->IoStandardGet();
    const std::string& standard = standardProperty.get();
    if (standard.empty()) {
      signalStandard.push_back(kNone);
    } else {
      auto [found, added] =
          standardIndex.emplace(standard, static_cast<std::uint32_t>(standards.size()));
      // The library is asked once for each distinct standard, however many signals use it.
      if (added) standards.push_back({standard, manager.IoStandardGet(part, standard)});
      signalStandard.push_back(found->second);
    }
    std::uint32_t pin = kNone;
    if (!signal->PinGet().empty()) {
      // Set for any signal that names a pin, even one the design lacks; such a signal keeps kNone
      // in signalPin and occupies nothing.
      anyPlaced = true;
      pin = pinNumbers_.Find(signal->PinGet());
      if (pin == host::CTextIndex::kNone) pin = kNone;
    }
    signalPin.push_back(pin);
    if (pin == kNone) continue;
    if (pinOccupant[pin] == kNone) {
      pinOccupant[pin] = index;
    } else {
      std::vector<std::uint32_t>& onPin = shared[pin];
      // The first signal on a pin is held only in pinOccupant, so it is copied in when a second
      // arrives. Signals 2, 5 and 7 on one pin leave 2 as the occupant and 2, 5, 7 in the shared
      // list.
      if (onPin.empty()) onPin.push_back(pinOccupant[pin]);
      onPin.push_back(index);
    }
  }
  sharedPins.assign(std::make_move_iterator(shared.begin()), std::make_move_iterator(shared.end()));
}

// Calls the provider once for each pair of name and parameters and serves repeats from answers_.
// Failures are remembered too, so a source that answered false is not tried again.
const CSourceAnswer& CCheckContext::Answer(const std::string& name,
                                           const ParameterMap& parameters) {
  auto key = std::make_pair(name, parameters);
  auto it = answers_.find(key);
  if (it != answers_.end()) return it->second;
  CSourceAnswer answer;
  answer.ok = provider.CallDataSource(name, parameters, &answer.values, &answer.error);
  if (!answer.ok && answer.error.empty()) answer.error = "it gave no reason";
  return answers_.emplace(std::move(key), std::move(answer)).first->second;
}

void CCheckContext::Report(const std::string& ruleId, std::uint64_t order, std::string signal,
                           std::string pin, std::string bank, std::string message) {
  CFoundViolation entry;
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
  // Order 0 and empty places, because the failure concerns the whole rule and no one signal, pin
  // or bank.
  Report(ruleId, 0, "", "", "",
         "The data source " + name + " answered false (" + answer.error +
             "), so this rule could not be checked. Fix the data source or its parameters.");
}

std::string CCheckContext::PinNumberOf(std::uint32_t pin) const {
  return pin == kNone ? std::string() : pins[pin]->PinNumberGet();
}

std::string CCheckContext::BankOf(std::uint32_t pin) const {
  // The pin is tested first, since kNone must not be used to index pinBank; a pin without a bank
  // also gives an empty text.
  return pin == kNone || pinBank[pin] == kNone ? std::string() : banks[pinBank[pin]];
}

// Suggests up to three pin numbers for a text that matches none. A text that is exactly a pin's
// name yields that pin's number alone. Both lists must be sorted ascending, as the binary search
// depends on it.
std::vector<std::string> CCheckContext::NearestPins(const std::string& text,
                                                    const std::vector<std::string>& numbers,
                                                    const std::vector<std::string>& names) const {
  const std::uint32_t byName = pinNames_.Find(text);
  if (byName != host::CTextIndex::kNone) return {pins[byName]->PinNumberGet()};
  constexpr std::ptrdiff_t kNeighbours = 8;
  std::vector<std::string> candidates;
  auto addNeighbours = [&](const std::vector<std::string>& sorted) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), text) - sorted.begin();
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(sorted.size());
    // Only entries around the sorted position are compared, which bounds the work on large parts
    // to 16 from each list. Position 20 of 100 takes entries 12 to 27; position 3 takes 0 to 10.
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, at - kNeighbours);
         i < std::min(size, at + kNeighbours); ++i) {
      candidates.push_back(sorted[i]);
    }
  };
  addNeighbours(numbers);
  const std::size_t numberCount = candidates.size();
  addNeighbours(names);
  std::vector<std::string> nearest;
  for (const std::string& name : util::NearestNames(text, candidates, 3)) {
    // A name stands for its pin's number.
    const auto position =
        std::find(candidates.begin(), candidates.end(), name) - candidates.begin();
    std::string number = name;
    // Numbers were added first, so a position from numberCount on means a name. The search finds
    // the first match, so a text present in both lists counts as a number.
    if (static_cast<std::size_t>(position) >= numberCount) {
      const std::uint32_t pin = pinNames_.Find(name);
      if (pin != host::CTextIndex::kNone) number = pins[pin]->PinNumberGet();
    }
    // A number and a name may lead to the same pin; it is listed once, so fewer than three can
    // come back.
    if (std::find(nearest.begin(), nearest.end(), number) == nearest.end()) {
      nearest.push_back(std::move(number));
    }
  }
  return nearest;
}

}  // namespace rdp
