// Paths kept relative to the folder of a reference file, and back.
//
// RelativePath turns a path into a name relative to the reference file's folder, marked with
// "./" unless it climbs with ".."; AbsolutePath turns such a name back into an absolute native
// path. Texts are paths in the given style (util/path/path_style.h), the host's by default.
//
// clang-format off
//   reference "C:/proj/design.xml" (Windows style):
//   RelativePath("C:/proj/src/top.v") => "./src\top.v"
//   RelativePath("C:/lib/x.v")        => "..\lib\x.v"
//   RelativePath("C:/proj")           => "./"
//   AbsolutePath("./src/top.v")       => "C:\proj\src\top.v"
//   AbsolutePath("../lib/x.v")        => "C:\lib\x.v"
//   AbsolutePath("C:/other/y")        => "C:/other/y"
// clang-format on
#pragma once

#include <string>

#include "util/path/path_style.h"

namespace util {

// Returns `path` relative to the folder of `reference` (the process's current folder when the
// reference names no folder), in native form: "./" followed by the name, or the name itself
// when it climbs with "..". With `onlyInside`, a path outside that folder is not expressed.
// Returns `path` unchanged when it cannot be expressed: it is empty, not complete, on another
// drive, network root or network share, or (with `onlyInside`) outside the folder once its
// "." and ".." are resolved.
//   ("C:/proj/src/top.v", "C:/proj/design.xml") => "./src\top.v" (Windows)
//   ("/proj/a/b", "/proj/x/f.txt") => "../a/b"    ("/proj", "/proj/a/b/f.txt") => "../../"
//   ("/lib/x", "/proj/f.txt", onlyInside) => "/lib/x"    ("src/top.v", ...) => "src/top.v"
// The path library's error escapes when the current folder is needed and cannot be read.
std::string RelativePath(const std::string& path, const std::string& reference, bool onlyInside,
                         EPathStyle style = kHostPathStyle);

// Returns the absolute native path that `path` names relative to the folder of `reference`
// (the current folder when the reference names no folder): a "./" name is completed in that
// folder, a ".." name is completed and then resolved, a path with a root directory comes back
// unchanged, and any other name is appended to the folder. The empty path stays empty.
//   ("./src/top.v", "C:/proj/design.xml") => "C:\proj\src\top.v" (Windows, C:/proj a folder)
//   ("../lib/x.v", "/proj/design.xml") => "/lib/x.v"    ("/other/y.v", ...) => "/other/y.v"
// The path library's error escapes when the current folder cannot be read.
std::string AbsolutePath(const std::string& path, const std::string& reference,
                         EPathStyle style = kHostPathStyle);

// Returns `name` completed against `base`, which may be a folder or a file: a complete name
// itself; else the name appended to `base` when that is an existing folder, or to its parent.
//   ("x.v", "/proj") => "/proj/x.v" (an existing folder)   ("x.v", "/proj/f.txt") => "/proj/x.v"
//   ("/a/x.v", "/proj") => "/a/x.v"
std::string CompleteIn(const std::string& name, const std::string& base,
                       EPathStyle style = kHostPathStyle);

// Returns the full path of `path`: completed against the current folder when it is not
// complete, then with its "." and ".." elements resolved (a ".." at the root stays at the
// root, and a final separator goes). The empty path stays empty.
//   "/a/./b/../c/" => "/a/c"   "/.." => "/"   "C:/a/../../b" => "C:/b" (Windows)
// The path library's error escapes when the current folder cannot be read.
std::string FullPath(const std::string& path, EPathStyle style = kHostPathStyle);

// Computes `to` relative to the folder `from` into `result`, by CRelativePathFinder, after
// resolving the "." and ".." of both by text. Returns true with the relative path (generic
// form) in `result`; false with `to` in `result` when the paths are not both complete, their
// root paths differ (ignoring case), in the Windows style their network shares differ or one
// has none, or with `onlyInside` the result leaves `from`. Share and folder names are compared
// exactly, case included; a relative path never climbs over a drive or a share.
//   ("C:/proj", "C:/proj/src/top.v") => "src/top.v" (Windows)   ("/a/b", "/a") => "../"
//   ("/a/b/c", "/a/x") => "../../x"   ("/a", "/a") => ""        ("c:/a", "C:/b") => "../b"
//   ("/a", "/a/x/../../b") => "../b"  ("//srv/s/a", "//srv/t/b") => false (Windows)
bool ComputeRelativePath(const std::string& from, const std::string& to, std::string* result,
                         bool onlyInside, EPathStyle style = kHostPathStyle);

// Walks two complete paths from their roots, stripping the leading folders they share, and
// expresses the second relative to the first. Made on the stack for one computation; holds
// nothing but its texts and the caller's result pointer, which must stay valid until Run ends.
class CRelativePathFinder {
 public:
  // Prepares to express `to` relative to the folder `from` into `*result`.
  CRelativePathFinder(const std::string& from, const std::string& to, bool onlyInside,
                      std::string* result, EPathStyle style = kHostPathStyle);

  // Computes the relative path; the answer of ComputeRelativePath.
  bool Run();

 private:
  // One element taken from each rest; returns whether the result is complete.
  bool Step();

  std::string from_;
  std::string to_;
  bool onlyInside_;
  std::string* result_;
  std::string fromRest_;
  std::string toRest_;
  std::string fromHead_;
  std::string toHead_;
  EPathStyle style_;
};

}  // namespace util
