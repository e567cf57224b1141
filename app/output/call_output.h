// The program's output forms, and writing data-source lists and calls in them.
//
// list: the data-source names one per line, or with details each one's parameter keys ("-"
//   for none) and description in aligned columns; in json an array of names or of objects
//   {"source", "params", "description"}; in tcl the plain list is one Tcl list.
// lines: a query writes its values one per line; a dump writes each call as a header line
//   (the data source's name, then its parameters as KEY=VALUE) and its values indented by two
//   spaces, or "  error: " and the reason. Every text is written as TerminalText writes it
//   (terminal_text.h: a line feed \n, a backslash \\, other controls \xHH or \u00HH), so that
//   each value stays one line and cannot drive the terminal; an empty value is an empty line.
// json: each call is one object {"source", "params", "ok", "values"} ("error" in place of
//   "values" when the call failed); a dump is an array of them, one a line.
// tcl: as lines, but the values of a call are one Tcl list on one line, which Tcl reads back as
//   exactly the values; control characters in it are Tcl's backslash escapes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "session/query_session.h"

namespace app {

enum class EOutputForm { eLines, eJson, eTcl };

// The names of the output forms, as the command line takes them: "lines", "json", "tcl".
const std::vector<std::string>& OutputFormNames();

// The output form named `name`, one of OutputFormNames(); any other name gives eLines.
EOutputForm OutputFormGet(const std::string& name);

// Writes the data-source names `names` (in registration order); with details, each one's
// parameter keys and description from the catalogue too.
void WriteList(std::ostream& out, const std::vector<std::string>& names, bool withDetails,
               EOutputForm form);

// Writes the answer of one query. A failed call writes nothing in the lines and tcl forms
// (its reason goes to standard error) and its object in the json form.
void WriteQuery(std::ostream& out, const session::CDataSourceCall& call, EOutputForm form);

// Writes the calls of a dump.
void WriteDump(std::ostream& out, const std::vector<session::CDataSourceCall>& calls,
               EOutputForm form);

}  // namespace app
