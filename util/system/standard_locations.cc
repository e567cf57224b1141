#include "util/system/standard_locations.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>

#include "util/path/file_names.h"
#include "util/path/path_grammar.h"
#include "util/path/path_text.h"
#include "util/system/environment_variables.h"
#include "util/system/internal/platform.h"
#include "util/text/string_split.h"

namespace util {
namespace {

// The temporary-folder candidates in the order they are tried: variable references in
// percent signs, then fixed folders.
const char* const kTempCandidates[] = {"%TMPDIR%",   "%TMP%", "%TEMP%",
                                       "%HOMEPATH%", "/tmp",  "/var/tmp"};

// The generic form of a path the system gave: in the Windows style '\' becomes '/'; in the
// POSIX style '\' belongs to names and stays.
std::string WithGenericSeparators(const std::string& path) {
  return kHostPathStyle == EPathStyle::eWindows ? ToForwardSlashes(path) : path;
}

// The candidate with its variable reference, if any, replaced by the variable's value as it
// is given: a blank at either end belongs to the folder's name. The reference is the text
// from the last percent sign but one to the last, both included; the variable's name is what
// lies between them.
std::string ExpandedCandidate(const std::string& candidate) {
  std::string work = candidate;
  const std::size_t close = candidate.rfind('%');
  if (close == std::string::npos || close == 0) return work;
  const std::size_t open = candidate.rfind('%', close - 1);
  if (open == std::string::npos) return work;
  work.replace(open, close + 1 - open, GetEnv(candidate.substr(open + 1, close - open - 1)));
  return work;
}

}  // namespace

std::string ModulePath() {
  std::string executable;
  return system_platform::ExecutablePath(executable) ? MakePath(executable) : std::string();
}

std::string ProgramName() { return RemoveExtension(FileName(ModulePath())); }

std::string ProgramDirectory() {
  std::string executable;
  if (!system_platform::ExecutablePath(executable)) return std::string();
  return ParentPath(CanonicalPath(executable));
}

std::string InstallHomeOf(const std::string& modulePath, EPathStyle style) {
  std::string folder = ParentPath(modulePath, style);
  for (std::string name = FileName(folder, style); name == "." || name == "bin";
       name = FileName(folder, style)) {
    folder = ParentPath(folder, style);
  }
  std::string home = NativePath(folder, style);
  if (style == EPathStyle::eWindows && home.size() > 2) {
    std::replace(home.begin() + 2, home.end(), '\\', '/');
  }
  return WithTrailingSlash(home, style);
}

std::string InstallHome() {
  static const std::string home = InstallHomeOf(ModulePath());
  return home;
}

std::string InstallHomePath() { return CanonicalPath(InstallHome()); }

std::string TclDirectory() { return InstallHome() + "tcl/"; }

std::string DocDirectory() { return InstallHome() + "doc/"; }

bool HomeExtensionMatches() {
  const std::string name = FileName(MakePath(GetEnv("TWK_HOME")));
  const auto dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  return extension == "ixz" || extension == "ixn";
}

std::string HomeDirectory() {
  static std::string home;
  if (home.empty()) {
    std::string value;
    GetEnvTrimmed("HOME", value);
    home = CanonicalPath(value);
  }
  return NativePath(home);
}

std::string UserProfileDirectory() {
  static std::string profile;
  if (profile.empty()) {
    std::string value;
    GetEnvTrimmed("USERPROFILE", value);
    if (!value.empty()) {
      profile = CanonicalPath(value);
      if (!boost::filesystem::exists(profile)) boost::filesystem::create_directory(profile);
    } else if (system_platform::PasswordHomeFolder(value)) {
      profile = CanonicalPath(value);
    }
  }
  return NativePath(profile);
}

std::string TempDirectory() {
  for (const char* candidate : kTempCandidates) {
    const std::string work = ExpandedCandidate(candidate);
    if (system_platform::IsUsableTempFolder(work)) return WithGenericSeparators(work);
  }
  return std::string();
}

std::string TempFileName() {
  const std::string folder = TempDirectory();
  std::string name;
  if (folder.empty() || !system_platform::CreateUniqueFile(folder, name)) return std::string();
  return WithGenericSeparators(NativePath(CanonicalPath(name)));
}

std::vector<std::string> WorkDirectories() {
  std::string value;
  if (!GetEnvTrimmed("WDIR", value)) return {};
  std::vector<std::string> folders;
  Split(folders, value, ';');
  for (std::string& folder : folders) folder = CanonicalPath(folder);
  return folders;
}

}  // namespace util
