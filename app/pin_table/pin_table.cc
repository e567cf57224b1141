#include "app/pin_table/pin_table.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "host/db/signal_direction.h"

namespace app {

namespace {

// Sets `out` to `signal` as the table shows it, reusing its texts' room.
void TableSignalSet(const db::CSignal& signal, CPinTableSignal& out) {
  out.name = signal.NameGet();
  out.ioStandard = signal.IoStandardGet().get();
  out.direction = db::s_sigdirconvsmall.TextGet(signal.DirectionGet());
  out.swapGroup = signal.SwapGroupGet();
  out.hdlName = signal.HdlNameGet();
  out.properties = signal.AssignedPropertiesGet();
}

// The placed signals of a design by the pin number they name, each pin's in name order.
class CSignalsByPin {
 public:
  explicit CSignalsByPin(const db::CFpgaDatabase& design) {
    const auto& signals = design.SignalContainerGet().SignalMapGet();
    chains_.reserve(signals.size());
    // The signal map walks in name order, so each pin's chain comes out sorted.
    for (const auto& [name, signal] : signals) {
      if (signal->PinGet().empty()) continue;
      const std::size_t index = signals_.size();
      signals_.push_back({signal, kNone});
      const auto [chain, added] = chains_.try_emplace(signal->PinGet(), CChain{index, index});
      if (!added) {
        signals_[chain->second.last].next = index;
        chain->second.last = index;
      }
    }
  }

  // Takes the signals placed on the pin numbered `number` out, in name order, into `out`
  // (emptied first); a second pin of that number then finds none.
  void Take(const std::string& number, std::vector<const db::CSignal*>& out) {
    out.clear();
    const auto chain = chains_.find(number);
    if (chain == chains_.end()) return;
    for (std::size_t i = chain->second.first; i != kNone; i = signals_[i].next) {
      out.push_back(signals_[i].signal);
    }
    chain->second.first = kNone;  // taken
  }

  // The signals not taken, in name order.
  std::vector<const db::CSignal*> Rest() const {
    std::vector<std::size_t> rest;
    for (const auto& [number, chain] : chains_) {
      for (std::size_t i = chain.first; i != kNone; i = signals_[i].next) rest.push_back(i);
    }
    std::sort(rest.begin(), rest.end());  // the signals' places in name order
    std::vector<const db::CSignal*> signals;
    for (const std::size_t i : rest) signals.push_back(signals_[i].signal);
    return signals;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct CLink {
    const db::CSignal* signal;
    std::size_t next;  // the pin's next signal, kNone after its last
  };
  struct CChain {
    std::size_t first;  // kNone once taken
    std::size_t last;
  };
  std::vector<CLink> signals_;
  std::unordered_map<std::string_view, CChain> chains_;
};

bool IsPropertySeparator(char c) { return c == '\\' || c == '=' || c == ';'; }

void AppendEscaped(const std::string& text, std::string* out) {
  for (const char c : text) {
    if (IsPropertySeparator(c)) *out += '\\';
    *out += c;
  }
}

}  // namespace

std::vector<CPinTableSignal> PinTableRowsVisit(
    const db::CFpgaDatabase& design, const std::function<void(const CPinTableRow&)>& visit) {
  CSignalsByPin signalsByPin(design);
  CPinTableRow row;
  std::vector<const db::CSignal*> placed;
  // Pins of a bank come together: its supply is looked up once for the run.
  const std::string* suppliedBank = nullptr;
  const std::string* supply = nullptr;
  const db::CFPGAPinContainer& pins = design.PinContainerGet();
  const db::CFPGAPinIterator end = pins.FPGAPinEnd();
  for (db::CFPGAPinIterator it = pins.FPGAPinBegin(); it != end; ++it) {
    const db::CFPGAPin& pin = **it;
    const lib::KPin& libPin = pin.GetLibPin();
    const std::string& bank = libPin.BankGet();
    if (suppliedBank == nullptr || *suppliedBank != bank) {
      suppliedBank = &bank;
      supply = bank.empty() ? nullptr : &design.BankSupplyGet(bank);
    }
    row.number = pin.PinNumberGet();
    row.name = pin.PinNameGet();
    row.function = libPin.FunctionGet();
    row.bank = bank;
    if (supply == nullptr) {
      row.bankSupply.clear();
    } else {
      row.bankSupply = *supply;
    }
    row.diffPartner = libPin.DiffNameGet();
    row.vrefGroup = libPin.VrefgroupGet();
    row.swapGroup = design.PinSwapGroupGet(pin.PinNumberGet());
    row.use = libPin.UseGet();
    signalsByPin.Take(pin.PinNumberGet(), placed);
    row.signals.resize(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) TableSignalSet(*placed[i], row.signals[i]);
    visit(row);
  }
  const std::vector<const db::CSignal*> rest = signalsByPin.Rest();
  std::vector<CPinTableSignal> unknown(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) TableSignalSet(*rest[i], unknown[i]);
  return unknown;
}

CPinTable PinTableGet(const db::CFpgaDatabase& design) {
  CPinTable table;
  table.signalsOnUnknownPins =
      PinTableRowsVisit(design, [&](const CPinTableRow& row) { table.rows.push_back(row); });
  return table;
}

std::string PropertiesText(const db::CAssignedProperties& properties) {
  std::string text;
  for (const auto& [name, value] : properties) {
    if (!text.empty()) text += ';';
    AppendEscaped(name, &text);
    text += '=';
    AppendEscaped(value, &text);
  }
  return text;
}

bool PropertiesFromText(const std::string& text, db::CAssignedProperties* properties,
                        std::string* error) {
  db::CAssignedProperties read;
  std::string name;
  std::string value;
  bool inValue = false;
  bool escaped = false;
  // Ends one NAME=value entry; an empty entry (";;" or a trailing ';') is skipped.
  const auto finishEntry = [&]() -> bool {
    if (!inValue) {
      if (name.empty()) return true;
      *error = "property \"" + name + "\" has no '='; expected NAME=value";
      return false;
    }
    if (name.empty()) {
      *error = "a property name is empty; expected NAME=value";
      return false;
    }
    const bool repeated = std::any_of(read.begin(), read.end(),
                                      [&](const auto& entry) { return entry.first == name; });
    if (repeated) {
      *error = "property \"" + name + "\" is given twice";
      return false;
    }
    if (!value.empty()) read.emplace_back(std::move(name), std::move(value));
    name.clear();
    value.clear();
    inValue = false;
    return true;
  };
  for (const char c : text) {
    std::string& part = inValue ? value : name;
    if (escaped) {
      part += c;
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == ';') {
      if (!finishEntry()) return false;
    } else if (c == '=' && !inValue) {
      inValue = true;
    } else {
      part += c;
    }
  }
  if (escaped) {
    *error = "the properties end in a lone backslash";
    return false;
  }
  if (!finishEntry()) return false;
  *properties = std::move(read);
  return true;
}

}  // namespace app
