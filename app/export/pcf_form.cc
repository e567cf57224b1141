// The iCE40 placement file (PCF) as nextpnr-ice40 reads it: one line a port,
//   set_io [-pullup yes] [-pullup_resistor VALUE] NAME PIN
// words separated by blanks, '#' beginning a comment. The I/O standard is not written: the
// tool takes the word after an option it does not know as the port's name.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/export/export_forms.h"

namespace app {

namespace {

// Whether `c` may stand in a word of the file: no blank, control character or '#'.
bool IsWordByte(char c) { return static_cast<unsigned char>(c) > ' ' && c != '\x7f' && c != '#'; }

// Refuses a word that the file cannot carry: empty, or holding a blank, a control character
// or '#'.
void RequireWord(std::string_view word, const char* what, std::string_view signal) {
  const auto refused = std::find_if_not(word.begin(), word.end(), IsWordByte);
  if (!word.empty() && refused == word.end()) return;
  const char* reason = word.empty()      ? "it is empty"
                       : *refused == '#' ? "it holds '#', which begins a comment"
                                         : "it holds a blank or a control character, which "
                                           "separates words";
  throw CExportRefused("signal \"" + std::string(signal) +
                       "\" cannot be written in a pcf file: its " + what + " \"" +
                       std::string(word) + "\" cannot be one word there (" + reason + ")");
}

// Appends `parts` (texts and characters) to `out`, one after the other, without a text made
// of them first.
template <typename... Parts>
void Append(std::string& out, const Parts&... parts) {
  ((out += parts), ...);
}

// The bytes of the lines WritePcf writes for the ports of `plan`.
std::size_t PortLinesSize(const CExportPlan& plan) {
  std::size_t size = 0;
  for (const CExportPort& port : plan.ports) {
    size += sizeof "set_io -pullup yes -pullup_resistor   \n" + port.pullupResistor.size() +
            port.name.size() + port.pin.size();
  }
  return size;
}

}  // namespace

void WritePcf(const CExportPlan& plan, std::string& out) {
  out.reserve(out.size() + PortLinesSize(plan));
  out += "# Pin placement written by fpga-query export\n";
  // The names and pins are the design's texts, spread over its memory: each is fetched some
  // ports ahead of its line, so that the wait for it overlaps the lines before.
  constexpr std::size_t kFetchAhead = 16;
  for (std::size_t i = 0; i < plan.ports.size(); ++i) {
    if (i + kFetchAhead < plan.ports.size()) {
      __builtin_prefetch(plan.ports[i + kFetchAhead].name.data());
      __builtin_prefetch(plan.ports[i + kFetchAhead].pin.data());
    }
    const CExportPort& port = plan.ports[i];
    RequireWord(port.name, "name", port.name);
    RequireWord(port.pin, "pin", port.name);
    out += "set_io";
    if (port.pullup) out += " -pullup yes";
    if (!port.pullupResistor.empty()) {
      RequireWord(port.pullupResistor, "PULLUP_RESISTOR", port.name);
      out += " -pullup_resistor ";
      out += port.pullupResistor;
    }
    Append(out, ' ', port.name, ' ', port.pin, '\n');
  }
  for (const CExportComplement& leg : plan.complements) {
    RequireWord(leg.name, "name", leg.name);
    RequireWord(leg.pin, "pin", leg.name);
    Append(out, "# ", leg.name, ' ', leg.pin, ": the N leg of ", leg.trueLeg,
           ", whose port carries the pair\n");
  }
}

}  // namespace app
