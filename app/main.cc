// fpga-query: loads a design file into the host stand-in, registers the module's data sources
// with a data provider and answers them from the command line. main lists the commands, each
// wired in its own <name>_command file, and turns how they end into exit statuses in one place
// (ExitStatusOf):
//
//   0  done
//   1  a data source answered false (CDataSourceFailure), the output could not be written
//      (COutputFault, or a design file that `import` or `place` cannot write), or the check
//      found errors
//   2  a usage error (CUsageError), a file that cannot be read or used (CFileFault, a design,
//      rules or template file), or any other fault (memory exhausted)
//
// Every message goes to standard error as one line, through TerminalText.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/check_command.h"
#include "app/command.h"
#include "app/export_command.h"
#include "app/import_command.h"
#include "app/map_command.h"
#include "app/output/command_error.h"
#include "app/pins_command.h"
#include "app/place_command.h"
#include "app/plan_command.h"
#include "app/query_command.h"
#include "host/db/quoted_name.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "host/design_file/loader_warnings.h"
#include "checks/rules_file.h"
#include "util/text/nearest_names.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitFault = 2;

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

// The help that fits a fault of `command` (null: the program's own options).
std::string HelpCommand(const CLI::App* command) {
  return command ? "fpga-query " + command->get_name() + " --help" : "fpga-query --help";
}

// The message of a command-line fault that CLI11 found. An unknown option is named alone, with
// the nearest known options: what follows it (its value, a file name) is not a fault of its own.
std::string ParseErrorMessage(const CLI::App& program, const CLI::ParseError& error) {
  const CLI::App* command = nullptr;
  for (const CLI::App* sub : program.get_subcommands()) command = sub;
  for (const std::string& argument : program.remaining(true)) {
    if (argument.size() < 2 || argument[0] != '-') continue;
    const std::string option = argument.substr(0, argument.find('='));
    std::string message = "unknown option " + db::QuotedName(option);
    const bool isShort = option[1] != '-';
    const std::string dashes = isShort ? "-" : "--";
    std::vector<std::string> nearest = util::NearestNames(
        option.substr(dashes.size()), OptionNamesGet(program, command, isShort), 3);
    for (std::string& name : nearest) name = dashes + name;
    if (!nearest.empty()) message += "; did you mean " + util::AlternativesText(nearest) + "?";
    return message + "; `fpga-query --help` lists the options";
  }
  // A mistyped command: the first argument, where the command belongs, with the nearest.
  if (command == nullptr && !program.remaining(true).empty()) {
    const std::string word = program.remaining(true).front();
    std::vector<std::string> names;
    for (const CLI::App* sub : program.get_subcommands({})) names.push_back(sub->get_name());
    std::string message = "unknown command " + db::QuotedName(word);
    const std::vector<std::string> nearest = util::NearestNames(word, names, 3);
    if (!nearest.empty()) message += "; did you mean " + util::AlternativesText(nearest) + "?";
    return message + "; `fpga-query --help` lists the commands";
  }
  return std::string(error.what()) + "; `" + HelpCommand(command) + "` shows the usage";
}

// Parses the command line and runs the command it names; help and the version are written
// here. A command-line fault throws CUsageError.
app::EOutcome RunCommandLine(CLI::App& cli, const std::vector<app::CCommand>& commands, int argc,
                             char** argv) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return app::EOutcome::eDone;
  } catch (const CLI::CallForAllHelp&) {
    // Every command's options, those of the commands not named too.
    for (const app::CCommand& command : commands) {
      if (!command.subcommand->parsed()) command.addOptions();
    }
    std::cout << cli.help("", CLI::AppFormatMode::All);
    return app::EOutcome::eDone;
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << '\n';
    return app::EOutcome::eDone;
  } catch (const CLI::ParseError& e) {
    throw app::CUsageError(ParseErrorMessage(cli, e));
  }
  std::ios::sync_with_stdio(false);
  for (const app::CCommand& command : commands) {
    if (command.subcommand->parsed()) return command.run();
  }
  return app::EOutcome::eDone;  // not reached: the command line names one command
}

// Flushes standard output; a failure throws COutputFault.
void FlushOutput() {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    throw app::COutputFault("the output", std::strerror(errno ? errno : EIO));
  }
}

// Runs `job` and returns its exit status, reporting the fault it ends with: the one place where
// outcomes and faults become statuses. `design` names the design file, once chosen, in the
// messages of faults that do not name it themselves.
int ExitStatusOf(const std::function<app::EOutcome()>& job, const std::string& design) {
  const auto about = [&design] { return design.empty() ? std::string() : design + ": "; };
  try {
    return job() == app::EOutcome::eFailed ? kExitFailed : kExitDone;
  } catch (const app::CDataSourceFailure& e) {
    app::Report(e.what());
    return kExitFailed;
  } catch (const app::COutputFault& e) {
    app::Report(e.what());
    return kExitFailed;
  } catch (const app::CUsageError& e) {
    app::Report(e.what());
  } catch (const app::CFileFaults& e) {
    for (const std::string& fault : e.FaultsGet()) app::Report(fault);
    if (e.MoreGet() > 0) {
      app::Report("and " + std::to_string(e.MoreGet()) + " more fault" +
                  (e.MoreGet() == 1 ? "" : "s") + " not shown");
    }
  } catch (const app::CFileFault& e) {
    app::Report(e.what());
  } catch (const host::CDesignLoadError& e) {
    const bool tooLarge = e.LimitGet() == host::EDesignLimit::eFileSize;
    app::Report(e.what() + std::string(tooLarge ? "; --max-size SIZE raises it" : ""));
  } catch (const host::CDesignWriteError& e) {
    app::Report(e.what());
    return kExitFailed;
  } catch (const checks::CRulesFileError& e) {
    app::Report(e.what() + std::string(e.TooLargeGet() ? "; --max-size SIZE raises it" : ""));
  } catch (const std::bad_alloc&) {
    app::Report(about() + "out of memory");
  } catch (const std::exception& e) {
    app::Report(about() + e.what());
  }
  return kExitFault;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Answers the fpga-access module's data sources on a design file.", "fpga-query"};
  cli.footer(
      "Examples:\n"
      "  fpga-query list --long\n"
      "  fpga-query query get_pins_banks\n"
      "  fpga-query query get_families --param vendor_name=\"Northfield Logic\" \\\n"
      "                                --param tool_name=\"Northfield Designer\"\n"
      "  fpga-query --design board.json --format json dump\n"
      "  fpga-query --design board.json pins > pins.csv\n"
      "  fpga-query import --pins pins.csv --template board.json -o board2.json\n"
      "  fpga-query --design top.json export --format pcf -o top.pcf\n"
      "  fpga-query --design top.json plan\n"
      "\n"
      "Without --design the sample design shipped with the program is used.\n"
      "Exit status: 0 done, 1 a data source failed, 2 a usage error or a bad design file\n"
      "(or any file that import cannot read).");
  cli.set_version_flag("--version", std::string("fpga-query ") + FQ_VERSION,
                       "print the program's version and exit");
  cli.require_subcommand(1, 1);
  cli.fallthrough();
  app::CProgramOptions program;
  program.AddTo(cli);
  host::SetDesignLoaderWarningSink([](const std::string& message) {
    app::Report("warning: " + message);
  });
  // In the order --help lists them.
  const std::vector<app::CCommand> commands = {
      app::AddListCommand(cli, program),   app::AddQueryCommand(cli, program),
      app::AddDumpCommand(cli, program),   app::AddPinsCommand(cli, program),
      app::AddImportCommand(cli, program), app::AddMapCommand(cli, program),
      app::AddCheckCommand(cli, program),  app::AddExportCommand(cli, program),
      app::AddPlaceCommand(cli, program),  app::AddPlanCommand(cli, program)};
  // Each command's options are made when the command line reaches the command's name.
  for (const app::CCommand& command : commands) {
    command.subcommand->preparse_callback(
        [&command](std::size_t) { command.addOptions(); });
  }

  const int status = ExitStatusOf([&] { return RunCommandLine(cli, commands, argc, argv); },
                                  program.DesignGet());
  // What was written is flushed whatever the command's end; a failure is a fault of its own.
  const int output = ExitStatusOf(
      [] {
        FlushOutput();
        return app::EOutcome::eDone;
      },
      "");
  return std::max(status, output);
}
