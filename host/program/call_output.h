// Writing data-source calls in the program's output forms.
//
// lines: a query writes its values one per line; a dump writes each call as a header line
//   (the data source's name, then its parameters as KEY=VALUE) and its values indented by two
//   spaces, or "  error: " and the reason. In every text a line feed is written \n and a
//   backslash \\, so that each value stays one line; an empty value is an empty line.
// json: each call is one object {"source", "params", "ok", "values"} ("error" in place of
//   "values" when the call failed); a dump is an array of them, one a line.
// tcl: as lines, but the values of a call are one Tcl list on one line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/program/query_session.h"

namespace host {

enum class KOutputForm { kLines, kJson, kTcl };

// `text` with each line feed written as \n and each backslash as \\.
std::string EscapedLine(const std::string& text);

// Writes the answer of one query. A failed call writes nothing in the lines and tcl forms
// (its reason goes to standard error) and its object in the json form.
void WriteQuery(std::ostream& out, const CDataSourceCall& call, KOutputForm form);

// Writes the calls of a dump.
void WriteDump(std::ostream& out, const std::vector<CDataSourceCall>& calls, KOutputForm form);

}  // namespace host
