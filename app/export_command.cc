/*
 * Registers the `export` subcommand and carries it out: the design is loaded, turned into a plan,
 * rendered whole into a string by the chosen form, and then sent to standard output or a file. The
 * option values live in one CExportOptions shared by the two callbacks returned in the CCommand,
 * so the options must be added and parsed before the run callback reads them. Unplaced signals end
 * the run before rendering unless the options allow them.
 */
#include "app/export_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/export/export_forms.h"
#include "app/export/export_plan.h"
#include "app/output/command_error.h"

namespace app {

namespace {

struct CExportOptions {
  std::string form;
  std::string output;  // empty: standard output
  bool allowUnplaced = false;
};

EOutcome RunExport(const CExportOptions& options, CProgramOptions& program) {
  // Used below without a null check, because --format was tested against the names from
  // ExportFormsGet while the command line was parsed.
  const CExportForm* form = ExportFormFind(options.form);
  const CExportPlan plan = ExportPlanGet(*program.LoadDesign());
  for (const std::string& signal : plan.unplaced) {
    Report(std::string(options.allowUnplaced ? "warning: " : "") + "export: signal \"" + signal +
           "\" is not placed" + (options.allowUnplaced ? "; left out" : ""));
  }
  // Tested after the loop, so one failed run has named each unplaced signal.
  if (!plan.unplaced.empty() && !options.allowUnplaced) {
    Report("export: " + std::to_string(plan.unplaced.size()) +
           " signals not placed; nothing written (--allow-unplaced writes the others)");
    return EOutcome::eFailed;
  }
  // Rendered in memory first: a form that throws midway leaves no partial output.
  std::string text;
  try {
    form->write(plan, text);
  } catch (const CExportRefused& refused) {
    // The refusal speaks of a signal; the design it came from is added here.
    throw CFileFault(program.DesignGet(), refused.what());
  }
  if (options.output.empty()) {
    std::cout << text;
    return EOutcome::eDone;
  }
  WriteOutputFile(options.output, text);
  return EOutcome::eDone;
}

}  // namespace

CCommand AddExportCommand(CLI::App& cli, CProgramOptions& program) {
  // Shared ownership, since both lambdas outlive this function and CLI11 stores the parsed values
  // through references into the struct.
  const auto options = std::make_shared<CExportOptions>();
  CLI::App* command = cli.add_subcommand(
      "export", "Write the design's pin plan for the place-and-route tool or the HDL.");
  const auto addOptions = [command, options] {
    std::vector<std::string> names;
    std::string forms;
    for (const CExportForm& form : ExportFormsGet()) {
      names.push_back(form.name);
      forms += std::string(forms.empty() ? "" : "; ") + form.name + ": " + form.description;
    }
    command->add_option("--format", options->form, forms)
        ->type_name("FORM")
        ->required()
        ->check(CLI::IsMember(names));
    command->add_option("--output,-o", options->output, "the file to write (else standard output)")
        ->type_name("FILE");
    command->add_flag("--allow-unplaced", options->allowUnplaced,
                      "write the placed signals even when some are not placed (exit status 0)");
  };
  command->footer(
      "Examples:\n"
      "  fpga-query --design top.json export --format pcf -o top.pcf\n"
      "  fpga-query --design top.json export --format verilog -o top.v\n"
      "pcf: one set_io line a placed signal, -pullup yes and -pullup_resistor VALUE from its\n"
      "PULLUP and PULLUP_RESISTOR properties; the N leg of a differential pair whose P leg is\n"
      "a signal is a comment (the pair is one port, on the P pin). verilog: module top with\n"
      "the ports (name[i] signals one bus) and an SB_IO with IO_STANDARD \"SB_LVDS_INPUT\"\n"
      "for each differential input. Unplaced signals: exit status 1 and nothing written,\n"
      "unless --allow-unplaced.");
  return {command, addOptions, [options, &program] { return RunExport(*options, program); }};
}

}  // namespace app
