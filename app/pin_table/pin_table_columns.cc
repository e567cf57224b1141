/*
 * Keeps the single list of pin table columns and finds a column from header text. PinColumnFind
 * brings the given header and each listed spelling to the same form with HeaderKey, so the list
 * can keep readable capitals and blanks. The table writer walks the same list, so its order is
 * also the order of the output.
 */
#include "app/pin_table/pin_table_columns.h"

#include <cctype>

namespace app {

// The entries must stay in EPinColumn's order with the properties last, because the writer uses an
// entry's place here as the index of its text field.
const std::vector<CPinColumnInfo>& PinColumnsGet() {
  static const std::vector<CPinColumnInfo> columns = {
      {EPinColumn::eNumber, "Pin Number", "number", {"pin", "ball", "pin no", "pad"}},
      {EPinColumn::eName, "Pin Name", "name", {}},
      {EPinColumn::eFunction, "Function", "function", {"pin function"}},
      {EPinColumn::eBank, "Bank", "bank", {"io bank", "bank number"}},
      {EPinColumn::eBankSupply, "Bank Supply", "bankSupply", {"vcco", "bank voltage"}},
      {EPinColumn::eDiffPartner,
       "Differential Pair",
       "diffPartner",
       {"diff pair", "differential partner", "diff partner", "diff name"}},
      {EPinColumn::eVrefGroup, "VREF Group", "vrefGroup", {}},
      {EPinColumn::ePinSwapGroup, "Pin Swap Group", "pinSwapGroup", {"swap group"}},
      {EPinColumn::eSignal, "Signal", "signal", {"signal name", "net", "net name", "port"}},
      {EPinColumn::eIoStandard, "I/O Standard", "ioStandard", {"io standard", "iostd", "io_std"}},
      {EPinColumn::eDirection, "Direction", "direction", {"dir"}},
      {EPinColumn::eSignalSwapGroup, "Signal Swap Group", "signalSwapGroup", {}},
      {EPinColumn::eHdlName, "HDL Name", "hdlName", {}},
      {EPinColumn::eProperties, "Properties", "properties", {"assigned properties"}},
  };
  return columns;
}

// Other characters stay: "I/O Standard" becomes "i/ostandard", so the spelling without the slash
// needs its own alias.
std::string HeaderKey(const std::string& header) {
  std::string key;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(header[i]);
    if (c == ' ' || c == '\t') continue;
    // U+00A0 NO-BREAK SPACE, as spreadsheets paste it: C2 A0 in UTF-8.
    if (c == 0xC2 && i + 1 < header.size() && static_cast<unsigned char>(header[i + 1]) == 0xA0) {
      // Steps onto the second byte; the loop's own increment then passes it.
      ++i;
      continue;
    }
    key += static_cast<char>(c < 0x80 ? std::tolower(c) : c);
  }
  return key;
}

std::optional<EPinColumn> PinColumnFind(const std::string& header) {
  const std::string key = HeaderKey(header);
  for (const CPinColumnInfo& info : PinColumnsGet()) {
    // The first match in list order wins, so a spelling must not be listed for two columns.
    if (key == HeaderKey(info.header) || key == HeaderKey(info.jsonKey)) return info.column;
    for (const char* alias : info.aliases) {
      if (key == HeaderKey(alias)) return info.column;
    }
  }
  return std::nullopt;
}

}  // namespace app
