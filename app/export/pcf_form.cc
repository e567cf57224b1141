// The iCE40 placement file (PCF) as nextpnr-ice40 reads it: one line a port,
//   set_io [-pullup yes] [-pullup_resistor VALUE] NAME PIN
// words separated by blanks, '#' beginning a comment. The I/O standard is not written: the
// tool takes the word after an option it does not know as the port's name.
#include <string>

#include "app/export/export_forms.h"

namespace app {

namespace {

// Refuses a word that the file cannot carry: empty, or holding a blank, a control character
// or '#'.
void RequireWord(const std::string& word, const std::string& what, const std::string& signal) {
  const char* reason = word.empty() ? "it is empty" : nullptr;
  for (const char c : word) {
    if (c == '#') reason = "it holds '#', which begins a comment";
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
      reason = "it holds a blank or a control character, which separates words";
    }
    if (reason != nullptr) break;
  }
  if (reason != nullptr) {
    throw CExportRefused("signal \"" + signal + "\" cannot be written in a pcf file: its " + what +
                         " \"" + word + "\" cannot be one word there (" + reason + ")");
  }
}

}  // namespace

void WritePcf(const CExportPlan& plan, std::string& out) {
  out += "# Pin placement written by fpga-query export\n";
  for (const CExportPort& port : plan.ports) {
    RequireWord(port.name, "name", port.name);
    RequireWord(port.pin, "pin", port.name);
    out += "set_io";
    if (port.pullup) out += " -pullup yes";
    if (!port.pullupResistor.empty()) {
      RequireWord(port.pullupResistor, "PULLUP_RESISTOR", port.name);
      out += " -pullup_resistor ";
      out += port.pullupResistor;
    }
    out += ' ';
    out += port.name;
    out += ' ';
    out += port.pin;
    out += '\n';
  }
  for (const CExportComplement& leg : plan.complements) {
    RequireWord(leg.name, "name", leg.name);
    RequireWord(leg.pin, "pin", leg.name);
    out += "# " + leg.name + " " + leg.pin + ": the N leg of " + leg.trueLeg +
           ", whose port carries the pair\n";
  }
}

}  // namespace app
