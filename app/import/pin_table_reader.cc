#include "app/import/pin_table_reader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "host/db/signal_direction.h"
#include "util/text/utf8.h"

namespace app {

namespace {

constexpr std::size_t kNoField = SIZE_MAX;
constexpr std::size_t kNoRow = SIZE_MAX;

std::size_t Index(EPinColumn column) { return static_cast<std::size_t>(column); }

// Reads the records of one file into its table.
class CPinTableReading {
 public:
  explicit CPinTableReading(CReadPinTable& table) : table_(table) {
    fieldOf_.fill(kNoField);
    // The rows grow with what is read, never with a guess from the text: blank lines make no
    // rows.
    slots_.resize(16);
  }

  // Reads one record; a fault of a row is added to `faults` and the row dropped, so that the
  // rows after it are read. A fault of the header ends the reading.
  void OnRecord(CCsvRecord& record, CFaultList& faults) {
    if (!headerRead_) {
      ReadHeader(record);
      headerRead_ = true;
      return;
    }
    const std::size_t pins = table_.pins.size();
    const std::size_t libraryPins = table_.libraryPins.size();
    const std::size_t lines = rowLines_.size();
    const std::size_t signals = table_.signals.size();
    try {
      ReadRow(record);
    } catch (const CFileFault& fault) {
      faults.Add(fault);
      table_.pins.resize(pins);
      table_.libraryPins.resize(libraryPins);
      rowLines_.resize(lines);
      table_.signals.resize(signals);
      if (enteredRow_ == pins) {
        // The dropped row's number leaves the table of numbers.
        slots_[enteredSlot_].row = kTombstone;
        ++tombstones_;
        enteredRow_ = kNoRow;
      }
    }
  }

  void ReadRow(CCsvRecord& record) {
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
      const std::size_t field = fieldOf_[Index(column)];
      return field == kNoField ? std::string() : std::move(fields[field]);
    };
    host::CDocumentPin& pin = table_.pins.emplace_back();
    pin.number = take(EPinColumn::eNumber);
    if (pin.number.empty()) {
      throw CFileFault(record.PlaceOf(fieldOf_[Index(EPinColumn::eNumber)]),
                        "the pin number is empty");
    }
    const std::size_t earlier = EarlierRowOfNumber();
    rowLines_.push_back(record.line);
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
    if (earlier == kNoRow) {
      if (!signal.empty()) {
        table_.signals.push_back({table_.pins.size() - 1,
                                  SignalOf(std::move(signal), record, take), SignalPlace(record)});
      }
      return;
    }
    // A row of a pin met before: one more signal of a shared pin (as `pins` writes it), when
    // the pin's columns say the same; anything else is a duplicate.
    const std::size_t row = table_.pins.size() - 1;
    if (signal.empty() || !SamePin(earlier, row)) {
      throw CFileFault(record.PlaceOf(fieldOf_[Index(EPinColumn::eNumber)]),
                       "duplicate pin \"" + pin.number + "\", also on line " +
                           std::to_string(rowLines_[earlier]) +
                           (signal.empty() ? "" : " with other pin columns"));
    }
    // The same signal twice on the pin is the import's fault to report: a signal placed twice.
    CPinTableSignal read = SignalOf(std::move(signal), record, take);
    table_.pins.pop_back();
    table_.libraryPins.pop_back();
    rowLines_.pop_back();
    table_.signals.push_back({earlier, std::move(read), SignalPlace(record)});
  }

  // The supply of `bank` that a row gives: a voltage, the same in every row of the bank.
  void TakeBankSupply(const std::string& bank, std::string supply, const CCsvRecord& record) {
    const TextPlace place = record.PlaceOf(fieldOf_[Index(EPinColumn::eBankSupply)]);
    if (bank.empty()) throw CFileFault(place, "a bank supply for a pin without a bank");
    if (!db::IsVoltageText(supply)) {
      throw CFileFault(place, "the bank supply \"" + supply +
                                  "\" is not a voltage: write volts as a decimal number, e.g. 3.3");
    }
    for (const auto& [known, volts] : table_.bankSupplies) {
      if (known != bank) continue;
      if (!db::SameVoltage(volts, supply)) {
        throw CFileFault(place, "bank " + bank + " is given the supply " + supply + " V here and " +
                                    volts + " V in an earlier row");
      }
      return;
    }
    table_.bankSupplies.emplace_back(bank, std::move(supply));
  }

  void Finish() {
    if (!headerRead_) throw CFileFault(table_.file, "the file is empty: no header row");
  }

  // Hands the warnings found to `warn`, in the order found.
  void Warn(const CWarningSink& warn) const {
    for (const auto& [place, warning] : warnings_) warn(place, warning);
  }

 private:
  void ReadHeader(const CCsvRecord& record) {
    headerCount_ = record.fields.size();
    const std::vector<TextPlace> places = record.FieldPlaces();
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      const std::string& header = record.fields[i];
      const std::optional<EPinColumn> column = PinColumnFind(header);
      if (!column) {
        const bool blank = HeaderKey(header).empty();
        warnings_.emplace_back(places[i], blank
                                     ? "column " + std::to_string(i + 1) + " has no header; skipped"
                                     : "unknown column \"" + header + "\" skipped");
        continue;
      }
      std::size_t& field = fieldOf_[Index(*column)];
      if (field != kNoField) {
        throw CFileFault(places[i], "column \"" + header +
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

  // Whether rows `a` and `b` give their pin the same columns.
  bool SamePin(std::size_t a, std::size_t b) const {
    const host::CDocumentPin& pa = table_.pins[a];
    const host::CDocumentPin& pb = table_.pins[b];
    const host::CDocumentLibraryPin& la = table_.libraryPins[a];
    const host::CDocumentLibraryPin& lb = table_.libraryPins[b];
    return pa.name == pb.name && pa.swapGroup == pb.swapGroup && la.function == lb.function &&
           la.bank == lb.bank && la.diffName == lb.diffName && la.vrefGroup == lb.vrefGroup;
  }

  // Enters the last row's number into the table of numbers and returns kNoRow; for a number
  // there before, returns the row that has it. The table holds the rows' indices with their
  // numbers' hashes beside them, open addressing: a few megabytes that stay in the cache, where
  // a node-based table costs a cache miss a row.
  std::size_t EarlierRowOfNumber() {
    const std::vector<host::CDocumentPin>& pins = table_.pins;
    const std::size_t row = pins.size() - 1;
    if (2 * (pins.size() + tombstones_) > slots_.size()) {
      Rehash(2 * pins.size() > slots_.size() ? 2 * slots_.size() : slots_.size());
    }
    const std::size_t mask = slots_.size() - 1;
    const std::size_t full = std::hash<std::string>()(pins[row].number);
    const auto low = static_cast<std::uint32_t>(full);
    for (std::size_t i = full & mask;; i = (i + 1) & mask) {
      CSlot& slot = slots_[i];
      if (slot.row == 0) {
        slot = {low, static_cast<std::uint32_t>(row + 1)};
        enteredRow_ = row;
        enteredSlot_ = i;
        return kNoRow;
      }
      if (slot.row == kTombstone) continue;
      if (slot.hash == low && pins[slot.row - 1].number == pins[row].number) {
        return slot.row - 1;
      }
    }
  }

  // Makes the table of numbers `size` slots (a power of two) and enters every row again,
  // leaving the dropped ones out.
  void Rehash(std::size_t size) {
    std::vector<CSlot> old(size);
    old.swap(slots_);
    tombstones_ = 0;
    enteredRow_ = kNoRow;
    const std::size_t mask = size - 1;
    for (const CSlot& slot : old) {
      if (slot.row == 0 || slot.row == kTombstone) continue;
      const std::size_t full = std::hash<std::string>()(table_.pins[slot.row - 1].number);
      std::size_t i = full & mask;
      while (slots_[i].row != 0) i = (i + 1) & mask;
      slots_[i] = slot;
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
      throw CFileFault(record.PlaceOf(fieldOf_[Index(EPinColumn::eDirection)]),
                        "cannot read the field: direction \"" + signal.direction +
                            "\"; expected in, out or inout");
    }
    const std::string properties = take(EPinColumn::eProperties);
    std::string error;
    if (!PropertiesFromText(properties, &signal.properties, &error)) {
      throw CFileFault(record.PlaceOf(fieldOf_[Index(EPinColumn::eProperties)]),
                        "cannot read the field: " + error);
    }
    return signal;
  }

  // A slot of the table of numbers.
  struct CSlot {
    std::uint32_t hash;
    std::uint32_t row;  // plus one; 0 for an empty slot, kTombstone for a dropped row's
  };
  static constexpr std::uint32_t kTombstone = UINT32_MAX;

  // The line and column of the record's signal field.
  CLineColumn SignalPlace(const CCsvRecord& record) const {
    const TextPlace place = record.PlaceOf(fieldOf_[Index(EPinColumn::eSignal)]);
    return {place.line, place.column};
  }

  CReadPinTable& table_;
  std::array<std::size_t, kPinColumnCount> fieldOf_{};  // each column's field in a record
  std::vector<std::size_t> rowLines_;  // the line of each row's record
  std::vector<std::pair<TextPlace, std::string>> warnings_;  // for the end of the reading
  std::vector<CSlot> slots_;  // at least twice as many as there are rows and tombstones
  std::size_t tombstones_ = 0;
  std::size_t enteredRow_ = kNoRow;  // the last row entered into slots_, and its slot
  std::size_t enteredSlot_ = 0;
  bool headerRead_ = false;
  std::size_t headerCount_ = 0;
};

// The faults of the text itself, which stand alone when there is one: text that is not UTF-8,
// a carriage return that ends no line (a file of lone-CR line ends would read as one header
// and no rows), a byte-order mark anywhere but at the start (an invisible character that makes
// "A1" a second pin). Each kind's first is kept, the kinds in that order of weight.
class CTextFaults {
 public:
  // Looks for the faults in the current line of `lines`.
  void Check(const CInputLines& lines) {
    const std::string_view line = lines.LineWithFeed();
    if (const std::size_t bad = util::InvalidUtf8Offset(line); bad != std::string_view::npos) {
      Keep(0, lines.PlaceAt(bad), "cannot read the text: not valid UTF-8");
    }
    if (weight_ <= 1) return;  // nothing of less weight can matter any more
    // Only a carriage return just before a line feed ends a line; it is the line's last one.
    const bool feed = line.size() > lines.Line().size();
    const std::size_t cr = line.find('\r');
    if (cr != std::string_view::npos && !(feed && cr + 1 == lines.Line().size())) {
      Keep(1, lines.PlaceAt(cr),
           "a carriage return that ends no line: lines must end in LF or CR LF");
    }
    const std::size_t mark = line.find("\xEF\xBB\xBF", lines.NumberGet() == 1 ? 1 : 0);
    if (mark != std::string_view::npos) {
      Keep(2, lines.PlaceAt(mark),
           "a byte-order mark (U+FEFF) inside the text; it may only begin the file");
    }
  }
  // Whether text that is not UTF-8 was found: nothing else can be reported.
  bool Decided() const { return weight_ == 0; }
  // Throws the weightiest fault found, if any.
  void ThrowIfAny() const {
    if (fault_) throw *fault_;
  }

 private:
  void Keep(std::size_t kind, const TextPlace& place, const std::string& fault) {
    if (kind >= weight_) return;
    weight_ = kind;
    fault_.emplace(place, fault);
  }

  std::size_t weight_ = 3;  // the kind of the fault kept (0 the weightiest); 3 while none is
  std::optional<CFileFault> fault_;
};

}  // namespace

CReadPinTable ReadPinTable(CInputLines& lines, const CWarningSink& warn) {
  CReadPinTable table;
  table.file = lines.FileGet();
  CPinTableReading reading(table);
  CFaultList faults;
  CTextFaults textFaults;
  CCsvReader csv(table.file, [&](CCsvRecord& record) { reading.OnRecord(record, faults); });
  // The quoting or the header may end the reading of records; the text is still looked
  // through to its end for faults of its own.
  bool readingRecords = true;
  const auto read = [&](const auto& step) {
    try {
      step();
    } catch (const CFileFault& fault) {
      faults.Add(fault);
      readingRecords = false;
    }
  };
  while (!textFaults.Decided() && lines.Next()) {
    textFaults.Check(lines);
    if (readingRecords) read([&] { csv.ReadLine(lines.LineWithFeed()); });
  }
  textFaults.ThrowIfAny();
  if (readingRecords) {
    read([&] {
      csv.Finish();
      reading.Finish();
    });
  }
  reading.Warn(warn);
  faults.ThrowIfAny();
  return table;
}

CReadPinTable ReadPinTableText(std::string_view text, const std::string& file,
                               const CWarningSink& warn) {
  CInputLines lines(file, util::TextPieces(text));
  return ReadPinTable(lines, warn);
}

CReadPinTable ReadPinTableFile(const std::string& path, const CWarningSink& warn,
                               std::uint64_t maxSize) {
  CInputLines lines(path, FilePieces(path, maxSize));
  return ReadPinTable(lines, warn);
}

}  // namespace app
