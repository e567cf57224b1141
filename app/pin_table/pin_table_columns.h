// The columns of a pin table file: their headers as `pins` writes them, their keys in the JSON
// form, and the other headers that `import` takes for each.
//
// `import` finds a column by its header with case and blanks ignored ("Pin Number",
// "pin number" and "PINNUMBER" are one header): HeaderKey gives that comparison's form.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// In the order `pins` writes them.
enum class EPinColumn {
  eNumber,
  eName,
  eFunction,
  eBank,
  eBankSupply,
  eDiffPartner,
  eVrefGroup,
  ePinSwapGroup,
  eSignal,
  eIoStandard,
  eDirection,
  eSignalSwapGroup,
  eHdlName,
  eProperties,
};

struct CPinColumnInfo {
  EPinColumn column;
  const char* header;   // as written in the CSV form
  const char* jsonKey;  // as written in the JSON form
  // Further headers `import` takes for it, besides `header` and `jsonKey`.
  std::vector<const char*> aliases;
};

// Every column, in the order `pins` writes them.
const std::vector<CPinColumnInfo>& PinColumnsGet();

// `header` as the column search compares it: ASCII letters lowered, blanks (spaces, tabs,
// no-break spaces) removed.
std::string HeaderKey(const std::string& header);

// The column that `header` names (its header, JSON key or an alias, compared as HeaderKey
// does); none for a header no column has.
std::optional<EPinColumn> PinColumnFind(const std::string& header);

}  // namespace app
