#include "app/command.h"

#include <cstdio>
#include <iostream>
#include <vector>

#include "app/output/call_output.h"
#include "app/output/command_error.h"
#include "app/output/terminal_text.h"
#include "util/system/standard_locations.h"

namespace app {

namespace {

constexpr const char* kSampleName = "sample-design.json";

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
  throw CUsageError("no design named and the sample design was not found (looked for " +
                    (tried.empty() ? std::string("the executable's folder") : tried) +
                    "); name one with --design FILE");
}

}  // namespace

void Report(const std::string& message) {
  std::cerr << "fpga-query: " << TerminalText(message) << '\n';
}

void CProgramOptions::AddTo(CLI::App& cli) {
  designOption_ =
      cli.add_option("--design", designFile_, "the design file to load (default: the sample design)")
          ->type_name("FILE");
  cli.add_option("--max-size", limits_.maxFileSize,
                 "refuse a design, pin table, chip database, placement, template or rules file larger than SIZE bytes (suffixes k, M, G: 1024, 1024^2, "
                 "1024^3; default 1G)")
      ->type_name("SIZE")
      ->transform(CLI::AsSizeValue(false));
  cli.add_option("--format", format_, "output form: lines (default), json or tcl")
      ->type_name("FORM")
      ->check(CLI::IsMember(OutputFormNames()));
}

const std::string& CProgramOptions::ChooseDesign() {
  if (!design_.empty()) return design_;
  if (designOption_->count() > 0 && designFile_.empty()) {
    throw CUsageError("--design: the file name is empty");
  }
  design_ = designFile_.empty() ? SampleDesignPath() : designFile_;
  return design_;
}

std::unique_ptr<db::CFpgaDatabase> CProgramOptions::LoadDesign() {
  return host::LoadDesignFile(ChooseDesign(), limits_);
}

std::unique_ptr<session::CQuerySession> CProgramOptions::OpenSession() {
  return std::make_unique<session::CQuerySession>(LoadDesign());
}

}  // namespace app
