#include "app/map_command.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/check_command.h"
#include "app/output/command_error.h"
#include "app/package_map/package_drawing.h"
#include "app/package_map/package_map.h"
#include "app/package_map/package_page.h"
#include "checks/check_report.h"
#include "session/check_run.h"

namespace app {

namespace {

struct CMapOptions {
  std::string output;                   // FILE.svg or FILE.html
  std::vector<std::string> rulesFiles;  // checked beside the built-in rules, in this order
  std::vector<std::string> severities;  // ID=LEVEL, as check takes them
};

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char c = text[text.size() - ending.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[i]) return false;
  }
  return true;
}

// The output's form from its file name: true for a page (".html", ".htm"), false for a
// picture (".svg"); case is ignored. Throws CUsageError for any other name.
bool IsPageOutput(const std::string& output) {
  if (EndsWithNoCase(output, ".html") || EndsWithNoCase(output, ".htm")) return true;
  if (EndsWithNoCase(output, ".svg")) return false;
  throw CUsageError("map --output \"" + output + "\": the file name must end in .svg or .html");
}

// The violations of `report` as the drawing lists them, in report order.
std::vector<CMapViolation> MapViolations(const checks::CCheckReport& report) {
  std::vector<CMapViolation> violations;
  violations.reserve(report.violations.size());
  for (const checks::CViolation& violation : report.violations) {
    violations.push_back({violation.ruleId, checks::SeverityText(violation.severity), violation.signal,
                          violation.pin, violation.message});
  }
  return violations;
}

// Draws the design of `program`, with the violations of its checks, into `options.output`.
void RunMap(CProgramOptions& program, const CMapOptions& options) {
  program.FormRefuse("map", "the name given to --output chooses it (.svg or .html)");
  const std::string& design = program.ChooseDesign();
  const bool page = IsPageOutput(options.output);
  const auto session = program.OpenSession();
  const CPackageMap map = PackageMapGet(
      session->DesignGet(),
      MapViolations(RunChecksWith(*session, options.rulesFiles, options.severities,
                                  program.LimitsGet().maxFileSize)),
      design.substr(design.rfind('/') + 1));
  std::string text;
  if (page) {
    AppendPackagePage(text, map);
  } else {
    AppendPackageSvg(text, map);
  }
  WriteOutputFile(options.output, text);
}

}  // namespace

CCommand AddMapCommand(CLI::App& cli, CProgramOptions& program) {
  const auto options = std::make_shared<CMapOptions>();
  CLI::App* map = cli.add_subcommand("map", "Draw the package: pins by bank, placed signals.");
  const auto addOptions = [map, options] {
    map->add_option("--output,-o", options->output, "the picture (.svg) or page (.html) to write")
        ->type_name("FILE")
        ->required();
    AddCheckOptions(*map, &options->rulesFiles, &options->severities);
  };
  map->footer(
      "Examples:\n"
      "  fpga-query map --output package.svg\n"
      "  fpga-query --design board.json map --output package.html\n"
      "Pins are filled with their bank's colour and shaped by kind (I/O circle, power square,\n"
      "ground triangle, configuration diamond); placed signals label their pins, differential\n"
      "pairs are joined, and the violations that `check` reports are ringed and listed. The page "
      "shows a pin's row of the pin table on hover and has a search\n"
      "box; package.html#find=NAME opens it with NAME found.");
  return {map, addOptions, [&program, options] {
            RunMap(program, *options);
            return EOutcome::eDone;
          }};
}

}  // namespace app
