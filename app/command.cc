/*
 * Resolves the options given before a command into a design, its limits and an output form, and
 * carries the messages and files that commands write. AddTo must come first, since it binds the
 * options to the object's fields; after parsing, LoadDesign and OpenSession both go through
 * ChooseDesign, which settles the file name once. Loaded objects are kept by CProgramOptions, and
 * callers get plain pointers to them.
 */
#include "app/command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/output/command_error.h"
#include "app/output/terminal_text.h"
#include "util/files/file_replacer.h"
#include "util/system/standard_locations.h"
#include "util/text/nearest_names.h"

namespace app {

namespace {

constexpr const char* kSampleName = "sample-design.json";

std::string SampleDesignPath() {
  const std::string executable = util::ModulePath();
  // Keeps the trailing slash: "/opt/bin/fpga-query" gives "/opt/bin/". Without a slash, npos + 1
  // wraps to 0, the folder is empty and no candidate is tried.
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

void WriteOutputFile(const std::string& path, const std::string& text) {
  try {
    util::CFileReplacer file(path);
    file.Write(text);
    file.Commit();
  } catch (const std::system_error& e) {
    throw COutputFault(path, e.what());
  }
}

void CProgramOptions::AddTo(CLI::App& cli) {
  // The option is kept so that ChooseDesign can tell an absent --design from an empty one. It
  // belongs to `cli`, which must therefore live until the design is chosen.
  designOption_ =
      cli.add_option("--design", designFile_, "the design file to load (default: the sample design)")
          ->type_name("FILE");
  // The transform rewrites the text before it is converted to a number: "2k" becomes "2048".
  cli.add_option("--max-size", limits_.maxFileSize,
                 "refuse a design, pin table, chip database, placement, template or rules file larger than SIZE bytes (suffixes k, M, G: 1024, 1024^2, "
                 "1024^3; default 1G)")
      ->type_name("SIZE")
      ->transform(CLI::Validator(
          [](std::string& size) {
            // Made on first use: its table of units costs a run that is not given the option
            // a tenth of its start.
            static const CLI::AsSizeValue kSize(false);
            return kSize(size);
          },
          ""));
  cli.add_option("--format", format_,
                 "the command's output form, here or after the command: lines (default), json "
                 "or tcl for list, query and dump; csv (default) or json for pins; lines "
                 "(default), json or junit for check")
      ->type_name("FORM");
}

std::string CProgramOptions::FormChoose(const std::string& command, const std::string& own,
                                        const std::vector<std::string>& forms) const {
  // The same form given in both places is accepted; only two different ones conflict.
  if (!own.empty() && !format_.empty() && own != format_) {
    throw CUsageError("--format given twice, " + format_ + " before `" + command + "` and " +
                      own + " after it; give it once");
  }
  // The command's own value comes first, then the program's, then the default. `forms` must not be
  // empty, since its first entry is read.
  const std::string form = !own.empty() ? own : !format_.empty() ? format_ : forms.front();
  if (std::find(forms.begin(), forms.end(), form) == forms.end()) {
    throw CUsageError(command + ": --format " + form + ": " + command + " writes " +
                      util::AlternativesText(forms));
  }
  return form;
}

void CProgramOptions::FormRefuse(const std::string& command, const std::string& why) const {
  if (format_.empty()) return;
  throw CUsageError(command + ": --format " + format_ + ": " + command +
                    " has no output forms; " + why);
}

const std::string& CProgramOptions::ChooseDesign() {
  if (!design_.empty()) return design_;
  // Without this test an empty --design would look like an absent one and load the sample design.
  if (designOption_->count() > 0 && designFile_.empty()) {
    throw CUsageError("--design: the file name is empty");
  }
  // If the sample is not found, the throw comes before the assignment, so DesignGet stays empty.
  design_ = designFile_.empty() ? SampleDesignPath() : designFile_;
  return design_;
}

const db::CFpgaDatabase* CProgramOptions::LoadDesign() {
  // Each call loads the file anew. Growth of the vector moves only the owning pointers, so designs
  // returned earlier stay where they are.
  designs_.push_back(host::LoadDesignFile(ChooseDesign(), limits_));
  return designs_.back().get();
}

const session::CQuerySession* CProgramOptions::OpenSession() {
  // The session gets a load of its own, not one that LoadDesign returned.
  sessions_.push_back(
      std::make_unique<session::CQuerySession>(host::LoadDesignFile(ChooseDesign(), limits_)));
  return sessions_.back().get();
}

CProgramOptions::~CProgramOptions() {
#ifndef FQ_SANITIZED
  // Releasing leaves null owners behind, so the vectors' own destruction frees no session or
  // design and runs none of their destructors.
  for (auto& session : sessions_) static_cast<void>(session.release());
  for (auto& design : designs_) static_cast<void>(design.release());
#endif
}

}  // namespace app
