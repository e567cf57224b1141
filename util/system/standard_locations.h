// Where the places a tool of the suite needs are: the running program's file and folder, the
// install folder and its "tcl/" and "doc/" folders, the user's home and profile folders, a
// folder and fresh files for temporary data, and the work folders named by "WDIR".
//
// Each answer has a fixed fall-back order and comes in one of the forms of path_text.h
// (generic, canonical or native), given with each function. The install home, the home folder
// and the profile folder are kept for the rest of the process once found; the functions are
// used from one thread at a time.
#pragma once

#include <string>
#include <vector>

#include "util/path/path_style.h"

namespace util {

// Returns the full path of the running program's executable, generic form; empty when the
// system cannot name it.
std::string ModulePath();

// Returns the file name of ModulePath without its extension.
//   "/opt/suite/bin/tool.x" => "tool"
std::string ProgramName();

// Returns the folder that holds the executable, canonical form; empty when the system cannot
// name the executable.
std::string ProgramDirectory();

// Returns the install folder for an executable at `modulePath`: its folder, left for the
// parent as long as that folder is named "." or "bin" (case-sensitive), in native form but
// with '/' after the first two characters, ending with a separator.
//   Windows: "C:/suite/bin/prog.exe" => "C:/suite/"   "C:/suite/Bin/p" => "C:/suite/Bin/"
//            "C:/bin/prog.exe" => "C:/"   "\\srv\share\bin\p.exe" => "\\srv/share/"
//   POSIX:   "/opt/suite/bin/./bin/tool" => "/opt/suite/"   "/bin/tool" => "/"   "" => "/"
std::string InstallHomeOf(const std::string& modulePath, EPathStyle style = kHostPathStyle);

// Returns InstallHomeOf the running program, found on the first call and kept.
std::string InstallHome();

// Returns InstallHome in canonical form.
std::string InstallHomePath();

// Returns InstallHome followed by "tcl/".
std::string TclDirectory();

// Returns InstallHome followed by "doc/".
std::string DocDirectory();

// Returns whether the folder named by "TWK_HOME" has the extension "ixz" or "ixn" (exactly;
// a trailing separator makes the file name "." and the answer false).
bool HomeExtensionMatches();

// Returns the user's home folder from "HOME" (trimmed), native form. Kept once found; while
// "HOME" is unset or empty the answer is empty and the next call looks again.
std::string HomeDirectory();

// Returns the user's profile folder, native form, kept once found: the folder "USERPROFILE"
// names (trimmed), created as one folder when it is missing; when that is unset or empty, the
// home folder that the password database records for the user, taken as it is and never
// created. Empty when neither exists. Throws boost::filesystem::filesystem_error when the
// "USERPROFILE" folder cannot be created; its path is kept all the same.
std::string UserProfileDirectory();

// Returns the first usable folder for temporary files, generic form, without a final
// separator: the first of the folders named by "TMPDIR", "TMP", "TEMP" and "HOMEPATH", then
// "/tmp" and "/var/tmp", that is an absolute path to an existing folder the caller may read,
// write and enter. The variables are used as they are given, not trimmed: a blank at an end
// is part of the folder's name. Empty when none is usable.
std::string TempDirectory();

// Creates a new, empty file with a unique name in TempDirectory, readable and writable only by
// its owner, and returns its path, generic form. The file stays; removing it is the caller's
// business (CTempFile, util/files/file_system.h). Empty when no file could be created.
std::string TempFileName();

// Returns the folders of "WDIR" (trimmed) split at ';', each in canonical form, empty pieces
// kept; none when "WDIR" is unset.
//   "a;;b;" => {"a", "", "b", ""}
std::vector<std::string> WorkDirectories();

}  // namespace util
