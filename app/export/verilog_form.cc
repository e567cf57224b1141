// A top-level Verilog module `top` with the planned ports: each signal a port, signals named
// `name[i]` one bus `name` with the range of their indexes, and for each differential input
// the iCE40 SB_IO primitive with IO_STANDARD "SB_LVDS_INPUT" on its port, so that the
// standard the plan was checked with is the one the bitstream gets. The design's logic goes
// where the module says so.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/export/export_forms.h"

namespace app {

namespace {

// A port of the module: a signal, or the signals of one bus.
struct CModulePort {
  std::string name;
  std::string direction;
  bool bus = false;
  long low = 0;
  long high = 0;
};

// Splits "name[12]" into "name" and 12; false for a name without a whole-number index.
bool SplitIndex(std::string_view name, std::string* base, long* index) {
  if (name.size() < 4 || name.back() != ']') return false;
  const std::size_t open = name.rfind('[');
  if (open == std::string::npos || open == 0 || open + 2 >= name.size()) return false;
  const std::string digits(name.substr(open + 1, name.size() - open - 2));
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      })) {
    return false;
  }
  *base = std::string(name.substr(0, open));
  *index = std::stol(digits);
  return true;
}

// `name` as a Verilog identifier: itself when it is a simple one, else escaped ("\a.b ").
std::string Identifier(std::string_view name, std::string_view signal) {
  const bool simple = !name.empty() &&
                      (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') &&
                      std::all_of(name.begin(), name.end(), [](char c) {
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
                      });
  if (simple) return std::string(name);
  for (const char c : name) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
      throw CExportRefused("signal \"" + std::string(signal) +
                           "\" cannot be a Verilog port: its name holds a blank or a control "
                           "character");
    }
  }
  return "\\" + std::string(name) + " ";
}

const char* Keyword(std::string_view direction) {
  return direction == "in" ? "input" : direction == "out" ? "output" : "inout";
}

}  // namespace

void WriteVerilog(const CExportPlan& plan, std::string& out) {
  std::vector<CModulePort> ports;
  std::map<std::string, std::size_t> byName;  // a port's name => its place in `ports`
  for (const CExportPort& signal : plan.ports) {
    std::string base;
    long index = 0;
    const bool bit = SplitIndex(signal.name, &base, &index);
    if (!bit) base = std::string(signal.name);
    const auto [entry, added] = byName.emplace(base, ports.size());
    if (added) {
      ports.push_back({base, std::string(signal.direction), bit, index, index});
      continue;
    }
    CModulePort& port = ports[entry->second];
    if (port.bus != bit) {
      throw CExportRefused("signal \"" + std::string(signal.name) +
                           "\" cannot be a Verilog port: \"" + base +
                           "\" is both a signal and a bus");
    }
    port.low = std::min(port.low, index);
    port.high = std::max(port.high, index);
    if (port.direction != signal.direction) port.direction = "inout";
  }
  out += "// Top-level ports as planned, written by fpga-query export.\n";
  out += "module top (";
  for (std::size_t i = 0; i < ports.size(); ++i) {
    const CModulePort& port = ports[i];
    out += i == 0 ? "\n" : ",\n";
    out += "  ";
    out += Keyword(port.direction);
    out += " wire ";
    if (port.bus) out += "[" + std::to_string(port.high) + ":" + std::to_string(port.low) + "] ";
    out += Identifier(port.name, port.name);
  }
  out += "\n);\n";
  std::size_t differential = 0;
  for (const CExportPort& signal : plan.ports) {
    if (!signal.differential || signal.direction != "in") continue;
    std::string base;
    long index = 0;
    const std::string pin = SplitIndex(signal.name, &base, &index)
                                ? Identifier(base, signal.name) + "[" + std::to_string(index) + "]"
                                : Identifier(signal.name, signal.name);
    const std::string n = std::to_string(differential++);
    out += "\n  // ";
    out += signal.name;
    out += ": differential input (" + signal.ioStandard + ") on pin ";
    out += signal.pin;
    out += '\n';
    out += "  wire diff_in_" + n + ";\n";
    out += "  SB_IO #(\n    .PIN_TYPE(6'b000001),\n    .IO_STANDARD(\"SB_LVDS_INPUT\")\n";
    out += "  ) diff_io_" + n + " (\n    .PACKAGE_PIN(" + pin + "),\n    .D_IN_0(diff_in_" + n +
           ")\n  );\n";
  }
  out += "\n  // The design's logic goes here.\n\nendmodule\n";
}

}  // namespace app
