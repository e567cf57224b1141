/*
 * Turns the command line's texts into a check of the design. Option values land in one shared
 * argument structure; when the job runs, the severities become typed pairs, a session is opened on
 * the chosen design, and the finished report goes to standard output in the chosen form.
 * AddCheckCommand itself runs no check: it returns one callback that adds the options and one that
 * does the job, and the second must be called after parsing, when the values are in place.
 * AddCheckOptions and RunChecksWith take plain vectors, so a command with arguments of its own can
 * use them too.
 */
#include "app/check_command.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/output/check_output.h"
#include "app/output/command_error.h"
#include "checks/rules_file.h"
#include "session/check_run.h"

namespace app {
namespace {

// The command's arguments, filled when the command line is parsed.
struct CCheckArguments {
  std::vector<std::string> rulesFiles;
  std::vector<std::string> severities;  // ID=LEVEL
  std::string format;                   // empty: the program's --format, if given
  std::string junitWarnings = "output";
};

// Splits at the first '=', so "placement.unplaced=warning" gives the id "placement.unplaced" and
// the level "warning". The id is not looked up here; an unknown one comes to light in
// RunChecksWith.
std::pair<std::string, checks::ESeverity> SeverityArgument(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  // An argument such as "=error" has an '=' but no id, so position 0 is refused as well. "ID="
  // passes this test, and its empty level is left to SeverityFromText.
  if (equals == std::string::npos || equals == 0) {
    throw CUsageError("--severity \"" + argument + "\": expected ID=error|warning|off");
  }
  // Holds no value until SeverityFromText returns true; the failing path throws before it is read.
  checks::ESeverity severity;
  const std::string level = argument.substr(equals + 1);
  if (!checks::SeverityFromText(level, &severity)) {
    throw CUsageError("--severity \"" + argument + "\": the severity \"" + level +
                      "\" is none of error, warning, off");
  }
  return {argument.substr(0, equals), severity};
}

// Runs the check on the design of `program` and writes the report to standard output in the
// form `arguments` ask for (the program's --format when the command names none).
EOutcome RunCheck(CProgramOptions& program, const CCheckArguments& arguments) {
  // The form is settled before the design is loaded, so a wrong --format ends the command without
  // that cost.
  const std::string form = program.FormChoose("check", arguments.format, CheckFormNames());
  const auto session = program.OpenSession();
  // The report is complete before the first byte is written, so a fault in the rules or severities
  // leaves no partial report on standard output.
  const checks::CCheckReport report =
      RunChecksWith(*session, arguments.rulesFiles, arguments.severities,
                    program.LimitsGet().maxFileSize);
  WriteCheckReport(std::cout, report, CheckFormGet(form),
                   arguments.junitWarnings == "failure" ? EJunitWarnings::eFailure
                                                        : EJunitWarnings::eOutput);
  return report.errors > 0 ? EOutcome::eFailed : EOutcome::eDone;
}

}  // namespace

void AddRulesOption(CLI::App& command, std::vector<std::string>* rulesFiles) {
  // A vector option would otherwise take every plain word after it; with extra arguments off, each
  // --rules takes one value. TakeAll then gathers the values of repeated options.
  command.add_option("--rules,-r", *rulesFiles, "a rules file (repeat for more)")
      ->type_name("FILE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void AddCheckOptions(CLI::App& command, std::vector<std::string>* rulesFiles,
                     std::vector<std::string>* severities) {
  AddRulesOption(command, rulesFiles);
  command
      .add_option("--severity,-s", *severities,
                  "set a rule's severity, or turn it off (repeat for more)")
      ->type_name("ID=LEVEL")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

checks::CCheckReport RunChecksWith(const session::CQuerySession& session,
                                   const std::vector<std::string>& rulesFiles,
                                   const std::vector<std::string>& severities,
                                   std::uint64_t maxFileSize) {
  session::CCheckOptions options;
  options.rulesFiles = rulesFiles;
  options.maxFileSize = maxFileSize;
  // All severities are parsed before the checks start, so a malformed one is reported ahead of any
  // fault in a rules file.
  for (const std::string& argument : severities) {
    options.severities.push_back(SeverityArgument(argument));
  }
  // Only the unknown rule id is translated, since it came from a --severity argument; other
  // exceptions pass through unchanged.
  try {
    return session::RunChecks(session, options);
  } catch (const session::CUnknownRuleError& unknown) {
    throw CUsageError(std::string("--severity: ") + unknown.what());
  }
}

CCommand AddCheckCommand(CLI::App& cli, CProgramOptions& program) {
  // The options write into this structure after this function has returned, so it is shared: the
  // copies held by the returned callbacks keep it alive through parsing and the job.
  const auto arguments = std::make_shared<CCheckArguments>();
  CLI::App* check = cli.add_subcommand(
      "check", "Check the pin plan with the built-in design rules and those of rules files.");
  const auto addOptions = [check, arguments] {
    AddCheckOptions(*check, &arguments->rulesFiles, &arguments->severities);
    // The value is not checked here, because FormChoose must first weigh it against a --format
    // given before the command.
    check
        ->add_option("--format", arguments->format,
                     "report form: lines (default), json or junit (also before the command)")
        ->type_name("FORM");
    check
        ->add_option("--junit-warnings", arguments->junitWarnings,
                     "a warning in the junit form: output (default: a passing case with the "
                     "warning as its output) or failure (a failing case, as an error's)")
        ->type_name("HOW")
        ->check(CLI::IsMember(JunitWarningsNames()));
  };
  check->footer(
      "Examples:\n"
      "  fpga-query check\n"
      "  fpga-query --design board.json check --rules board-rules.json\n"
      "  fpga-query check --severity placement.unplaced=warning --format junit > check.xml\n"
      "Every violation is listed once, by rule id and then in design order, and a closing\n"
      "line counts errors, warnings, rules run, signals and pins.\n"
      "Exit status: 0 no errors (warnings allowed), 1 errors, 2 a usage error or a bad file.");
  // `program` is held by reference and must outlive the returned command; `arguments` is read only
  // when the job is called.
  return {check, addOptions, [&program, arguments] { return RunCheck(program, *arguments); }};
}

}  // namespace app
