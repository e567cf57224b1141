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
#include <stdexcept>
#include <string>
#include <vector>

#include "app/call_output.h"
#include "app/check_command.h"
#include "app/map_command.h"
#include "app/pin_table_output.h"
#include "host/design_file/design_loader.h"
#include "host/rdp/rules_file.h"
#include "session/check_run.h"
#include "session/query_session.h"
#include "util/system/standard_locations.h"
#include "util/text/nearest_names.h"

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
  const std::string executable = util::ModulePath();
  const std::string folder = executable.substr(0, executable.rfind('/') + 1);
  std::vector<std::string> candidates;
  if (!folder.empty()) {
    candidates = {folder + "../share/fpga-query/" + kSampleName, folder + kSampleName};
  }
  std::string tried;
  for (const std::string& candidate : candidates) {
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

std::unique_ptr<db::CFpgaDatabase> LoadDesign(const std::string& designFile) {
  try {
    return host::LoadDesignFile(designFile.empty() ? SampleDesignPath() : designFile);
  } catch (const host::CDesignLoadError& e) {
    throw CUsageError{e.what()};
  }
}

std::unique_ptr<session::CQuerySession> OpenSession(const std::string& designFile) {
  return std::make_unique<session::CQuerySession>(LoadDesign(designFile));
}

// The request parameters of `--param KEY=VALUE` arguments.
rdp::ParameterMap ParametersGet(const std::vector<std::string>& arguments) {
  rdp::ParameterMap parameters;
  for (const std::string& argument : arguments) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      throw CUsageError{"--param \"" + argument + "\": expected KEY=VALUE"};
    }
    if (equals == 0) throw CUsageError{"--param \"" + argument + "\": the key is empty"};
    const std::string key = argument.substr(0, equals);
    if (!parameters.emplace(key, argument.substr(equals + 1)).second) {
      throw CUsageError{"--param: key \"" + key + "\" given twice"};
    }
  }
  return parameters;
}

void RequireKnown(const session::CQuerySession& session, const std::string& name) {
  const std::vector<std::string>& names = session.NameListGet();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  std::string message = "unknown data source \"" + name + "\"";
  const std::vector<std::string> nearest = util::NearestNames(name, names, 3);
  if (nearest.empty()) {
    message += "; `fpga-query list` shows the names";
  } else {
    message += "; did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
      message += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
    }
    message += "?";
  }
  throw CUsageError{message};
}

// Flushes standard output; a failure is reported and fails the program.
int Finish(int status) {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    std::cerr << kProgram << ": cannot write the output: " << std::strerror(errno ? errno : EIO)
              << '\n';
    return kExitFailed;
  }
  return status;
}

// Draws the package into the file that `options` names, with the violations of the checks.
int RunMap(const std::string& designFile, const app::CMapOptions& options) {
  try {
    app::IsPageOutput(options.output);
  } catch (const std::invalid_argument& e) {
    throw CUsageError{e.what()};
  }
  const std::unique_ptr<session::CQuerySession> session = OpenSession(designFile);
  session::CCheckOptions checks;
  checks.rulesFiles = options.rulesFiles;
  std::vector<app::CMapViolation> violations;
  try {
    violations = app::MapViolations(session::RunChecks(*session, checks));
  } catch (const rdp::CRulesFileError& e) {
    throw CUsageError{e.what()};
  }
  const std::string title = designFile.empty() ? kSampleName : designFile;
  const std::string error = app::WriteMap(session->DesignGet(), title.substr(title.rfind('/') + 1),
                                          std::move(violations), options);
  if (error.empty()) return 0;
  std::cerr << kProgram << ": cannot write " << options.output << ": " << error << '\n';
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Answers the fpga-access module's data sources on a design file.", kProgram};
  cli.footer(
      "Examples:\n"
      "  fpga-query list --long\n"
      "  fpga-query query get_pins_banks\n"
      "  fpga-query query get_families --param vendor_name=\"Northfield Logic\" \\\n"
      "                                --param tool_name=\"Northfield Designer\"\n"
      "  fpga-query --design board.json --format json dump\n"
      "\n"
      "Without --design the sample design shipped with the program is used.\n"
      "Exit status: 0 done, 1 a data source failed, 2 a usage error or a bad design file.");
  cli.set_version_flag("--version", std::string(kProgram) + " " + FQ_VERSION,
                       "print the program's version and exit");
  cli.require_subcommand(1, 1);
  cli.fallthrough();
  std::string designFile;
  std::string format = "lines";
  cli.add_option("--design", designFile, "the design file to load (default: the sample design)")
      ->type_name("FILE");
  cli.add_option("--format", format, "output form: lines (default), json or tcl")
      ->type_name("FORM")
      ->check(CLI::IsMember(app::OutputFormNames()));

  CLI::App* list = cli.add_subcommand("list", "List the data-source names in registration order.");
  bool withDetails = false;
  list->add_flag("--long,-l", withDetails, "add each one's parameter keys and a description");
  list->footer("Examples:\n  fpga-query list\n  fpga-query list --long");

  CLI::App* query =
      cli.add_subcommand("query", "Call one data source and print its values, one a line.");
  std::string name;
  std::vector<std::string> parameterArguments;
  query->add_option("NAME", name, "the data source, as `list` shows it")->required();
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

  CLI::App* dump = cli.add_subcommand("dump", "Call every data source, walking the part library.");
  dump->footer(
      "Examples:\n"
      "  fpga-query dump\n"
      "  fpga-query --format json dump\n"
      "Each call is a header line (the name and its KEY=VALUE parameters), then its values\n"
      "indented by two spaces, or \"  error: \" and the reason.");

  CLI::App* pins = cli.add_subcommand("pins", "Print the design's pin table, one row per pin.");
  std::string pinsFormat;
  pins->add_option("--format", pinsFormat, "csv (default) or json")
      ->type_name("FORM")
      ->check(CLI::IsMember({"csv", "json"}));
  pins->footer(
      "Examples:\n"
      "  fpga-query pins > pins.csv\n"
      "  fpga-query --design board.json pins --format json\n"
      "Columns: pin number, name, function, bank, differential pair, VREF group, pin swap\n"
      "group, and the signal placed there: name, I/O standard, direction, swap group, HDL\n"
      "name and properties (NAME=value;...). The CSV follows RFC 4180.");

  app::CMapOptions mapOptions;
  CLI::App* map = app::AddMapCommand(cli, mapOptions);

  app::CCheckArguments checkArguments;
  CLI::App* check = app::AddCheckCommand(cli, checkArguments);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = cli.exit(e);
    return status == 0 ? 0 : kExitUsage;
  }

  std::ios::sync_with_stdio(false);
  const app::EOutputForm form = app::OutputFormGet(format);
  try {
    if (pins->parsed()) {
      const bool json = pinsFormat == "json" || (pinsFormat.empty() && format == "json");
      app::WritePinTable(std::cout, app::PinTableGet(*LoadDesign(designFile)),
                         json ? app::EPinTableForm::eJson : app::EPinTableForm::eCsv);
      return Finish(0);
    }
    if (map->parsed()) return Finish(RunMap(designFile, mapOptions));
    const rdp::ParameterMap parameters = ParametersGet(parameterArguments);
    const std::unique_ptr<session::CQuerySession> session = OpenSession(designFile);
    if (list->parsed()) {
      app::WriteList(std::cout, session->NameListGet(), withDetails, form);
      return Finish(0);
    }
    if (check->parsed()) {
      return Finish(app::RunCheckCommand(*session, checkArguments, format, std::cout, std::cerr));
    }
    if (dump->parsed()) {
      app::WriteDump(std::cout, session->CallAll(), form);
      return Finish(0);
    }
    RequireKnown(*session, name);
    const session::CDataSourceCall call = session->Call(name, parameters);
    app::WriteQuery(std::cout, call, form);
    if (!call.ok) std::cerr << kProgram << ": " << name << ": " << call.error << '\n';
    return Finish(call.ok ? 0 : kExitFailed);
  } catch (const CUsageError& e) {
    std::cerr << kProgram << ": " << e.message << '\n';
    return kExitUsage;
  }
}
