// The output forms on any values (the input split at each byte 0xFE): the json form parses back
// to the values, Tcl's list parser reads the tcl form back as the values, and the lines form
// holds no raw control character. Values that are not UTF-8 are compared in the lines form
// only: the json form writes their bad bytes as U+FFFD, as it says.
#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/output/call_output.h"
#include "app/output/terminal_text.h"
#include "util/text/utf8.h"

namespace {

bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = util::Utf8CharLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Written(const session::CDataSourceCall& call, app::EOutputForm form) {
  std::ostringstream out;
  app::WriteQuery(out, call, form);
  return out.str();
}

// Tcl keeps a NUL character as the bytes C0 80.
std::string FromTclText(const char* text) {
  std::string bytes;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '\xC0' && c[1] == '\x80') {
      bytes += '\0';
      ++c;
    } else {
      bytes += *c;
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool tclReady = (Tcl_FindExecutable(nullptr), true);
  (void)tclReady;
  session::CDataSourceCall call{"get_pins_types", {}, true, {}, ""};
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\xFE', start);
    call.values.push_back(input.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  bool allUtf8 = true;
  for (const std::string& value : call.values) allUtf8 = allUtf8 && IsUtf8(value);

  const std::string lines = Written(call, app::EOutputForm::eLines);
  std::size_t lineCount = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(lines[i]);
    if (byte == '\n') ++lineCount;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7f) std::abort();
    if (byte == 0xC2 && i + 1 < lines.size() && static_cast<unsigned char>(lines[i + 1]) < 0xA0 &&
        static_cast<unsigned char>(lines[i + 1]) >= 0x80) {
      std::abort();
    }
  }
  if (lineCount != call.values.size() || app::HasTerminalControl(lines)) std::abort();

  const std::string json = Written(call, app::EOutputForm::eJson);
  const nlohmann::json parsed = nlohmann::json::parse(json);  // throws, and so fails, if not JSON
  if (parsed["values"].size() != call.values.size()) std::abort();
  if (allUtf8 && parsed["values"].get<std::vector<std::string>>() != call.values) std::abort();

  std::string tcl = Written(call, app::EOutputForm::eTcl);
  if (tcl.empty() || tcl.back() != '\n' || app::HasTerminalControl(tcl)) std::abort();
  tcl.pop_back();
  int count = 0;
  const char** elements = nullptr;
  if (Tcl_SplitList(nullptr, tcl.c_str(), &count, &elements) != TCL_OK) std::abort();
  bool same = static_cast<std::size_t>(count) == call.values.size();
  for (int i = 0; same && allUtf8 && i < count; ++i) {
    same = FromTclText(elements[i]) == call.values[static_cast<std::size_t>(i)];
  }
  Tcl_Free(reinterpret_cast<char*>(elements));
  if (!same) std::abort();
  return 0;
}
