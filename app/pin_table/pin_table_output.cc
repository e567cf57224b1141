/*
 * Turns pin table rows into CSV or JSON text on a stream, one record at a time. The writer's
 * constructor puts out the CSV header, Write splits a row into records, and Finish closes the JSON
 * array. Both forms take their fields from TextFields and their column names from PinColumnsGet,
 * so the two lists must agree in order.
 */
#include "app/pin_table/pin_table_output.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "app/pin_table/pin_table_columns.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The columns before the properties, which are the last.
constexpr std::size_t kTextColumns = static_cast<std::size_t>(EPinColumn::eProperties);

// The fields of one record but its properties, in column order; `signal` null for a free pin.
std::array<const std::string*, kTextColumns> TextFields(const CPinTableRow& row,
                                                        const CPinTableSignal* signal) {
  // Static, because its address is returned. The other pointers lead into `row` and `signal` and
  // hold only while those live.
  static const std::string kEmpty;
  const auto of = [&](const std::string CPinTableSignal::*field) {
    return signal == nullptr ? &kEmpty : &(signal->*field);
  };
  // The order must be that of EPinColumn: 13 texts, from eNumber at 0 to eHdlName at 12.
  return {&row.number,
          &row.name,
          &row.function,
          &row.bank,
          &row.bankSupply,
          &row.diffPartner,
          &row.vrefGroup,
          &row.swapGroup,
          of(&CPinTableSignal::name),
          of(&CPinTableSignal::ioStandard),
          of(&CPinTableSignal::direction),
          of(&CPinTableSignal::swapGroup),
          of(&CPinTableSignal::hdlName)};
}

// Appends `field` to `line` as one CSV field.
void AppendCsvField(const std::string& field, std::string& line) {
  const auto needsQuotes = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(field.begin(), field.end(), needsQuotes)) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    // A quote inside is written twice: say "hi" becomes "say ""hi""".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

std::string CsvField(const std::string& field) {
  std::string quoted;
  AppendCsvField(field, quoted);
  return quoted;
}

CPinTableWriter::CPinTableWriter(std::ostream& out, EPinTableForm form) : out_(out), form_(form) {
  // The JSON form writes nothing yet: its "[" comes with the first record, so that Finish can
  // still write "[]" for a table without rows.
  if (form_ != EPinTableForm::eCsv) return;
  for (const CPinColumnInfo& info : PinColumnsGet()) {
    if (!line_.empty()) line_ += ',';
    AppendCsvField(info.header, line_);
  }
  line_ += "\r\n";
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void CPinTableWriter::Write(const CPinTableRow& row) {
  // A free pin still gets its one record; the loop below then has nothing to do.
  if (row.signals.empty()) WriteRecord(row, nullptr);
  for (const CPinTableSignal& signal : row.signals) WriteRecord(row, &signal);
}

void CPinTableWriter::Finish() {
  if (form_ == EPinTableForm::eJson) out_ << (first_ ? "[]\n" : "]\n");
}

void CPinTableWriter::WriteRecord(const CPinTableRow& row, const CPinTableSignal* signal) {
  const std::array<const std::string*, kTextColumns> fields = TextFields(row, signal);
  if (form_ == EPinTableForm::eCsv) {
    line_.clear();
    for (const std::string* field : fields) {
      AppendCsvField(*field, line_);
      // The comma follows the last text field too, so the properties are the 14th field even when
      // a free pin leaves them empty.
      line_ += ',';
    }
    if (signal != nullptr) AppendCsvField(PropertiesText(signal->properties), line_);
    line_ += "\r\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  } else {
    Json object = Json::object();
    const std::vector<CPinColumnInfo>& columns = PinColumnsGet();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].column == EPinColumn::eProperties) {
        Json properties = Json::object();
        if (signal != nullptr) {
          for (const auto& [name, value] : signal->properties) properties[name] = value;
        }
        object[columns[i].jsonKey] = std::move(properties);
      } else {
        // The index stays within the 13 text fields because the properties, which have none, are
        // the last column.
        object[columns[i].jsonKey] = *fields[i];
      }
    }
    // Bytes that are not valid UTF-8 are written as U+FFFD.
    out_ << (first_ ? "[" : ",\n") << object.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // Set after the record is out, since the choice between "[" and ",\n" reads it. Two records give
  // "[{...},\n{...}" and Finish adds "]\n".
  first_ = false;
}

void WritePinTable(std::ostream& out, const CPinTable& table, EPinTableForm form) {
  CPinTableWriter writer(out, form);
  for (const CPinTableRow& row : table.rows) writer.Write(row);
  writer.Finish();
}

}  // namespace app
