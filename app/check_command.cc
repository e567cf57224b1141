#include "app/check_command.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/check_output.h"
#include "app/terminal_text.h"
#include "checks/rules_file.h"
#include "session/check_run.h"

namespace app {
namespace {

constexpr int kExitErrors = 1;
constexpr int kExitUsage = 2;

struct CUsage {
  std::string message;
};

std::pair<std::string, checks::ESeverity> SeverityArgument(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw CUsage{"--severity \"" + argument + "\": expected ID=error|warning|off"};
  }
  checks::ESeverity severity;
  const std::string level = argument.substr(equals + 1);
  if (!checks::SeverityFromText(level, &severity)) {
    throw CUsage{"--severity \"" + argument + "\": the severity \"" + level +
                 "\" is none of error, warning, off"};
  }
  return {argument.substr(0, equals), severity};
}

}  // namespace

CLI::App* AddCheckCommand(CLI::App& cli, CCheckArguments& arguments) {
  CLI::App* check = cli.add_subcommand(
      "check", "Check the pin plan with the built-in design rules and those of rules files.");
  check->add_option("--rules,-r", arguments.rulesFiles, "a rules file (repeat for more)")
      ->type_name("FILE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  check
      ->add_option("--severity,-s", arguments.severities,
                   "set a rule's severity, or turn it off (repeat for more)")
      ->type_name("ID=LEVEL")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  check->add_option("--format", arguments.format, "report form: lines (default), json or junit")
      ->type_name("FORM")
      ->check(CLI::IsMember(CheckFormNames()));
  check->footer(
      "Examples:\n"
      "  fpga-query check\n"
      "  fpga-query --design board.json check --rules board-rules.json\n"
      "  fpga-query check --severity placement.unplaced=warning --format junit > check.xml\n"
      "Every violation is listed once, by rule id and then in design order, and a closing\n"
      "line counts errors, warnings, rules run, signals and pins.\n"
      "Exit status: 0 no errors (warnings allowed), 1 errors, 2 a usage error or a bad file.");
  return check;
}

int RunCheckCommand(const session::CQuerySession& session, const CCheckArguments& arguments,
                    const std::string& programForm, std::ostream& out, std::ostream& err) {
  try {
    std::string form = arguments.format;
    if (form.empty()) {
      const std::vector<std::string>& names = CheckFormNames();
      if (std::find(names.begin(), names.end(), programForm) == names.end()) {
        throw CUsage{"check: --format " + programForm +
                     " has no check report; use lines, json "
                     "or junit"};
      }
      form = programForm;
    }
    session::CCheckOptions options;
    options.rulesFiles = arguments.rulesFiles;
    for (const std::string& argument : arguments.severities) {
      options.severities.push_back(SeverityArgument(argument));
    }
    const checks::CCheckReport report = session::RunChecks(session, options);
    WriteCheckReport(out, report, CheckFormGet(form));
    return report.errors > 0 ? kExitErrors : 0;
  } catch (const CUsage& usage) {
    err << "fpga-query: " << TerminalText(usage.message) << '\n';
  } catch (const checks::CRulesFileError& bad) {
    err << "fpga-query: " << TerminalText(bad.what()) << '\n';
  } catch (const session::CUnknownRuleError& unknown) {
    err << "fpga-query: --severity: " << TerminalText(unknown.what()) << '\n';
  }
  return kExitUsage;
}

}  // namespace app
