#include "app/pin_table/pin_table_output.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "app/pin_table/pin_table_columns.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The fields of one record, in column order; `signal` null for a free pin.
std::vector<std::string> RecordFields(const CPinTableRow& row, const CPinTableSignal* signal) {
  std::vector<std::string> fields = {row.number,      row.name,       row.function,
                                     row.bank,        row.bankSupply, row.diffPartner,
                                     row.vrefGroup,   row.swapGroup};
  if (signal == nullptr) {
    fields.resize(PinColumnsGet().size());
    return fields;
  }
  fields.insert(fields.end(),
                {signal->name, signal->ioStandard, signal->direction, signal->swapGroup,
                 signal->hdlName, PropertiesText(signal->properties)});
  return fields;
}

void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) out << ',';
    out << CsvField(fields[i]);
  }
  out << "\r\n";
}

void WriteJsonRecord(std::ostream& out, const std::vector<std::string>& fields,
                     const CPinTableSignal* signal, bool first) {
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
      object[columns[i].jsonKey] = fields[i];
    }
  }
  // Bytes that are not valid UTF-8 are written as U+FFFD.
  out << (first ? "[" : ",\n") << object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void WritePinTable(std::ostream& out, const CPinTable& table, EPinTableForm form) {
  if (form == EPinTableForm::eCsv) {
    std::vector<std::string> headers;
    for (const CPinColumnInfo& info : PinColumnsGet()) headers.emplace_back(info.header);
    WriteCsvRecord(out, headers);
  }
  bool first = true;
  const auto write = [&](const CPinTableRow& row, const CPinTableSignal* signal) {
    const std::vector<std::string> fields = RecordFields(row, signal);
    if (form == EPinTableForm::eCsv) {
      WriteCsvRecord(out, fields);
    } else {
      WriteJsonRecord(out, fields, signal, first);
    }
    first = false;
  };
  for (const CPinTableRow& row : table.rows) {
    if (row.signals.empty()) write(row, nullptr);
    for (const CPinTableSignal& signal : row.signals) write(row, &signal);
  }
  if (form == EPinTableForm::eJson) out << (first ? "[]\n" : "]\n");
}

}  // namespace app
