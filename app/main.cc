// fpga-query: loads a design file into the host stand-in, registers the module's data sources
// with a data provider and answers them from the command line.
//
// Exit statuses: 0 done; 1 a data source answered false, or the output could not be written;
// 2 a usage error, a design file that cannot be loaded, a file that `import` cannot read or
// write, or any other fault (memory exhausted). Every message goes to standard error as one
// line, through TerminalText.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/call_output.h"
#include "app/check_command.h"
#include "app/import_command.h"
#include "app/map_command.h"
#include "app/pin_table_output.h"
#include "app/terminal_text.h"
#include "checks/rules_file.h"
#include "host/db/quoted_name.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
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

// Writes "fpga-query: <message>" on standard error, made safe for the terminal.
void Report(const std::string& message) {
  std::cerr << kProgram << ": " << app::TerminalText(message) << '\n';
}

// Loads the design at `path` within `limits`; a fault of the file is a usage error.
std::unique_ptr<db::CFpgaDatabase> LoadDesign(const std::string& path,
                                              const host::CDesignLimits& limits) {
  try {
    return host::LoadDesignFile(path, limits);
  } catch (const host::CDesignLoadError& e) {
    std::string message = e.what();
    if (e.LimitGet() == host::EDesignLimit::eFileSize) message += "; --max-size SIZE raises it";
    throw CUsageError{message};
  }
}

// The request parameters of `--param KEY=VALUE` arguments.
rdp::ParameterMap ParametersGet(const std::vector<std::string>& arguments) {
  rdp::ParameterMap parameters;
  for (const std::string& argument : arguments) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      throw CUsageError{"--param " + host::QuotedName(argument) + ": expected KEY=VALUE"};
    }
    if (equals == 0) {
      throw CUsageError{"--param " + host::QuotedName(argument) + ": the key is empty"};
    }
    const std::string key = argument.substr(0, equals);
    if (!parameters.emplace(key, argument.substr(equals + 1)).second) {
      throw CUsageError{"--param: key " + host::QuotedName(key) + " given twice"};
    }
  }
  return parameters;
}

void RequireKnown(const session::CQuerySession& session, const std::string& name) {
  const std::vector<std::string>& names = session.NameListGet();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  std::string message = "unknown data source " + host::QuotedName(name);
  const std::vector<std::string> nearest = util::NearestNames(name, names, 3);
  if (nearest.empty()) {
    message += "; `fpga-query list` shows the names";
  } else {
    message += "; did you mean " + util::AlternativesText(nearest) + "?";
  }
  throw CUsageError{message};
}

// Flushes standard output; a failure is reported and fails the program.
int Finish(int status) {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    Report(std::string("cannot write the output: ") + std::strerror(errno ? errno : EIO));
    return kExitFailed;
  }
  return status;
}

// The names of the options that `command` and the program take, without their dashes: the
// long names, or with `shortNames` the one-letter ones.
std::vector<std::string> OptionNamesGet(const CLI::App& program, const CLI::App* command,
                                        bool shortNames) {
  std::vector<std::string> names;
  for (const CLI::App* app : {&program, command}) {
    if (app == nullptr) continue;
    for (const CLI::Option* option : app->get_options()) {
      for (const std::string& name : shortNames ? option->get_snames() : option->get_lnames()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  }
  return names;
}

// The message of a command-line fault that CLI11 found. An unknown option is named alone, with
// the nearest known options: what follows it (its value, a file name) is not a fault of its own.
std::string ParseErrorMessage(const CLI::App& program, const CLI::ParseError& error) {
  const CLI::App* command = nullptr;
  for (const CLI::App* sub : program.get_subcommands()) command = sub;
  for (const std::string& argument : program.remaining(true)) {
    if (argument.size() < 2 || argument[0] != '-') continue;
    const std::string option = argument.substr(0, argument.find('='));
    std::string message = "unknown option " + host::QuotedName(option);
    const bool isShort = option[1] != '-';
    const std::string dashes = isShort ? "-" : "--";
    std::vector<std::string> nearest = util::NearestNames(
        option.substr(dashes.size()), OptionNamesGet(program, command, isShort), 3);
    for (std::string& name : nearest) name = dashes + name;
    if (!nearest.empty()) message += "; did you mean " + util::AlternativesText(nearest) + "?";
    return message + "; `fpga-query --help` lists the options";
  }
  return std::string(error.what()) + "; `fpga-query --help` shows the usage";
}

// Draws the package of the design at `path` into the file that `options` names, with the
// violations of the checks.
int RunMap(const std::string& path, const host::CDesignLimits& limits,
           const app::CMapOptions& options) {
  try {
    app::IsPageOutput(options.output);
  } catch (const std::invalid_argument& e) {
    throw CUsageError{e.what()};
  }
  const auto session = std::make_unique<session::CQuerySession>(LoadDesign(path, limits));
  session::CCheckOptions checks;
  checks.rulesFiles = options.rulesFiles;
  std::vector<app::CMapViolation> violations;
  try {
    violations = app::MapViolations(session::RunChecks(*session, checks));
  } catch (const checks::CRulesFileError& e) {
    throw CUsageError{e.what()};
  }
  const std::string error = app::WriteMap(session->DesignGet(), path.substr(path.rfind('/') + 1),
                                          std::move(violations), options);
  if (error.empty()) return 0;
  Report("cannot write " + options.output + ": " + error);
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
      "  fpga-query --design board.json pins > pins.csv\n"
      "  fpga-query import --pins pins.csv --template board.json -o board2.json\n"
      "\n"
      "Without --design the sample design shipped with the program is used.\n"
      "Exit status: 0 done, 1 a data source failed, 2 a usage error or a bad design file\n"
      "(or any file that import cannot read).");
  cli.set_version_flag("--version", std::string(kProgram) + " " + FQ_VERSION,
                       "print the program's version and exit");
  cli.require_subcommand(1, 1);
  cli.fallthrough();
  std::string designFile;
  std::string format = "lines";
  host::CDesignLimits limits;
  const CLI::Option* designOption =
      cli.add_option("--design", designFile, "the design file to load (default: the sample design)")
          ->type_name("FILE");
  cli.add_option("--max-size", limits.maxFileSize,
                 "refuse a design file larger than SIZE bytes (suffixes k, M, G: 1024, 1024^2, "
                 "1024^3; default 1G)")
      ->type_name("SIZE")
      ->transform(CLI::AsSizeValue(false));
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
      "Values are written so that each stays one line and cannot drive a terminal: a line\n"
      "feed as \\n, a backslash as \\\\, any other control character, DEL or byte that is not\n"
      "UTF-8 as \\xHH (hex) and a C1 control (U+0080..U+009F) as \\u00HH; messages too.\n"
      "An empty value is an empty line. The json form carries the values exactly; the tcl\n"
      "form writes control characters as Tcl's own backslash escapes.\n"
      "A data source that fails prints its reason on standard error and exits 1.");

  CLI::App* dump = cli.add_subcommand("dump", "Call every data source, walking the part library.");
  dump->footer(
      "Examples:\n"
      "  fpga-query dump\n"
      "  fpga-query --format json dump\n"
      "Each call is a header line (the name and its KEY=VALUE parameters), then its values\n"
      "indented by two spaces, or \"  error: \" and the reason. Texts are escaped as\n"
      "`fpga-query query --help` describes.");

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

  app::CImportOptions importOptions;
  CLI::App* import = app::AddImportCommand(cli, importOptions);

  app::CMapOptions mapOptions;
  CLI::App* map = app::AddMapCommand(cli, mapOptions);

  app::CCheckArguments checkArguments;
  CLI::App* check = app::AddCheckCommand(cli, checkArguments);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return Finish(0);
  } catch (const CLI::CallForAllHelp&) {
    std::cout << cli.help("", CLI::AppFormatMode::All);
    return Finish(0);
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << '\n';
    return Finish(0);
  } catch (const CLI::ParseError& e) {
    Report(ParseErrorMessage(cli, e));
    return kExitUsage;
  }

  std::ios::sync_with_stdio(false);
  const app::EOutputForm form = app::OutputFormGet(format);
  std::string design;  // the design file's name once chosen, for the messages of later faults
  try {
    if (import->parsed()) {
      app::RunImport(importOptions, [](const app::TextPlace& place, const std::string& warning) {
        Report("warning: " + app::PlaceText(place) + ": " + warning);
      });
      return 0;
    }
    const rdp::ParameterMap parameters = ParametersGet(parameterArguments);
    if (designOption->count() > 0 && designFile.empty()) {
      throw CUsageError{"--design: the file name is empty"};
    }
    design = designFile.empty() ? SampleDesignPath() : designFile;
    if (pins->parsed()) {
      const bool json = pinsFormat == "json" || (pinsFormat.empty() && format == "json");
      app::WritePinTable(std::cout, app::PinTableGet(*LoadDesign(design, limits)),
                         json ? app::EPinTableForm::eJson : app::EPinTableForm::eCsv);
      return Finish(0);
    }
    if (map->parsed()) return Finish(RunMap(design, limits, mapOptions));
    const auto session = std::make_unique<session::CQuerySession>(LoadDesign(design, limits));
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
    if (!call.ok) Report(name + ": " + call.error);
    return Finish(call.ok ? 0 : kExitFailed);
  } catch (const CUsageError& e) {
    Report(e.message);
  } catch (const std::bad_alloc&) {
    Report((design.empty() ? "" : design + ": ") + "out of memory");
  } catch (const std::exception& e) {
    Report((design.empty() ? "" : design + ": ") + e.what());
  }
  return kExitUsage;
}
