// fpga-query: loads a design file into the host stand-in, registers the module's data sources
// with a data provider and answers them from the command line.
//
// Exit statuses: 0 done; 1 a data source answered false, or the output could not be written;
// 2 a usage error or a design file that cannot be loaded.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/program/call_output.h"
#include "host/program/data_source_catalogue.h"
#include "host/program/design_loader.h"
#include "util/text/nearest_names.h"
#include "host/program/platform.h"
#include "host/program/query_session.h"
#include "util/text/list_quoting.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kProgram = "fpga-query";
constexpr const char* kSampleName = "sample-design.json";

// Raised for a usage error or a design that cannot be loaded; ends the program with status 2.
struct CUsageError {
  std::string message;
};

// The sample design shipped with the program: installed in ../share/fpga-query beside the
// executable's folder, or, in the build tree, beside the executable itself.
std::string SampleDesignPath() {
  const std::string executable = host::ExecutablePathGet();
  // If the path holds no slash, rfind gives npos and adding 1 wraps to 0; the folder is then empty
  // and no candidate is tried.
  const std::string folder = executable.substr(0, executable.rfind('/') + 1);
  std::vector<std::string> candidates;
  if (!folder.empty()) {
    candidates = {folder + "../share/fpga-query/" + kSampleName, folder + kSampleName};
  }
  std::string tried;
  for (const std::string& candidate : candidates) {
    // Opening the file shows that it can be opened for reading, not just that the name exists; the
    // loader opens it again by its path.
    if (std::FILE* file = std::fopen(candidate.c_str(), "rb")) {
      std::fclose(file);
      return candidate;
    }
    tried += (tried.empty() ? "" : ", ") + candidate;
  }
  throw CUsageError{"no design named and the sample design was not found (looked for " +
                    (tried.empty() ? std::string("the executable's folder") : tried) +
                    "); name one with --design FILE"};
}

// Loads the named design, or the sample when the name is empty. A load error is rethrown as
// CUsageError, so main needs one handler for everything that ends with status 2.
std::unique_ptr<host::CQuerySession> OpenSession(const std::string& designFile) {
  try {
    const std::string path = designFile.empty() ? SampleDesignPath() : designFile;
    return std::make_unique<host::CQuerySession>(host::LoadDesignFile(path));
  } catch (const host::CDesignLoadError& e) {
    throw CUsageError{e.what()};
  }
}

// The option check in main admits only lines, json and tcl, so the last return stands for lines.
host::KOutputForm FormGet(const std::string& format) {
  if (format == "json") return host::KOutputForm::kJson;
  if (format == "tcl") return host::KOutputForm::kTcl;
  return host::KOutputForm::kLines;
}

// The request parameters of `--param KEY=VALUE` arguments.
rdp::ParameterMap ParametersGet(const std::vector<std::string>& arguments) {
  rdp::ParameterMap parameters;
  for (const std::string& argument : arguments) {
    // Split at the first equals sign, so the value may hold more of them: "a=b=c" gives key "a"
    // and value "b=c". "a=" is accepted with an empty value, while "=b" is refused below.
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      throw CUsageError{"--param \"" + argument + "\": expected KEY=VALUE"};
    }
    if (equals == 0) throw CUsageError{"--param \"" + argument + "\": the key is empty"};
    const std::string key = argument.substr(0, equals);
    // emplace leaves an existing entry alone and reports false, which is how a repeated key is
    // noticed instead of one value silently winning.
    if (!parameters.emplace(key, argument.substr(equals + 1)).second) {
      throw CUsageError{"--param: key \"" + key + "\" given twice"};
    }
  }
  return parameters;
}

// Ends with a usage error unless the session has a data source of this name. Running it before the
// call makes a mistyped name exit with 2, apart from a source that was called and answered false,
// which exits with 1.
void RequireKnown(const host::CQuerySession& session, const std::string& name) {
  const std::vector<std::string>& names = session.NameListGet();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  std::string message = "unknown data source \"" + name + "\"";
  const std::vector<std::string> nearest = util::NearestNames(name, names, 3);
  if (nearest.empty()) {
    message += "; `fpga-query list` shows the names";
  } else {
    message += "; did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
      // The separator depends on the position: two names read "a or b", three read "a, b or c".
      message += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
    }
    message += "?";
  }
  throw CUsageError{message};
}

// Writes the data-source names in registration order; with details, each one's parameter keys
// ("-" for none) and description too, in aligned columns. The tcl form of the plain list is
// one Tcl list.
void WriteList(const host::CQuerySession& session, bool withDetails, host::KOutputForm form) {
  struct CRow {
    std::string name;
    std::vector<std::string> keys;
    std::string description;
  };
  std::vector<CRow> rows;
  for (const std::string& name : session.NameListGet()) {
    // The session decides which names are listed and the catalogue only adds to them: a name
    // without an entry still gets its row, with no keys and an empty description.
    const host::CDataSourceInfo* info = host::DataSourceInfoFind(name);
    rows.push_back(
        {name, info ? info->keys : std::vector<std::string>(), info ? info->description : ""});
  }
  if (form == host::KOutputForm::kJson) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CRow& row : rows) {
      if (withDetails) {
        list.push_back(
            {{"source", row.name}, {"params", row.keys}, {"description", row.description}});
      } else {
        list.push_back(row.name);
      }
    }
    // With details the JSON is spread over lines with an indent of 1; the plain list of names
    // stays on one line.
    std::cout << list.dump(withDetails ? 1 : -1) << '\n';
  } else if (!withDetails && form == host::KOutputForm::kTcl) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      std::cout << (i == 0 ? "" : " ") << util::QuoteListElement(rows[i].name);
    std::cout << '\n';
  } else if (!withDetails) {
    for (const CRow& row : rows) std::cout << row.name << '\n';
  } else {
    // The detailed table serves both the lines and the tcl form. It takes two passes because the
    // padding needs the widest entry first: when the longest name has 12 characters, one of 9 is
    // followed by 12 - 9 + 2 = 5 spaces.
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
      std::cout << rows[i].name << std::string(nameWidth - rows[i].name.size() + 2, ' ') << keys[i]
                << std::string(keysWidth - keys[i].size() + 2, ' ') << rows[i].description << '\n';
    }
  }
}

// Flushes standard output; a failure is reported and fails the program.
int Finish(int status) {
  // Output is buffered, so a full disk or a closed pipe may only show here. That is why each path
  // that wrote results returns through this function, and why a failure replaces even a status of
  // 0.
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    // errno can be 0 when the stream had already failed earlier; EIO then gives the message a
    // reason.
    std::cerr << kProgram << ": cannot write the output: " << std::strerror(errno ? errno : EIO)
              << '\n';
    return kExitFailed;
  }
  return status;
}

}  // namespace

// Parses the command line, loads the design and runs the one chosen subcommand. The options are
// bound to local variables by reference, so these must live until parsing is done and hold their
// defaults until then.
int main(int argc, char** argv) {
  CLI::App app{"Answers the fpga-access module's data sources on a design file.", kProgram};
  app.footer(
      "Examples:\n"
      "  fpga-query list --long\n"
      "  fpga-query query get_pins_banks\n"
      "  fpga-query query get_families --param vendor_name=\"Northfield Logic\" \\\n"
      "                                --param tool_name=\"Northfield Designer\"\n"
      "  fpga-query --design board.json --format json dump\n"
      "\n"
      "Without --design the sample design shipped with the program is used.\n"
      "Exit status: 0 done, 1 a data source failed, 2 a usage error or a bad design file.");
  // Exactly one subcommand is required; the code after parsing relies on it when it takes whatever
  // is neither list nor dump to be a query.
  app.require_subcommand(1, 1);
  // Lets a subcommand pass options it does not know up to the program, so --design and --format
  // also work after it, as in `fpga-query list --format json`.
  app.fallthrough();
  std::string designFile;
  std::string format = "lines";
  app.add_option("--design", designFile, "the design file to load (default: the sample design)")
      ->type_name("FILE");
  app.add_option("--format", format, "output form: lines (default), json or tcl")
      ->type_name("FORM")
      ->check(CLI::IsMember({"lines", "json", "tcl"}));

  CLI::App* list = app.add_subcommand("list", "List the data-source names in registration order.");
  bool withDetails = false;
  list->add_flag("--long,-l", withDetails, "add each one's parameter keys and a description");
  list->footer("Examples:\n  fpga-query list\n  fpga-query list --long");

  CLI::App* query =
      app.add_subcommand("query", "Call one data source and print its values, one a line.");
  std::string name;
  std::vector<std::string> parameterArguments;
  query->add_option("NAME", name, "the data source, as `list` shows it")->required();
  // Each --param takes exactly one argument, so in `query -p k=v NAME` the name is not swallowed
  // as a second parameter. TakeAll gathers the repeated ones in the vector.
  query->add_option("--param,-p", parameterArguments, "a request parameter (repeat for more)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  query->footer(
      "Examples:\n"
      "  fpga-query query get_signals_iostandards\n"
      "  fpga-query query get_tools --param vendor_name=\"Northfield Logic\"\n"
      "A line feed in a value is written \\n and a backslash \\\\; an empty value is an empty "
      "line.\n"
      "A data source that fails prints its reason on standard error and exits 1.");

  CLI::App* dump = app.add_subcommand("dump", "Call every data source, walking the part library.");
  dump->footer(
      "Examples:\n"
      "  fpga-query dump\n"
      "  fpga-query --format json dump\n"
      "Each call is a header line (the name and its KEY=VALUE parameters), then its values\n"
      "indented by two spaces, or \"  error: \" and the reason.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError. exit prints the help or the error and
    // returns 0 for help; the library's various other codes are all folded into the usage status.
    const int status = app.exit(e);
    return status == 0 ? 0 : kExitUsage;
  }

  // Must come before the first write to std::cout, as its effect after output is up to the
  // implementation. The help path, which prints, has already returned.
  std::ios::sync_with_stdio(false);
  const host::KOutputForm form = FormGet(format);
  try {
    // Parameters are checked before the design is loaded, so a malformed one is reported without
    // that work. For list and dump the vector is empty and so is the map.
    const rdp::ParameterMap parameters = ParametersGet(parameterArguments);
    const std::unique_ptr<host::CQuerySession> session = OpenSession(designFile);
    if (list->parsed()) {
      WriteList(*session, withDetails, form);
      return Finish(0);
    }
    if (dump->parsed()) {
      host::WriteDump(std::cout, session->CallAll(), form);
      return Finish(0);
    }
    RequireKnown(*session, name);
    const host::CDataSourceCall call = session->Call(name, parameters);
    host::WriteQuery(std::cout, call, form);
    // The reason goes to standard error in every form, so in the json form it appears there as
    // well as in the object on standard output.
    if (!call.ok) std::cerr << kProgram << ": " << name << ": " << call.error << '\n';
    return Finish(call.ok ? 0 : kExitFailed);
  } catch (const CUsageError& e) {
    std::cerr << kProgram << ": " << e.message << '\n';
    return kExitUsage;
  }
}
