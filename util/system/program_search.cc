/*
 * Searches for programs by building candidate paths and asking the system about them in order,
 * stopping at the first match. FindWithSuffixes does the probing for one folder; FindInPath calls
 * it for the elements of "PATH", and ProgramLocation calls it for the named or the current folder
 * before it turns to FindInPath. An empty string passed up through these calls means that nothing
 * was found. FindInDirectories looks for readable data files instead and has no failure answer.
 */
#include "util/system/program_search.h"

#include <boost/filesystem/operations.hpp>

#include "util/files/file_operations.h"
#include "util/path/file_names.h"
#include "util/path/path_grammar.h"
#include "util/path/path_text.h"
#include "util/system/environment_variables.h"
#include "util/system/internal/platform.h"

namespace util {
namespace {

const char* const kWindowsSuffixes[] = {"", ".exe", ".com", ".bat", nullptr};
const char* const kPosixSuffixes[] = {"", nullptr};

// Whether `path` is a program file: it exists, is not a folder, and may be executed. The
// status query throws on system errors other than a missing file.
bool IsProgramFile(const std::string& path) {
  // The kind is asked first because a folder can pass the execute check too: there the permission
  // means that it may be entered.
  return system_platform::PathKindOf(path) == system_platform::EPathKind::eOther &&
         system_platform::IsExecutable(path);
}

}  // namespace

std::string FindWithSuffixes(const std::string& folder, const std::string& name, EPathStyle style) {
  const std::string base = AppendPath(MakePath(folder, style), CanonicalPath(name, style), style);
  const char* const* suffixes = style == EPathStyle::eWindows ? kWindowsSuffixes : kPosixSuffixes;
  for (; *suffixes != nullptr; ++suffixes) {
    const std::string candidate =
        **suffixes == '\0' ? base : CanonicalPath(NativePath(base, style) + *suffixes, style);
    if (IsProgramFile(candidate)) return candidate;
  }
  return CanonicalPath(std::string(), style);
}

std::string FindInPath(const std::string& name, EPathStyle style) {
  const char separator = style == EPathStyle::eWindows ? ';' : ':';
  std::string list;
  GetEnvTrimmed("PATH", list);
  std::string::size_type begin = 0;
  while (begin < list.size()) {
    // Without a further separator `end` is the size of the list, so the last element is still
    // taken and the loop then stops: for "/a:/b", of size 5, `begin` goes 0, 3, 6.
    const std::string::size_type end = std::min(list.find(separator, begin), list.size());
    const std::string element = list.substr(begin, end - begin);
    const std::string candidate = FindWithSuffixes(CanonicalPath(element, style), name, style);
    if (!candidate.empty()) return candidate;
    begin = end + 1;
  }
  return std::string();
}

std::string ProgramLocation(const std::string& name, EPathStyle style) {
  const std::string path = CanonicalPath(name, style);
  if (!name.empty()) {
    // A complete name returns from this branch either way, so a program of the same name on "PATH"
    // cannot stand in for it.
    if (IsCompletePath(path, style)) {
      const std::string found =
          FindWithSuffixes(ParentPath(path, style), FileName(path, style), style);
      return found.empty() ? found : ParentPath(found, style);
    }
    const std::string here = boost::filesystem::current_path().generic_string();
    const std::string found = FindWithSuffixes(here, name, style);
    if (!found.empty()) return ParentPath(found, style);
  }
  // Found along "PATH": the folder that holds the program, as for the other two ways.
  const std::string found = FindInPath(name, style);
  return found.empty() ? found : ParentPath(found, style);
}

std::string FindInDirectories(const std::string& first, const std::string& second,
                              const std::string& third, const std::string& name, EPathStyle style) {
  for (const std::string* folder : {&first, &second}) {
    if (!folder->empty() && IsReadableFile(*folder + "/" + name)) {
      return AppendPath(CanonicalPath(*folder, style), name, style);
    }
  }
  return AppendPath(CanonicalPath(third, style), name, style);
}

std::string DirectoryOf(const std::string& path, EPathStyle style) {
  // No folder must stay empty: a slash added to it would name the root.
  const std::string folder = NativeParentPath(path, style);
  return folder.empty() ? folder : WithTrailingSlash(folder, style);
}

}  // namespace util
