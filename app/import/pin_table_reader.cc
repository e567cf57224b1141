#include "app/import/pin_table_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "host/db/signal_direction.h"
#include "util/text/utf8.h"

namespace app {

namespace {

constexpr std::size_t kNoField = SIZE_MAX;

std::size_t Index(EPinColumn column) { return static_cast<std::size_t>(column); }

// Reads the records of one file into its table.
class CPinTableReading {
 public:
  CPinTableReading(CReadPinTable& table, const CWarningSink& warn) : table_(table), warn_(warn) {
    table_.fieldOf.fill(kNoField);
    // A record takes a line at least.
    std::size_t lines = 1;
    for (const char *at = table.text.data(), *end = at + table.text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at) {
      ++lines;
    }
    table_.pins.reserve(lines);
    table_.libraryPins.reserve(lines);
    table_.places.reserve(lines);
    std::size_t slots = 16;
    while (slots < 2 * lines) slots *= 2;
    slots_.resize(slots);
  }

  void OnRecord(CCsvRecord& record) {
    if (!headerRead_) {
      ReadHeader(record);
      headerRead_ = true;
      return;
    }
    std::vector<std::string>& fields = record.fields;
    bool blank = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      blank = false;
      if (i >= headerCount_) {
        throw CFileFault(record.PlaceOf(i),
                          "a field past the header's " + std::to_string(headerCount_) + " columns");
      }
    }
    if (blank) return;
    fields.resize(std::max(fields.size(), headerCount_));
    const auto take = [&](EPinColumn column) -> std::string {
      const std::size_t field = table_.fieldOf[Index(column)];
      return field == kNoField ? std::string() : std::move(fields[field]);
    };
    host::CDocumentPin& pin = table_.pins.emplace_back();
    pin.number = take(EPinColumn::eNumber);
    if (pin.number.empty()) {
      throw CFileFault(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eNumber)]),
                        "the pin number is empty");
    }
    RequireNewNumber(record);
    table_.places.push_back(record.place);
    pin.name = take(EPinColumn::eName);
    pin.swapGroup = take(EPinColumn::ePinSwapGroup);
    host::CDocumentLibraryPin& libraryPin = table_.libraryPins.emplace_back();
    libraryPin.function = take(EPinColumn::eFunction);
    libraryPin.bank = take(EPinColumn::eBank);
    if (std::string supply = take(EPinColumn::eBankSupply); !supply.empty()) {
      TakeBankSupply(libraryPin.bank, std::move(supply), record);
    }
    libraryPin.diffName = take(EPinColumn::eDiffPartner);
    libraryPin.vrefGroup = take(EPinColumn::eVrefGroup);
    std::string signal = take(EPinColumn::eSignal);
    if (!signal.empty()) {
      table_.signals.push_back({table_.pins.size() - 1, SignalOf(std::move(signal), record, take)});
    }
  }

  // The supply of `bank` that a row gives: a voltage, the same in every row of the bank.
  void TakeBankSupply(const std::string& bank, std::string supply, const CCsvRecord& record) {
    const TextPlace place = record.PlaceOf(table_.fieldOf[Index(EPinColumn::eBankSupply)]);
    if (bank.empty()) throw CFileFault(place, "a bank supply for a pin without a bank");
    if (!db::IsVoltageText(supply)) {
      throw CFileFault(place, "the bank supply \"" + supply +
                                  "\" is not a voltage: write volts as a decimal number, e.g. 3.3");
    }
    for (const auto& [known, volts] : table_.bankSupplies) {
      if (known != bank) continue;
      if (!db::SameVoltage(volts, supply)) {
        throw CFileFault(place, "bank " + bank + " is given the supply " + supply +
                                    " V here and " + volts + " V in an earlier row");
      }
      return;
    }
    table_.bankSupplies.emplace_back(bank, std::move(supply));
  }

  void Finish() {
    if (!headerRead_) throw CFileFault(table_.file, "the file is empty: no header row");
  }

 private:
  void ReadHeader(const CCsvRecord& record) {
    headerCount_ = record.fields.size();
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      const std::string& header = record.fields[i];
      const std::optional<EPinColumn> column = PinColumnFind(header);
      if (!column) {
        const bool blank = HeaderKey(header).empty();
        warn_(record.PlaceOf(i), blank
                                     ? "column " + std::to_string(i + 1) + " has no header; skipped"
                                     : "unknown column \"" + header + "\" skipped");
        continue;
      }
      std::size_t& field = table_.fieldOf[Index(*column)];
      if (field != kNoField) {
        throw CFileFault(record.PlaceOf(i), "column \"" + header +
                                                 "\" names the same column as \"" +
                                                 record.fields[field] + "\" (column " +
                                                 std::to_string(field + 1) + ")");
      }
      field = i;
      table_.columns[Index(*column)] = true;
    }
    if (!table_.Has(EPinColumn::eNumber)) {
      throw CFileFault(record.PlaceOf(0),
                        "missing required column: the pin number (\"Pin Number\", \"Pin\" or "
                        "\"Ball\")");
    }
  }

  // Enters the last row's number into the table of numbers; a number there before is a
  // duplicate. The table holds the rows' indices with their numbers' hashes beside them, open
  // addressing: a few megabytes that stay in the cache, where a node-based table costs a cache
  // miss a row.
  void RequireNewNumber(const CCsvRecord& record) {
    const std::vector<host::CDocumentPin>& pins = table_.pins;
    const std::size_t row = pins.size() - 1;
    const std::size_t mask = slots_.size() - 1;
    const std::size_t full = std::hash<std::string>()(pins[row].number);
    const auto low = static_cast<std::uint32_t>(full);
    for (std::size_t i = full & mask;; i = (i + 1) & mask) {
      CSlot& slot = slots_[i];
      if (slot.row == 0) {
        slot = {low, static_cast<std::uint32_t>(row + 1)};
        return;
      }
      if (slot.hash == low && pins[slot.row - 1].number == pins[row].number) {
        throw CFileFault(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eNumber)]),
                          "duplicate pin \"" + pins[row].number + "\", also on line " +
                              std::to_string(table_.places[slot.row - 1].LineGet()));
      }
    }
  }

  template <typename Take>
  CPinTableSignal SignalOf(std::string name, const CCsvRecord& record, const Take& take) {
    CPinTableSignal signal;
    signal.name = std::move(name);
    signal.ioStandard = take(EPinColumn::eIoStandard);
    signal.direction = take(EPinColumn::eDirection);
    signal.swapGroup = take(EPinColumn::eSignalSwapGroup);
    signal.hdlName = take(EPinColumn::eHdlName);
    db::EDir direction;
    if (!signal.direction.empty() &&
        !db::s_sigdirconvsmall.ValueGet(signal.direction, &direction)) {
      throw CFileFault(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eDirection)]),
                        "cannot read the field: direction \"" + signal.direction +
                            "\"; expected in, out or inout");
    }
    const std::string properties = take(EPinColumn::eProperties);
    std::string error;
    if (!PropertiesFromText(properties, &signal.properties, &error)) {
      throw CFileFault(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eProperties)]),
                        "cannot read the field: " + error);
    }
    return signal;
  }

  // A slot of the table of numbers.
  struct CSlot {
    std::uint32_t hash;
    std::uint32_t row;  // plus one; 0 for an empty slot
  };

  CReadPinTable& table_;
  const CWarningSink& warn_;
  std::vector<CSlot> slots_;  // at least twice as many as there can be rows
  bool headerRead_ = false;
  std::size_t headerCount_ = 0;
};

}  // namespace

TextPlace CReadPinTable::PlaceOf(std::size_t row, EPinColumn column) const {
  return places[row].PlaceOf(text, file, fieldOf[Index(column)]);
}

CReadPinTable ReadPinTableText(std::string text, const std::string& file,
                               const CWarningSink& warn) {
  CReadPinTable table;
  table.file = file;
  table.text = std::move(text);
  // The whole text at once: one pass, and the place of the very byte.
  const std::size_t bad = util::InvalidUtf8Offset(table.text);
  if (bad != std::string::npos) {
    throw CFileFault(PlaceInText(file, table.text, bad), "cannot read the text: not valid UTF-8");
  }
  CPinTableReading reading(table, warn);
  ReadCsvText(table.text, table.file, [&](CCsvRecord& record) { reading.OnRecord(record); });
  reading.Finish();
  return table;
}

CReadPinTable ReadPinTableFile(const std::string& path, const CWarningSink& warn) {
  return ReadPinTableText(ReadInputFile(path), path, warn);
}

}  // namespace app
