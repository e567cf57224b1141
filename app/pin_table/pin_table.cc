#include "app/pin_table/pin_table.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "host/db/signal_direction.h"

namespace app {

namespace {

CPinTableSignal TableSignal(const db::CSignal& signal) {
  return {signal.NameGet(),
          signal.IoStandardGet().get(),
          db::s_sigdirconvsmall.TextGet(signal.DirectionGet()),
          signal.SwapGroupGet(),
          signal.HdlNameGet(),
          signal.AssignedPropertiesGet()};
}

bool IsPropertySeparator(char c) { return c == '\\' || c == '=' || c == ';'; }

void AppendEscaped(const std::string& text, std::string* out) {
  for (const char c : text) {
    if (IsPropertySeparator(c)) *out += '\\';
    *out += c;
  }
}

}  // namespace

CPinTable PinTableGet(const db::CFpgaDatabase& design) {
  CPinTable table;
  std::unordered_map<std::string, std::size_t> rowOfNumber;
  const db::CFPGAPinContainer& pins = design.PinContainerGet();
  for (db::CFPGAPinIterator it = pins.FPGAPinBegin(); it != pins.FPGAPinEnd(); ++it) {
    const db::CFPGAPin& pin = **it;
    const lib::KPin& libPin = pin.GetLibPin();
    rowOfNumber.emplace(pin.PinNumberGet(), table.rows.size());
    table.rows.push_back({pin.PinNumberGet(),
                          pin.PinNameGet(),
                          libPin.FunctionGet(),
                          libPin.BankGet(),
                          libPin.BankGet().empty() ? std::string()
                                                   : design.BankSupplyGet(libPin.BankGet()),
                          libPin.DiffNameGet(),
                          libPin.VrefgroupGet(),
                          design.PinSwapGroupGet(pin.PinNumberGet()),
                          libPin.UseGet(),
                          {}});
  }
  // The signal map walks in name order, so each pin's signals come out sorted.
  for (const auto& [name, signal] : design.SignalContainerGet().SignalMapGet()) {
    if (signal->PinGet().empty()) continue;
    const auto row = rowOfNumber.find(signal->PinGet());
    if (row == rowOfNumber.end()) {
      table.signalsOnUnknownPins.push_back(TableSignal(*signal));
    } else {
      table.rows[row->second].signals.push_back(TableSignal(*signal));
    }
  }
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
