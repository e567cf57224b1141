/*
 * Turns CSV text into a pin table with one row per pin number. The text is moved into the table
 * first and then parsed from there: the first record maps columns to field positions, each later
 * one that is not blank becomes a row, and a last call refuses text that held no record. Bad input
 * ends the reading with CInputError, while an unknown or unnamed column only gives a warning. Rows
 * and later place lookups share the column map, so the header must be handled before them.
 */
#include "app/pin_table_reader.h"

#include <unordered_map>
#include <utility>

#include "host/db/signal_direction.h"
#include "host/design_file/utf8_check.h"
#include "host/design_file/whole_file.h"

namespace app {

namespace {

// Stands for a column the header lacks; 0 would not do, since it is the position of a real field.
constexpr std::size_t kNoField = SIZE_MAX;

std::size_t Index(EPinColumn column) { return static_cast<std::size_t>(column); }

// Reads the records of one file into its table.
class CPinTableReading {
 public:
  CPinTableReading(CReadPinTable& table, const CWarningSink& warn) : table_(table), warn_(warn) {
    table_.fieldOf.fill(kNoField);
  }

  // Moves text out of the record's fields, so the caller must not use them afterwards.
  void OnRecord(CCsvRecord& record) {
    if (!headerRead_) {
      ReadHeader(record);
      headerRead_ = true;
      return;
    }
    std::vector<std::string>& fields = record.fields;
    bool blank = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // Empty fields are passed over before the width check: under three headers "A1,,,," is
      // accepted, but "A1,,,x" is refused because x has index 3.
      if (fields[i].empty()) continue;
      blank = false;
      if (i >= headerCount_) {
        throw CInputError(record.PlaceOf(i),
                          "a field past the header's " + std::to_string(headerCount_) + " columns");
      }
      const std::size_t bad = host::InvalidUtf8Offset(fields[i]);
      if (bad != std::string::npos) {
        throw CInputError(record.PlaceOf(i), "cannot read the field: not valid UTF-8");
      }
    }
    if (blank) return;
    // Pads a short record so that every position in the column map can be indexed; a record of 3
    // fields under 8 headers grows to 8. The max keeps a longer record from being cut.
    fields.resize(std::max(fields.size(), headerCount_));
    // Moves the field out, so each column may be taken only once per record. A column missing from
    // the header reads as empty text.
    const auto take = [&](EPinColumn column) -> std::string {
      const std::size_t field = table_.fieldOf[Index(column)];
      return field == kNoField ? std::string() : std::move(fields[field]);
    };
    CPinTableRow row;
    row.number = take(EPinColumn::eNumber);
    if (row.number.empty()) {
      throw CInputError(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eNumber)]),
                        "the pin number is empty");
    }
    // Done before the row is stored, so rows.size() is the index this row will get. For a
    // duplicate, the entry still leads to the earlier row, whose place the message names.
    const auto [first, added] = rowOfNumber_.emplace(row.number, table_.rows.size());
    if (!added) {
      throw CInputError(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eNumber)]),
                        "duplicate pin \"" + row.number + "\", also on line " +
                            std::to_string(table_.places[first->second].LineGet()));
    }
    row.name = take(EPinColumn::eName);
    row.function = take(EPinColumn::eFunction);
    row.bank = take(EPinColumn::eBank);
    row.diffPartner = take(EPinColumn::eDiffPartner);
    row.vrefGroup = take(EPinColumn::eVrefGroup);
    row.swapGroup = take(EPinColumn::ePinSwapGroup);
    std::string signal = take(EPinColumn::eSignal);
    // Without a signal name the other signal columns are not read, so a direction or properties on
    // such a row are neither kept nor checked.
    if (!signal.empty()) row.signals.push_back(SignalOf(std::move(signal), record, take));
    table_.rows.push_back(std::move(row));
    // Must grow in step with rows: places[i] belongs to rows[i].
    table_.places.push_back(record.place);
  }

  // A file with a header and no rows passes and gives an empty table.
  void Finish() {
    if (!headerRead_) throw CInputError(table_.file + ": the file is empty: no header row");
  }

 private:
  void ReadHeader(const CCsvRecord& record) {
    // Skipped columns count too, so data under them is not taken for a field past the header.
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
      // Two different headers can stand for one column; the slot still holds the first one's
      // position, which the message gives counted from 1.
      if (field != kNoField) {
        throw CInputError(record.PlaceOf(i), "column \"" + header +
                                                 "\" names the same column as \"" +
                                                 record.fields[field] + "\" (column " +
                                                 std::to_string(field + 1) + ")");
      }
      field = i;
      table_.columns[Index(*column)] = true;
    }
    if (!table_.Has(EPinColumn::eNumber)) {
      throw CInputError(record.PlaceOf(0),
                        "missing required column: the pin number (\"Pin Number\", \"Pin\" or "
                        "\"Ball\")");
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
    // Only the validity of the direction matters here: the converted value is dropped and the text
    // is kept as written. An empty direction is accepted.
    if (!signal.direction.empty() &&
        !db::s_sigdirconvsmall.ValueGet(signal.direction, &direction)) {
      throw CInputError(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eDirection)]),
                        "cannot read the field: direction \"" + signal.direction +
                            "\"; expected in, out or inout");
    }
    const std::string properties = take(EPinColumn::eProperties);
    std::string error;
    if (!PropertiesFromText(properties, &signal.properties, &error)) {
      throw CInputError(record.PlaceOf(table_.fieldOf[Index(EPinColumn::eProperties)]),
                        "cannot read the field: " + error);
    }
    return signal;
  }

  CReadPinTable& table_;
  const CWarningSink& warn_;
  bool headerRead_ = false;
  std::size_t headerCount_ = 0;
  // Holds indexes into the table's rows, which stay right when the vector reallocates.
  std::unordered_map<std::string, std::size_t> rowOfNumber_;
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
  CPinTableReading reading(table, warn);
  ReadCsvText(table.text, table.file, [&](CCsvRecord& record) { reading.OnRecord(record); });
  reading.Finish();
  return table;
}

CReadPinTable ReadPinTableFile(const std::string& path, const CWarningSink& warn) {
  std::string text;
  std::string error;
  if (!host::ReadFileText(path, text, error)) throw CInputError(path + ": cannot read: " + error);
  return ReadPinTableText(std::move(text), path, warn);
}

}  // namespace app
