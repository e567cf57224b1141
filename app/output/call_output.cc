#include "app/output/call_output.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/output/terminal_text.h"
#include "session/data_source_catalogue.h"
#include "util/text/list_quoting.h"
#include "util/text/utf8.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

Json CallObject(const session::CDataSourceCall& call) {
  // The parameter map converts whole, in its own order: adding its members one by one would
  // look each key up among those before it.
  Json object = {{"source", call.source}, {"params", call.parameters}, {"ok", call.ok}};
  if (call.ok) {
    object["values"] = call.values;
  } else {
    object["error"] = call.error;
  }
  return object;
}

// Compact JSON; bytes that are not valid UTF-8 are written as U+FFFD.
std::string JsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `value` as one element of a Tcl list, on one line of printable text that Tcl reads back as
// the value: the list quoting of the utility library, or, for a value with a control character
// or a byte that is not UTF-8, its backslash form with those written as Tcl's own escapes
// (\xHH, \u00HH), which substitute inside a backslash-quoted element but not inside braces.
std::string TclElement(const std::string& value) {
  std::string element = util::QuoteListElement(value);
  if (!HasTerminalControl(element)) return element;
  const std::string escaped = util::EscapeListElement(value);
  element.clear();
  for (std::size_t i = 0; i < escaped.size();) {
    const unsigned byte = static_cast<unsigned char>(escaped[i]);
    std::size_t length = 1;
    if (byte >= 0x80) length = util::Utf8CharLength(escaped, i);
    if (byte == '\t') {
      element.pop_back();  // the backslash that the list quoting set before the tab
    }
    if (length == 0 || (byte < 0x20 && byte != '\n') || byte == 0x7f) {
      element += TerminalText(std::string_view(&escaped[i], 1));
      ++i;
    } else if (byte == 0xC2 && static_cast<unsigned char>(escaped[i + 1]) < 0xA0) {
      element += TerminalText(std::string_view(&escaped[i], 2));
      i += 2;
    } else if (length != 0 && HiddenCharacterLength(escaped, i) != 0) {
      element += TerminalText(std::string_view(&escaped[i], length));  // \uhhhh, Tcl's own
      i += length;
    } else {
      element.append(escaped, i, length);
      i += length;
    }
  }
  return element;
}

std::string TclList(const std::vector<std::string>& values) {
  std::string list;
  for (const std::string& value : values) {
    if (!list.empty()) list += ' ';
    list += TclElement(value);
  }
  return list;
}

// The call's parameters, those the data source requires first, in the order it looks them up.
std::vector<std::pair<std::string, std::string>> ParametersInKeyOrder(
    const session::CDataSourceCall& call) {
  std::vector<std::pair<std::string, std::string>> ordered;
  rdp::ParameterMap rest = call.parameters;
  if (const session::CDataSourceInfo* info = session::DataSourceInfoFind(call.source)) {
    for (const std::string& key : info->keys) {
      const auto found = rest.find(key);
      if (found == rest.end()) continue;
      ordered.emplace_back(*found);
      rest.erase(found);
    }
  }
  ordered.insert(ordered.end(), rest.begin(), rest.end());
  return ordered;
}

}  // namespace

const std::vector<std::string>& OutputFormNames() {
  static const std::vector<std::string> names = {"lines", "json", "tcl"};
  return names;
}

EOutputForm OutputFormGet(const std::string& name) {
  if (name == "json") return EOutputForm::eJson;
  if (name == "tcl") return EOutputForm::eTcl;
  return EOutputForm::eLines;
}

void WriteList(std::ostream& out, const std::vector<std::string>& names, bool withDetails,
               EOutputForm form) {
  struct CRow {
    std::string name;
    std::vector<std::string> keys;
    std::string description;
  };
  std::vector<CRow> rows;
  for (const std::string& name : names) {
    const session::CDataSourceInfo* info = session::DataSourceInfoFind(name);
    rows.push_back(
        {name, info ? info->keys : std::vector<std::string>(), info ? info->description : ""});
  }
  if (form == EOutputForm::eJson) {
    Json list = Json::array();
    for (const CRow& row : rows) {
      if (withDetails) {
        list.push_back(
            {{"source", row.name}, {"params", row.keys}, {"description", row.description}});
      } else {
        list.push_back(row.name);
      }
    }
    out << list.dump(withDetails ? 1 : -1) << '\n';
  } else if (!withDetails && form == EOutputForm::eTcl) {
    out << TclList(names) << '\n';
  } else if (!withDetails) {
    for (const CRow& row : rows) out << TerminalText(row.name) << '\n';
  } else {
    std::vector<std::string> keys;
    std::size_t nameWidth = 0, keysWidth = 0;
    for (const CRow& row : rows) {
      std::string joined;
      for (const std::string& key : row.keys) joined += (joined.empty() ? "" : ",") + key;
      keys.push_back(joined.empty() ? "-" : joined);
      nameWidth = std::max(nameWidth, row.name.size());
      keysWidth = std::max(keysWidth, keys.back().size());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      out << rows[i].name << std::string(nameWidth - rows[i].name.size() + 2, ' ') << keys[i]
          << std::string(keysWidth - keys[i].size() + 2, ' ') << rows[i].description << '\n';
    }
  }
}

void WriteQuery(std::ostream& out, const session::CDataSourceCall& call, EOutputForm form) {
  switch (form) {
    case EOutputForm::eJson:
      out << JsonText(CallObject(call)) << '\n';
      return;
    case EOutputForm::eTcl:
      if (call.ok) out << TclList(call.values) << '\n';
      return;
    case EOutputForm::eLines:
      if (call.ok) {
        for (const std::string& value : call.values) out << TerminalText(value) << '\n';
      }
      return;
  }
}

void WriteDump(std::ostream& out, const std::vector<session::CDataSourceCall>& calls,
               EOutputForm form) {
  if (form == EOutputForm::eJson) {
    // One call a line.
    out << '[';
    for (std::size_t i = 0; i < calls.size(); ++i)
      out << (i == 0 ? "\n" : ",\n") << JsonText(CallObject(calls[i]));
    out << "\n]\n";
    return;
  }
  for (const session::CDataSourceCall& call : calls) {
    out << call.source;
    for (const auto& [key, value] : ParametersInKeyOrder(call)) {
      out << ' ' << TerminalText(key) << '=' << TerminalText(value);
    }
    out << '\n';
    if (!call.ok) {
      out << "  error: " << TerminalText(call.error) << '\n';
    } else if (form == EOutputForm::eTcl) {
      out << "  " << TclList(call.values) << '\n';
    } else {
      for (const std::string& value : call.values) out << "  " << TerminalText(value) << '\n';
    }
  }
}

}  // namespace app
