/*
 * Builds three subcommands, each returned as its CLI entry, a function that adds its options and
 * an action to run later. The actions open a session on the chosen design, ask it for names or
 * calls, and pass the result to a writer on standard output. A query is checked in stages: the
 * KEY=VALUE syntax, then the name against the session, then the keys against the catalogue, so a
 * wrong command line ends in CUsageError before a data source is called. Parsed values travel from
 * option to action through shared objects, so an action must run after parsing.
 */
#include "app/query_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/output/call_output.h"
#include "app/output/command_error.h"
#include "host/db/quoted_name.h"
#include "session/data_source_catalogue.h"
#include "util/text/nearest_names.h"

namespace app {

namespace {

// Filled by the parser and read afterwards by the `query` action, so the options and the action
// must hold the same object.
struct CQueryArguments {
  std::string name;
  std::vector<std::string> parameters;  // KEY=VALUE
};

// The request parameters of `--param KEY=VALUE` arguments.
rdp::ParameterMap ParametersGet(const std::vector<std::string>& arguments) {
  rdp::ParameterMap parameters;
  for (const std::string& argument : arguments) {
    // Only the first '=' splits, so a value may contain others or be empty: "a=b=c" gives key a
    // with value "b=c", and "a=" gives key a with an empty value.
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      throw CUsageError("--param " + db::QuotedName(argument) + ": expected KEY=VALUE");
    }
    if (equals == 0) {
      throw CUsageError("--param " + db::QuotedName(argument) + ": the key is empty");
    }
    const std::string key = argument.substr(0, equals);
    // emplace leaves an existing entry alone and returns false in `second`, so a repeated key is
    // refused instead of one value silently winning.
    if (!parameters.emplace(key, argument.substr(equals + 1)).second) {
      throw CUsageError("--param: key " + db::QuotedName(key) + " given twice");
    }
  }
  return parameters;
}

// Throws CUsageError, with the nearest names, when `session` has no data source `name`.
void RequireKnown(const session::CQuerySession& session, const std::string& name) {
  const std::vector<std::string>& names = session.NameListGet();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  std::string message = "unknown data source " + db::QuotedName(name);
  // At most three suggestions; when there are none, the message points to `list` instead.
  const std::vector<std::string> nearest = util::NearestNames(name, names, 3);
  if (nearest.empty()) {
    message += "; `fpga-query list` shows the names";
  } else {
    message += "; did you mean " + util::AlternativesText(nearest) + "?";
  }
  throw CUsageError(message);
}

// The keys `source` takes, as a sentence's end: "vendor_name and tool_name", or "no keys".
std::string KeysText(const session::CDataSourceInfo& info) {
  std::string text;
  // The first key gets no separator and the last gets " and ": keys a, b, c give "a, b and c".
  // Testing i == 0 first keeps a single key bare.
  for (std::size_t i = 0; i < info.keys.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == info.keys.size() ? " and " : ", ") + info.keys[i];
  }
  return info.keys.empty() ? std::string("no keys") : text;
}

// Throws CUsageError for a --param key that the data source `name` does not take, naming the
// keys it takes and the nearest of them.
void RequireKnownKeys(const std::string& name, const rdp::ParameterMap& parameters) {
  const session::CDataSourceInfo* info = session::DataSourceInfoFind(name);
  // Without catalogue information the keys cannot be checked, so they go to the call as given.
  if (!info) return;
  for (const auto& [key, value] : parameters) {
    if (std::find(info->keys.begin(), info->keys.end(), key) != info->keys.end()) continue;
    std::string message = "--param " + db::QuotedName(key) + ": " + name + " takes " +
                          (info->keys.empty() ? std::string("no parameters")
                                              : (info->keys.size() == 1 ? "the key " : "the keys ") +
                                                    KeysText(*info));
    const std::vector<std::string> nearest = util::NearestNames(key, info->keys, 3);
    if (!nearest.empty()) message += "; did you mean " + util::AlternativesText(nearest) + "?";
    throw CUsageError(message);
  }
}

// For a failed call: the keys of `name` that `parameters` leave out, as a hint to add to the
// data source's message ("" when none is missing).
std::string KeysHint(const std::string& name, const rdp::ParameterMap& parameters) {
  const session::CDataSourceInfo* info = session::DataSourceInfoFind(name);
  if (!info) return "";
  std::vector<std::string> missing;
  for (const std::string& key : info->keys) {
    if (parameters.count(key) == 0) missing.push_back("--param " + key + "=VALUE");
  }
  // Past this point info->keys is not empty, so KeysText cannot answer "no keys" in the hint.
  if (missing.empty()) return "";
  return " (" + name + " takes " + KeysText(*info) + "; add " + util::AlternativesText(missing) +
         ")";
}

}  // namespace

CCommand AddListCommand(CLI::App& cli, CProgramOptions& program) {
  CLI::App* list = cli.add_subcommand("list", "List the data-source names in registration order.");
  // Shared ownership, because both lambdas outlive this function: the flag is bound to this bool
  // and the action reads it after parsing. `program` is captured by reference and must outlive the
  // returned command.
  const auto withDetails = std::make_shared<bool>(false);
  const auto addOptions = [list, withDetails] {
    list->add_flag("--long,-l", *withDetails, "add each one's parameter keys and a description");
  };
  list->footer("Examples:\n  fpga-query list\n  fpga-query list --long");
  return {list, addOptions, [&program, withDetails] {
            const auto session = program.OpenSession();
            WriteList(std::cout, session->NameListGet(), *withDetails,
                      OutputFormGet(program.FormChoose("list", "", OutputFormNames())));
            return EOutcome::eDone;
          }};
}

CCommand AddQueryCommand(CLI::App& cli, CProgramOptions& program) {
  CLI::App* query =
      cli.add_subcommand("query", "Call one data source and print its values, one a line.");
  const auto arguments = std::make_shared<CQueryArguments>();
  const auto addOptions = [query, arguments] {
    query->add_option("NAME", arguments->name, "the data source, as `list` shows it")->required();
    // allow_extra_args(false) makes each --param take one word, so `query -p a=b NAME` does not
    // swallow the name as a second parameter; TakeAll keeps the values of every repeat.
    query->add_option("--param,-p", arguments->parameters, "a request parameter (repeat for more)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  query->footer(
      "Examples:\n"
      "  fpga-query query get_signals_iostandards\n"
      "  fpga-query query get_tools --param vendor_name=\"Northfield Logic\"\n"
      "Values are written so that each stays one line and cannot drive a terminal: a line\n"
      "feed as \\n, a backslash as \\\\, any other control character, DEL or byte that is not\n"
      "UTF-8 as \\xHH (hex) and a C1 control (U+0080..U+009F) as \\u00HH; messages too.\n"
      "An empty value is an empty line. The json form carries the values exactly; the tcl\n"
      "form writes control characters as Tcl's own backslash escapes.\n"
      "A data source that fails prints its reason on standard error and exits 1.");
  return {query, addOptions, [&program, arguments] {
            // The form and the parameter syntax are settled before the session is opened, so a
            // malformed --param is reported without opening it.
            const EOutputForm form = OutputFormGet(program.FormChoose("query", "", OutputFormNames()));
            const rdp::ParameterMap parameters = ParametersGet(arguments->parameters);
            const auto session = program.OpenSession();
            RequireKnown(*session, arguments->name);
            RequireKnownKeys(arguments->name, parameters);
            const session::CDataSourceCall call = session->Call(arguments->name, parameters);
            WriteQuery(std::cout, call, form);
            // A left-out key is no error in itself: the call is made without it, and the hint
            // names it only after a failure.
            if (!call.ok) throw CDataSourceFailure(arguments->name, call.error + KeysHint(arguments->name, parameters));
            return EOutcome::eDone;
          }};
}

CCommand AddDumpCommand(CLI::App& cli, CProgramOptions& program) {
  CLI::App* dump = cli.add_subcommand("dump", "Call every data source, walking the part library.");
  dump->footer(
      "Examples:\n"
      "  fpga-query dump\n"
      "  fpga-query --format json dump\n"
      "Each call is a header line (the name and its KEY=VALUE parameters), then its values\n"
      "indented by two spaces, or \"  error: \" and the reason. Texts are escaped as\n"
      "`fpga-query query --help` describes.");
  return {dump, [] {}, [&program] {
            const auto session = program.OpenSession();
            const EOutputForm form = OutputFormGet(program.FormChoose("dump", "", OutputFormNames()));
            // A failed call does not fail the dump: the action returns eDone without looking at
            // the results.
            WriteDump(std::cout, session->CallAll(), form);
            return EOutcome::eDone;
          }};
}

}  // namespace app
