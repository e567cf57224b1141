// What the commands of fpga-query share: the program's own options, the design file they
// choose, and the form in which a command joins the command line.
//
//   app::CProgramOptions program;
//   program.AddTo(cli);
//   const app::CCommand pins = app::AddPinsCommand(cli, program);
//   pins.subcommand->preparse_callback([&](std::size_t) { pins.addOptions(); });
//   ... cli.parse(argc, argv); if (pins.subcommand->parsed()) pins.run(); ...
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "session/query_session.h"

namespace app {

// How a command's job ended when it threw no fault: done, or failed by its own measure (the
// check found errors).
enum class EOutcome { eDone, eFailed };

// A command: its subcommand, what adds the subcommand's options and arguments, and the job it
// runs once the command line names it. The options are added only when the command line names
// the command, before its arguments are read (main), so that a run builds the options of its
// own command alone. A job throws the faults of command_error.h, and the libraries' own (a
// design or rules file that cannot be loaded, a design that cannot be written).
struct CCommand {
  CLI::App* subcommand = nullptr;
  std::function<void()> addOptions;
  std::function<EOutcome()> run;
};

// Writes "fpga-query: MESSAGE" on standard error as one line, made safe for the terminal
// (TerminalText).
void Report(const std::string& message);

// Writes `text` to the file at `path` through the file replacer (util/files/file_replacer.h):
// the old file stays until the new one is whole. A failure throws COutputFault naming `path`.
void WriteOutputFile(const std::string& path, const std::string& text);

// The options given before the command, and the design file chosen by them.
class CProgramOptions {
 public:
  // Adds --design, --max-size and --format to `cli`, read into this object; the commands
  // check the form (FormChoose).
  void AddTo(CLI::App& cli);

  // The output form of `command`, chosen by one rule for every command: `--format FORM` may
  // stand before the command (the program's option) or after it (`own`, the command's, for
  // the commands that have one; elsewhere the program's option takes it); the first of
  // `forms` when neither is given. Throws CUsageError for a form not in `forms`, naming the
  // command's forms, and for two different forms.
  std::string FormChoose(const std::string& command, const std::string& own,
                         const std::vector<std::string>& forms) const;

  // Throws CUsageError when --format was given to `command`, which has no output forms:
  // `why` says what chooses its output instead.
  void FormRefuse(const std::string& command, const std::string& why) const;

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
  // design file library's CDesignLoadError. The design (never null) is this object's and
  // lives as long as it does.
  const db::CFpgaDatabase* LoadDesign();

  // A query session over the chosen design (never null), this object's as the design is.
  const session::CQuerySession* OpenSession();

  // The process ends with this object (it is main's): the loaded design is not freed, since
  // the system takes its memory back at once, without a walk over every record. Sanitizer
  // builds (FQ_SANITIZED) free it, so that their leak check stays whole.
  ~CProgramOptions();

 private:
  std::vector<std::unique_ptr<db::CFpgaDatabase>> designs_;
  std::vector<std::unique_ptr<session::CQuerySession>> sessions_;
  std::string designFile_;
  const CLI::Option* designOption_ = nullptr;
  host::CDesignLimits limits_;
  std::string format_;  // empty: not given
  std::string design_;
};

}  // namespace app
