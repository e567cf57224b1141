#include "app/package_map/package_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "app/pin_table/pin_table.h"
#include "app/pin_table/pin_table_columns.h"
#include "util/text/natural_compare.h"

namespace app {

namespace {

// The "Header: value" lines of the pin's columns (all, "-" for an empty one), then those of
// each placed signal (the non-empty ones), in the pin table's column order.
std::string Details(const CPinTableRow& row) {
  const std::vector<CPinColumnInfo>& columns = PinColumnsGet();
  std::string text;
  text.reserve(320);
  std::size_t column = 0;
  auto line = [&](const std::string& value, bool always) {
    const char* header = columns[column++].header;
    if (value.empty() && !always) return;
    if (!text.empty()) text += '\n';
    text += header;
    text += ": ";
    if (value.empty()) {
      text += '-';
    } else {
      text += value;
    }
  };
  for (const std::string* value : {&row.number, &row.name, &row.function, &row.bank, &row.bankSupply,
                                   &row.diffPartner, &row.vrefGroup, &row.swapGroup}) {
    line(*value, true);
  }
  const std::size_t firstSignalColumn = column;
  for (const CPinTableSignal& signal : row.signals) {
    column = firstSignalColumn;
    for (const std::string* value : {&signal.name, &signal.ioStandard, &signal.direction,
                                     &signal.swapGroup, &signal.hdlName}) {
      line(*value, false);
    }
    line(PropertiesText(signal.properties), false);
  }
  return text;
}

// The index of `name` in `names`, looked up from the last one found, as neighbouring pins
// mostly share a bank.
std::size_t IndexOf(const std::vector<std::string>& names, const std::string& name,
                    std::size_t& last) {
  if (last < names.size() && names[last] == name) return last;
  last = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  return last;
}

}  // namespace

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
  CPinTable table = PinTableGet(design);
  const std::size_t count = table.rows.size();

  // The pins, and the banks in the order first met.
  map.pins.resize(count);
  std::vector<std::string> bankNames;
  std::size_t lastBank = 0;
  bool anyWithoutBank = false;
  for (std::size_t i = 0; i < count; ++i) {
    CPinTableRow& row = table.rows[i];
    CMapPin& pin = map.pins[i];
    pin.details = Details(row);
    pin.kind = row.use.kind;
    for (CPinTableSignal& signal : row.signals) pin.signals.push_back(std::move(signal.name));
    pin.number = std::move(row.number);
    pin.name = std::move(row.name);
    pin.bank = std::move(row.bank);
    if (pin.bank.empty()) {
      anyWithoutBank = true;
    } else if (IndexOf(bankNames, pin.bank, lastBank) == bankNames.size()) {
      bankNames.push_back(pin.bank);
    }
  }
  std::sort(bankNames.begin(), bankNames.end(), [](const std::string& a, const std::string& b) {
    const int order = util::NaturalCompare(a, b, true);
    return order != 0 ? order < 0 : a < b;
  });
  for (const std::string& name : bankNames) {
    map.banks.push_back({name, BankColour(map.banks.size()), design.BankSupplyGet(name)});
  }
  if (anyWithoutBank) map.banks.push_back({"", "#c8c8c8", ""});

  // The pins by number (the map's strings stay put from here on).
  std::unordered_map<std::string_view, std::size_t> indexOfNumber;
  indexOfNumber.reserve(count);
  std::vector<std::string_view> numbers;
  numbers.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    indexOfNumber.emplace(map.pins[i].number, i);
    numbers.push_back(map.pins[i].number);
  }

  // Partners are named by library pin id; the sample's ids are the pin numbers, others' not.
  std::unordered_map<std::string, std::size_t> indexOfLibraryPin;  // filled when first needed
  auto partnerIndex = [&](const std::string& partner) {
    const auto byNumber = indexOfNumber.find(partner);
    if (byNumber != indexOfNumber.end()) return byNumber->second;
    if (indexOfLibraryPin.empty()) {
      const db::CFPGAPinContainer& pins = design.PinContainerGet();
      for (db::CFPGAPinIterator it = pins.FPGAPinBegin(); it != pins.FPGAPinEnd(); ++it) {
        indexOfLibraryPin.emplace((*it)->GetLibPin().IdGet(), indexOfLibraryPin.size());
      }
    }
    const auto byId = indexOfLibraryPin.find(partner);
    return byId == indexOfLibraryPin.end() ? kNoIndex : byId->second;
  };
  lastBank = 0;
  for (std::size_t i = 0; i < count; ++i) {
    CMapPin& pin = map.pins[i];
    pin.bankIndex =
        pin.bank.empty() ? map.banks.size() - 1 : IndexOf(bankNames, pin.bank, lastBank);
    const std::string& partner = table.rows[i].diffPartner;
    if (partner.empty()) continue;
    const std::size_t found = partnerIndex(partner);
    if (found != i) pin.partner = found;
  }

  // A violation rings the pin it names; one that names no pin, the pins of the signals it names.
  std::unordered_map<std::string_view, std::size_t> pinOfSignal;  // filled when first needed
  auto ring = [&](std::string_view signal) {
    if (pinOfSignal.empty()) {
      for (std::size_t i = 0; i < count; ++i) {
        for (const std::string& name : map.pins[i].signals) pinOfSignal.emplace(name, i);
      }
    }
    const auto pin = pinOfSignal.find(signal);
    if (pin != pinOfSignal.end()) map.pins[pin->second].violated = true;
  };
  for (const CMapViolation& violation : violations) {
    if (!violation.pin.empty()) {
      const auto pin = indexOfNumber.find(violation.pin);
      if (pin != indexOfNumber.end()) map.pins[pin->second].violated = true;
      continue;
    }
    const std::string_view signals = violation.signal;
    for (std::size_t start = 0; start < signals.size();) {
      std::size_t end = signals.find(", ", start);
      if (end == std::string_view::npos) end = signals.size();
      ring(signals.substr(start, end - start));
      start = end + 2;
    }
  }
  map.violations = std::move(violations);
  map.layout = PackageLayoutGet(numbers);
  return map;
}

}  // namespace app
