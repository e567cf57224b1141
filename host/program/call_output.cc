/*
 * Turns finished data-source calls into text on the caller's stream in one of three forms.
 * WriteQuery and WriteDump share the helpers: CallObject and JsonText make the JSON, TclList the
 * Tcl lists, EscapedLine the plain lines. Nothing is kept between calls, and stream errors are
 * left for the caller to test.
 */
#include "host/program/call_output.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "host/program/data_source_catalogue.h"
#include "util/text/list_quoting.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

Json CallObject(const CDataSourceCall& call) {
  Json object = {{"source", call.source}, {"params", Json::object()}, {"ok", call.ok}};
  for (const auto& [key, value] : call.parameters) object["params"][key] = value;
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

std::string TclList(const std::vector<std::string>& values) {
  std::string list;
  for (const std::string& value : values) {
    if (!list.empty()) list += ' ';
    list += util::QuoteListElement(value);
  }
  return list;
}

// The call's parameters, those the data source requires first, in the order it looks them up.
std::vector<std::pair<std::string, std::string>> ParametersInKeyOrder(const CDataSourceCall& call) {
  // Keys found are moved out of a copy of the map, so what is left at the end is what the
  // catalogue does not list, or everything for a source it does not know. With keys b, a and
  // parameters a, b, c the result is b, a, c.
  std::vector<std::pair<std::string, std::string>> ordered;
  rdp::ParameterMap rest = call.parameters;
  if (const CDataSourceInfo* info = DataSourceInfoFind(call.source)) {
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

std::string EscapedLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  // Doubling the backslash keeps the text reversible: a backslash followed by the letter n does
  // not come out like a line feed.
  for (const char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\\') {
      line += "\\\\";
    } else {
      line += c;
    }
  }
  return line;
}

void WriteQuery(std::ostream& out, const CDataSourceCall& call, KOutputForm form) {
  switch (form) {
    case KOutputForm::kJson:
      out << JsonText(CallObject(call)) << '\n';
      return;
    case KOutputForm::kTcl:
      if (call.ok) out << TclList(call.values) << '\n';
      return;
    case KOutputForm::kLines:
      if (call.ok) {
        for (const std::string& value : call.values) out << EscapedLine(value) << '\n';
      }
      return;
  }
}

void WriteDump(std::ostream& out, const std::vector<CDataSourceCall>& calls, KOutputForm form) {
  if (form == KOutputForm::kJson) {
    // One call a line.
    out << '[';
    // The separator goes before each object, so there is no trailing comma, and no calls at all
    // still give a valid empty array.
    for (std::size_t i = 0; i < calls.size(); ++i)
      out << (i == 0 ? "\n" : ",\n") << JsonText(CallObject(calls[i]));
    out << "\n]\n";
    return;
  }
  for (const CDataSourceCall& call : calls) {
    out << call.source;
    for (const auto& [key, value] : ParametersInKeyOrder(call)) {
      out << ' ' << EscapedLine(key) << '=' << EscapedLine(value);
    }
    out << '\n';
    // Tested before the form, so a failed call gets the same error line in the lines and tcl
    // dumps.
    if (!call.ok) {
      out << "  error: " << EscapedLine(call.error) << '\n';
    } else if (form == KOutputForm::kTcl) {
      out << "  " << TclList(call.values) << '\n';
    } else {
      for (const std::string& value : call.values) out << "  " << EscapedLine(value) << '\n';
    }
  }
}

}  // namespace host
