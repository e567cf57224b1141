/*
 * Builds the model behind the drawing: a pin for each row of the pin table, the banks in natural
 * name order with a colour each, differential partners as indices, marks on violated pins, and the
 * layout worked out from the pin numbers. PackageMapGet works in passes, because bank indices need
 * the complete sorted bank list and partners need the pins indexed first. Position is the shared
 * key: map.pins, table.rows and the numbers passed to PackageLayoutGet run in the same order, so
 * an index into one serves the others.
 */
#include "app/package_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "app/pin_table.h"
#include "app/pin_table_columns.h"
#include "app/pin_table_output.h"
#include "util/text/natural_compare.h"

namespace app {

namespace {

// The "Header: value" lines of the pin's columns (all) and of each signal's (the non-empty).
std::string Details(const CPinTableRow& row) {
  const std::vector<CPinColumnInfo>& columns = PinColumnsGet();
  std::string text;
  auto line = [&](std::size_t column, const std::string& value) {
    if (!text.empty()) text += '\n';
    text += columns[column].header;
    text += ": ";
    text += value.empty() ? "-" : value;
  };
  // Only the columns before eSignal are read from this record, and an empty one shows as "-". The
  // columns from eSignal on come from one record per signal, where empty fields are dropped, so a
  // free pin's text ends with its pin columns.
  const std::vector<std::string> pinFields = PinTableRecord(row, nullptr);
  const std::size_t firstSignalColumn = static_cast<std::size_t>(EPinColumn::eSignal);
  for (std::size_t i = 0; i < firstSignalColumn; ++i) line(i, pinFields[i]);
  for (const CPinTableSignal& signal : row.signals) {
    const std::vector<std::string> fields = PinTableRecord(row, &signal);
    for (std::size_t i = firstSignalColumn; i < fields.size(); ++i) {
      if (!fields[i].empty()) line(i, fields[i]);
    }
  }
  return text;
}

}  // namespace

// Turns the hue by 137.50776 degrees per index and converts it to RGB. For index 1 the hue is
// 137.5 / 60 = 2.29, so sector 2 with green strong and blue weak; chroma 0.456, x 0.133 and m
// 0.392 give #64d886.
std::string BankColour(std::size_t index) {
  // HSL with saturation 0.6 and lightness 0.62: light enough for dark outlines, dark enough
  // to tell from the white ground.
  const double hue = std::fmod(static_cast<double>(index) * 137.50776, 360.0) / 60.0;
  const double chroma = (1.0 - std::fabs(2.0 * 0.62 - 1.0)) * 0.6;
  const double x = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
  const double m = 0.62 - chroma / 2.0;
  double rgb[3] = {0, 0, 0};
  const int sector = static_cast<int>(hue) % 6;
  const int strong[6] = {0, 1, 1, 2, 2, 0};
  const int weak[6] = {1, 0, 2, 1, 0, 2};
  rgb[strong[sector]] = chroma;
  rgb[weak[sector]] = x;
  // Seven characters and the closing null fill this exactly. A channel lies between m = 0.392 and
  // m + chroma = 0.848, that is 100 to 216, so it prints as two digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x",
                static_cast<unsigned>(std::lround((rgb[0] + m) * 255.0)),
                static_cast<unsigned>(std::lround((rgb[1] + m) * 255.0)),
                static_cast<unsigned>(std::lround((rgb[2] + m) * 255.0)));
  return text;
}

CPackageMap PackageMapGet(const db::CFpgaDatabase& design, std::vector<CMapViolation> violations,
                          std::string title) {
  CPackageMap map;
  map.title = std::move(title);
  const CPinTable table = PinTableGet(design);

  // Partners are named by library pin id; the sample's ids are the pin numbers, others' not.
  std::unordered_map<std::string, std::size_t> indexOfNumber;
  std::unordered_map<std::string, std::size_t> indexOfLibraryPin;
  const db::CFPGAPinContainer& container = design.PinContainerGet();
  for (db::CFPGAPinIterator it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) {
    // The count so far is later used as an index into map.pins, so this walk has to meet the pins
    // in the order of table.rows.
    indexOfLibraryPin.emplace((*it)->GetLibPin().IdGet(), indexOfLibraryPin.size());
  }

  std::vector<std::string> numbers;
  std::vector<std::string> bankNames;
  bool anyWithoutBank = false;
  map.pins.reserve(table.rows.size());
  numbers.reserve(table.rows.size());
  for (const CPinTableRow& row : table.rows) {
    CMapPin pin;
    pin.number = row.number;
    pin.name = row.name;
    pin.bank = row.bank;
    pin.kind = row.use.kind;
    for (const CPinTableSignal& signal : row.signals) pin.signals.push_back(signal.name);
    pin.details = Details(row);
    // Taken before the push_back below, so the size is the index this pin is about to get. For a
    // repeated number emplace keeps the first pin.
    indexOfNumber.emplace(row.number, map.pins.size());
    numbers.push_back(row.number);
    if (row.bank.empty()) {
      anyWithoutBank = true;
    } else {
      bankNames.push_back(row.bank);
    }
    map.pins.push_back(std::move(pin));
  }

  // Names that NaturalCompare ranks as equal are ordered by plain comparison, which brings
  // identical names together; std::unique removes only adjacent repeats.
  std::sort(bankNames.begin(), bankNames.end(), [](const std::string& a, const std::string& b) {
    const int order = util::NaturalCompare(a, b, true);
    return order != 0 ? order < 0 : a < b;
  });
  bankNames.erase(std::unique(bankNames.begin(), bankNames.end()), bankNames.end());
  std::unordered_map<std::string, std::size_t> bankIndex;
  for (const std::string& name : bankNames) {
    bankIndex.emplace(name, map.banks.size());
    map.banks.push_back({name, BankColour(map.banks.size())});
  }
  if (anyWithoutBank) map.banks.push_back({"", "#c8c8c8"});

  for (std::size_t i = 0; i < map.pins.size(); ++i) {
    CMapPin& pin = map.pins[i];
    // The nameless bank is pushed after the named ones, so it is the last entry whenever a pin has
    // no bank.
    pin.bankIndex = pin.bank.empty() ? map.banks.size() - 1 : bankIndex.at(pin.bank);
    const std::string& partner = table.rows[i].diffPartner;
    if (partner.empty()) continue;
    auto found = indexOfNumber.find(partner);
    if (found == indexOfNumber.end()) {
      found = indexOfLibraryPin.find(partner);
      if (found == indexOfLibraryPin.end()) continue;
    }
    // A pin that names itself gets no partner, and neither does one whose partner is found in
    // neither index.
    if (found->second != i) pin.partner = found->second;
  }

  // A violation rings the pin it names; one that names no pin, the pins of the signals it names.
  std::unordered_map<std::string, std::string> pinOfSignal;
  for (const CPinTableRow& row : table.rows) {
    for (const CPinTableSignal& signal : row.signals) pinOfSignal.emplace(signal.name, row.number);
  }
  std::unordered_set<std::string> violatedPins;
  for (const CMapViolation& violation : violations) {
    if (!violation.pin.empty()) {
      violatedPins.insert(violation.pin);
      continue;
    }
    // Splits at ", ": "led, clk" gives "led" from 0 to 3, then "clk" from 5 to 8, and the next
    // start, 10, ends the loop. A name that is on no pin marks nothing.
    for (std::size_t start = 0; start < violation.signal.size();) {
      std::size_t end = violation.signal.find(", ", start);
      if (end == std::string::npos) end = violation.signal.size();
      const auto pin = pinOfSignal.find(violation.signal.substr(start, end - start));
      if (pin != pinOfSignal.end()) violatedPins.insert(pin->second);
      start = end + 2;
    }
  }
  for (CMapPin& pin : map.pins) pin.violated = violatedPins.count(pin.number) != 0;
  map.violations = std::move(violations);
  map.layout = PackageLayoutGet(numbers);
  return map;
}

}  // namespace app
