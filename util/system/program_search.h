// Finding a program or a data file. A program name is tried with the executable suffixes of the
// style, first in a given folder, then in the current folder, then in each folder of "PATH"; a
// data file is looked up in three folders in priority order. Answers are paths in canonical
// form unless said otherwise; a failed search answers the empty text.
//
// A program file is a path that exists, is not a folder, and that the caller may execute. A
// folder that may not be searched holds no program here, so the search goes on with the next
// folder; any other system error than a missing file (a loop of symbolic links, a name too
// long) throws boost::filesystem::filesystem_error.
//
// Suffixes, tried in this order: Windows style "", ".exe", ".com", ".bat"; POSIX style only ""
// (the name unchanged). "PATH" separates its folders with ';' (Windows) or ':' (POSIX).
#pragma once

#include <string>

#include "util/path/path_style.h"

namespace util {

// Returns the first program file among the name in `folder` with each suffix appended.
//   ("/tools", "make") with /tools/make and /tools/make.exe => "/tools/make"
//   ("C:/t", "make") with only a folder C:/t/make.com and a file C:/t/make.bat => "C:/t/make.bat"
std::string FindWithSuffixes(const std::string& folder, const std::string& name,
                             EPathStyle style = kHostPathStyle);

// Returns the first program file found by FindWithSuffixes in the folders of "PATH" (trimmed),
// in order; a folder in double quotes is searched like the unquoted one, an empty element is
// the current folder. Empty when "PATH" is unset or empty or no folder holds the program.
std::string FindInPath(const std::string& name, EPathStyle style = kHostPathStyle);

// Returns the folder that holds the program `name`: for a complete name, the folder it names
// (and no other); otherwise the current folder, then the folders of "PATH". Empty when the
// program is not found.
//   "/tools/make" with /tools/make present => "/tools"; without it => "" (PATH is not consulted)
// The path library's error escapes when the current folder cannot be read.
std::string ProgramLocation(const std::string& name, EPathStyle style = kHostPathStyle);

// Returns the path of `name` in the first of `first` and `second` (each skipped when empty)
// where first + "/" + name can be opened for reading; otherwise in `third`, whether or not it
// is there. Generic form.
//   ("", "/b", "/c", "x.ini") with /b/x.ini readable => "/b/x.ini"; with none => "/c/x.ini"
std::string FindInDirectories(const std::string& first, const std::string& second,
                              const std::string& third, const std::string& name,
                              EPathStyle style = kHostPathStyle);

// Returns the native form of the folder of `path` followed by '/' (unless it already ends with
// a separator); empty when the path has no folder.
//   "C:/a/b.exe" => "C:\a/" (Windows)   "/a/b" => "/a/"   "b.exe" => ""
std::string DirectoryOf(const std::string& path, EPathStyle style = kHostPathStyle);

}  // namespace util
