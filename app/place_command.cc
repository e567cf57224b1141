/*
 * Gives a design's signals pins, writes the resulting design and reports what was done. RunPlace
 * loads the document, has the session place and check it in one call, and then branches on the
 * outcome. A failed placement is reported without a verdict and no design is written. A successful
 * one writes the design first and the report second, and the number of errors in the check decides
 * the result. The two report writers take the same data and differ only in form.
 */
#include "app/place_command.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/output/check_output.h"
#include "app/output/command_error.h"
#include "app/output/terminal_text.h"
#include "host/design_file/design_document.h"
#include "host/design_file/design_writer.h"
#include "placer/place.h"
#include "session/check_run.h"
#include "session/place_run.h"

namespace app {
namespace {

// The parser fills one shared instance of this and the action reads it; a member keeps its initial
// value when its option is not given.
struct CPlaceArguments {
  std::string output;  // empty: standard output
  std::vector<std::string> rulesFiles;
  // Read only to refuse it together with replaceAll; the placement itself depends on replaceAll
  // alone.
  bool keep = false;
  bool replaceAll = false;
  unsigned seed = 0;
  bool splitBuses = false;
  std::string format;  // empty: the program's --format when it is lines or json
};

// Writes the outcome and, when there is one, the check's report in the lines form.
void WriteLines(std::ostream& out, const placer::CPlaceOutcome& outcome,
                const checks::CCheckReport* verdict) {
  for (const placer::CPlacement& placement : outcome.placements) {
    // For signal CLK on pin A1 in bank 2 this prints "placed CLK on A1 (bank 2)"; with an empty
    // bank the parenthesis is left out.
    out << "placed " << TerminalText(placement.signal) << " on " << TerminalText(placement.pin)
        << (placement.bank.empty() ? "" : " (bank " + TerminalText(placement.bank) + ")") << '\n';
  }
  for (const auto& [bank, voltage] : outcome.supplies) {
    out << "supply bank " << TerminalText(bank) << ": " << TerminalText(voltage) << " V\n";
  }
  for (const std::string& reason : outcome.reasons) {
    out << "cannot place: " << TerminalText(reason) << '\n';
  }
  for (const std::string& signal : outcome.unplaced) {
    out << "unplaced " << TerminalText(signal) << '\n';
  }
  if (verdict) WriteCheckReport(out, *verdict, ECheckForm::eLines);
  // Printed for failures too, as the last line: three signals left over and none placed give
  // "place: 0 placed, 3 could not be placed".
  out << "place: " << outcome.placements.size() << " placed, " << outcome.unplaced.size()
      << " could not be placed\n";
}

// Writes one object on one line. The keys are the same for success and failure, so a reader can
// rely on each being there; "check" is null when there is no verdict.
void WriteJson(std::ostream& out, const placer::CPlaceOutcome& outcome,
               const checks::CCheckReport* verdict) {
  nlohmann::ordered_json json;
  json["placed"] = outcome.placed;
  // Set to an array explicitly, because a value that is never pushed to would otherwise print as
  // null instead of [].
  json["placements"] = nlohmann::ordered_json::array();
  for (const placer::CPlacement& placement : outcome.placements) {
    json["placements"].push_back(
        {{"signal", placement.signal}, {"pin", placement.pin}, {"bank", placement.bank}});
  }
  json["supplies"] = nlohmann::ordered_json::array();
  for (const auto& [bank, voltage] : outcome.supplies) {
    json["supplies"].push_back({{"bank", bank}, {"voltage", voltage}});
  }
  json["reasons"] = outcome.reasons;
  json["unplaced"] = outcome.unplaced;
  if (verdict) {
    std::ostringstream check;
    WriteCheckReport(check, *verdict, ECheckForm::eJson);
    // The check report can only be written to a stream, so its text is parsed back to nest it as
    // an object; inserted directly it would become one quoted string.
    json["check"] = nlohmann::ordered_json::parse(check.str());
  } else {
    json["check"] = nullptr;
  }
  // The replace handler puts U+FFFD where a string is not valid UTF-8; the default handler would
  // throw and lose the report.
  out << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

EOutcome RunPlace(CProgramOptions& program, const CPlaceArguments& arguments) {
  // Tested before the design is loaded, so contradictory options fail without any work.
  if (arguments.keep && arguments.replaceAll) {
    throw CUsageError("place: --keep and --replace-all exclude each other");
  }
  const std::string form = program.FormChoose("place", arguments.format, {"lines", "json"});
  const std::string& designFile = program.ChooseDesign();
  host::CDesignDocument document = host::LoadDesignDocument(designFile, program.LimitsGet());
  placer::CPlaceOptions options;
  options.replaceAll = arguments.replaceAll;
  options.seed = arguments.seed;
  options.splitBuses = arguments.splitBuses;
  session::CCheckOptions checkOptions;
  checkOptions.rulesFiles = arguments.rulesFiles;
  // Rules files are held to the same size limit as the design.
  checkOptions.maxFileSize = program.LimitsGet().maxFileSize;
  const session::CPlaceRun run = session::PlaceDesign(document, designFile, options, checkOptions);
  const placer::CPlaceOutcome& outcome = run.outcome;
  // The report goes where the design does not.
  std::ostream& report = arguments.output.empty() ? std::cerr : std::cout;
  const auto write = [&](const checks::CCheckReport* verdict) {
    form == "json" ? WriteJson(report, outcome, verdict) : WriteLines(report, outcome, verdict);
  };
  // Returns before anything is written, so an existing output file stays as it was.
  if (!outcome.placed) {
    write(nullptr);
    return EOutcome::eFailed;
  }
  // The design goes out before the report, so if writing it throws, no report has yet claimed a
  // placement.
  if (arguments.output.empty()) {
    std::cout << host::DesignDocumentText(run.placed);
  } else {
    host::WriteDesignFile(run.placed, arguments.output);
  }
  write(&run.verdict);
  // By now the design has been written even if the check found errors; only the exit status tells
  // the two cases apart.
  return run.verdict.errors > 0 ? EOutcome::eFailed : EOutcome::eDone;
}

}  // namespace

CCommand AddPlaceCommand(CLI::App& cli, CProgramOptions& program) {
  const auto arguments = std::make_shared<CPlaceArguments>();
  CLI::App* place = cli.add_subcommand(
      "place", "Give every unplaced signal a pin so that the design passes the error rules.");
  const auto addOptions = [place, arguments] {
    place->add_option("--output,-o", arguments->output,
                      "the placed design to write (version 2; default: standard output, the "
                      "report then on standard error)")
        ->type_name("FILE");
    // A vector option would otherwise also swallow the arguments that follow it. Here each --rules
    // takes one file, and TakeAll gathers the repeats in order.
    place->add_option("--rules,-r", arguments->rulesFiles,
                      "a rules file whose error rules the placement must meet (repeat for more)")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    place->add_flag("--keep", arguments->keep, "keep every existing placement (the default)");
    place->add_flag("--replace-all", arguments->replaceAll, "place every signal anew");
    place->add_option("--seed", arguments->seed, "break ties between banks of one size")
        ->type_name("N");
    place->add_flag(
        "--split-buses", arguments->splitBuses,
        "let the bits of a bus (name[i]) spread over banks (default: each bus in one bank)");
    // The check applies only to a value that was given, so the empty default still reaches
    // FormChoose.
    place->add_option("--format", arguments->format, "report form: lines (default) or json")
        ->type_name("FORM")
        ->check(CLI::IsMember({"lines", "json"}));
  };
  place->footer(
      "Examples:\n"
      "  fpga-query --design board.json place -o placed.json\n"
      "  fpga-query --design board.json place --replace-all --format json -o placed.json\n"
      "  fpga-query --design board.json place --rules board-rules.json -o placed.json\n"
      "  fpga-query --design board.json place --split-buses -o placed.json\n"
      "The bits of a bus (name[i]) go in one bank unless --split-buses; a bus no bank can\n"
      "take whole is named with the bank that has the most room.\n"
      "The error rules of the rules files are met like the built-in ones: a pin a rule refuses\n"
      "a signal is forbidden it and the search runs again (at most 16 rounds); a rule that\n"
      "cannot be met is named.\n"
      "The report lists each placement, the supplies chosen for banks that had none and the\n"
      "check's verdict on the result; when no assignment exists it says why, lists the signals\n"
      "that could not be placed and writes nothing.\n"
      "Exit status: 0 placed and checked clean, 1 no assignment or errors in the result,\n"
      "2 a usage error or a bad file.");
  // The program is captured by reference and must outlive the returned command.
  return {place, addOptions, [&program, arguments] { return RunPlace(program, *arguments); }};
}

}  // namespace app
