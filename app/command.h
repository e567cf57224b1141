// What the commands of fpga-query share: the program's own options, the design file they
// choose, and the form in which a command joins the command line.
//
//   app::CProgramOptions program;
//   program.AddTo(cli);
//   const app::CCommand pins = app::AddPinsCommand(cli, program);
//   ... cli.parse(argc, argv); if (pins.subcommand->parsed()) pins.run(); ...
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "session/query_session.h"

namespace app {

// How a command's job ended when it threw no fault: done, or failed by its own measure (the
// check found errors).
enum class EOutcome { eDone, eFailed };

// A command: its subcommand, and the job it runs once the command line names it. A job throws
// the faults of command_error.h, and the libraries' own (a design or rules file that cannot be
// loaded, a design that cannot be written).
struct CCommand {
  CLI::App* subcommand = nullptr;
  std::function<EOutcome()> run;
};

// Writes "fpga-query: MESSAGE" on standard error as one line, made safe for the terminal
// (TerminalText).
void Report(const std::string& message);

// The options given before the command, and the design file chosen by them.
class CProgramOptions {
 public:
  // Adds --design, --max-size and --format to `cli`, read into this object.
  void AddTo(CLI::App& cli);

  // The output form that --format names: "lines", "json" or "tcl".
  const std::string& FormatGet() const { return format_; }

  // The design file of the command: --design, else the sample design shipped with the program
  // (installed in ../share/fpga-query beside the executable's folder, or in the build tree
  // beside the executable), chosen once. Throws CUsageError for an empty --design and a sample
  // not found.
  const std::string& ChooseDesign();

  // The limits that --max-size sets for the design file and every other input file.
  const host::CDesignLimits& LimitsGet() const { return limits_; }

  // The design file chosen so far, for the messages of later faults; empty before.
  const std::string& DesignGet() const { return design_; }

  // Loads the chosen design within the --max-size limit; a fault of the file throws the
  // design file library's CDesignLoadError.
  std::unique_ptr<db::CFpgaDatabase> LoadDesign();

  // A query session over the chosen design.
  std::unique_ptr<session::CQuerySession> OpenSession();

 private:
  std::string designFile_;
  const CLI::Option* designOption_ = nullptr;
  host::CDesignLimits limits_;
  std::string format_ = "lines";
  std::string design_;
};

}  // namespace app
