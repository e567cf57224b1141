#include "app/map_command.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/package_drawing.h"
#include "util/files/file_writer.h"

namespace app {

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char c = text[text.size() - ending.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ending[i]) return false;
  }
  return true;
}

}  // namespace

CLI::App* AddMapCommand(CLI::App& cli, CMapOptions& options) {
  CLI::App* map = cli.add_subcommand("map", "Draw the package: pins by bank, placed signals.");
  map->add_option("--output,-o", options.output, "the picture (.svg) or page (.html) to write")
      ->type_name("FILE")
      ->required();
  map->add_option("--rules,-r", options.rulesFiles, "a rules file to check with (repeat for more)")
      ->type_name("FILE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  map->footer(
      "Examples:\n"
      "  fpga-query map --output package.svg\n"
      "  fpga-query --design board.json map --output package.html\n"
      "Pins are filled with their bank's colour and shaped by kind (I/O circle, power square,\n"
      "ground triangle, configuration diamond); placed signals label their pins, differential\n"
      "pairs are joined, and the violations that `check` reports are ringed and listed. The page "
      "shows a pin's row of the pin table on hover and has a search\n"
      "box; package.html#find=NAME opens it with NAME found.");
  return map;
}

bool IsPageOutput(const std::string& output) {
  if (EndsWithNoCase(output, ".html") || EndsWithNoCase(output, ".htm")) return true;
  if (EndsWithNoCase(output, ".svg")) return false;
  throw std::invalid_argument("map --output \"" + output +
                              "\": the file name must end in .svg or .html");
}

std::vector<CMapViolation> MapViolations(const checks::CCheckReport& report) {
  std::vector<CMapViolation> violations;
  violations.reserve(report.violations.size());
  for (const checks::CViolation& violation : report.violations) {
    violations.push_back({violation.ruleId, checks::SeverityText(violation.severity),
                          violation.signal, violation.pin, violation.message});
  }
  return violations;
}

std::string WriteMap(const db::CFpgaDatabase& design, const std::string& title,
                     std::vector<CMapViolation> violations, const CMapOptions& options) {
  const bool page = IsPageOutput(options.output);
  const CPackageMap map = PackageMapGet(design, std::move(violations), title);
  std::string text;
  if (page) {
    AppendPackagePage(text, map);
  } else {
    AppendPackageSvg(text, map);
  }
  const std::string partial = options.output + ".partial";
  try {
    util::CFileWriter writer(partial);
    writer.Write(text.data(), static_cast<int>(text.size()));
    writer.Close();
  } catch (const std::exception& e) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return e.what();
  }
  std::error_code error;
  std::filesystem::rename(partial, options.output, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return error.message();
  }
  return {};
}

}  // namespace app
