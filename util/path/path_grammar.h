// The path grammar: how a path text divides into root name, root directory and names, how
// a text is appended to a path, and the native form. Pure text, written once over a style
// (util/path/path_style.h), so that both grammars run on any machine.
//
// A path is kept in its generic form, made by MakePath or AppendPath: '/' separates. The
// functions below that take a `path` expect that form.
//
//   Windows style                         POSIX style
//   root name "C:" or "//server"          no root name
//   "C:/x", "//srv/share" are complete    "/x" is complete
//   "/x", "C:x" are not complete          "x" is not complete
//   '\' is a separator on input           '\' is an ordinary character in names
#pragma once

#include <string>
#include <vector>

#include "util/path/path_style.h"

namespace util {

// Returns `path` with `text` appended. Windows style: a leading "//:" of the text is dropped
// and each '\' becomes '/'. A '/' is put between them unless the path is empty, the text
// starts with a separator, or the path ends with '/' (or, Windows style, ':'). An empty text
// appends nothing.
//   ("a", "b") => "a/b"   ("a/", "b") => "a/b"   ("a", "/b") => "a/b"   ("", "b") => "b"
//   Windows: ("C:", "x") => "C:x"   ("a", "b\c") => "a/b/c"   ("", "//:x") => "x"
//   POSIX:   ("a", "b\c") => "a/b\c"
std::string AppendPath(const std::string& path, const std::string& text,
                       EPathStyle style = kHostPathStyle);

// Returns the path made from `text`: `text` appended to the empty path.
//   Windows: "C:\a\b" => "C:/a/b"          POSIX: "C:\a\b" => "C:\a\b"
std::string MakePath(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns the root name: Windows style, a leading "//name" (up to the next '/') or the text up
// to and including a ':' that comes before any '/'; empty otherwise and in the POSIX style.
//   Windows: "C:/a" => "C:"   "C:a" => "C:"   "//srv/a" => "//srv"   "/a" => ""   "a/b:" => ""
std::string RootName(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns whether a '/' follows the root name directly (or starts a path without one).
//   "/a" => true   "C:/a" => true (Windows)   "C:a" => false   "a" => false
bool HasRootDirectory(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the root name followed by the root directory.
//   Windows: "C:/a" => "C:/"   "C:a" => "C:"   "//srv/a" => "//srv/"   POSIX: "/a" => "/"
std::string RootPath(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the path after its root path; RootPath + RelativePart is the whole path.
//   "C:/a/b" => "a/b" (Windows)   "/a/b" => "a/b"   "a/b" => "a/b"   "//a" => "/a" (POSIX)
std::string RelativePart(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns whether `path` is complete: Windows style, a root name and a root directory; POSIX
// style, a root directory.
//   Windows: "C:/x" => true   "//srv/x" => true   "/x" => false   "C:x" => false
//   POSIX:   "/x" => true     "x" => false
bool IsCompletePath(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the elements in order: the root name, the root directory as "/", each non-empty
// name between separators, and "." when the path ends with a separator after a name.
//   "C:/a/b/" => {"C:", "/", "a", "b", "."} (Windows)   "a//b" => {"a", "b"}   "/" => {"/"}
std::vector<std::string> PathElements(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the last element; empty for the empty path.
//   "a/b" => "b"   "a/b/" => "."   "/" => "/"   Windows: "C:/" => "/"   "C:" => "C:"
std::string FileNameOf(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the path without its last element and the separators before it; a root directory is
// kept. The parent is always a prefix of the path.
//   "a/b" => "a"   "a/b/" => "a/b"   "/a" => "/"   "/" => ""   "a" => ""   "a//b" => "a"
//   Windows: "C:/a" => "C:/"   "C:/" => "C:"   "//srv/a" => "//srv/"
std::string ParentOf(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the form the operating system takes. Windows style: every '/' becomes '\', and the
// '/'s directly after the root directory are not written again. POSIX style: the path itself.
//   Windows: "//srv/share/a" => "\\srv\share\a"   "C://a" => "C:\a"   POSIX: "/a/b" => "/a/b"
std::string NativeForm(const std::string& path, EPathStyle style = kHostPathStyle);

}  // namespace util
