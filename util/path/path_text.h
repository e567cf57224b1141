// The library's path text operations: the generic, native and canonical forms, parent, file
// name, extension and stem, default extension, dot collapsing, comparison and sanitising.
//
// Each operation takes texts and returns a new text; a `path` argument is first made into a
// path (MakePath, path_grammar.h), so '\' separates there in the Windows style. The forms:
//   generic    '/' separators: what MakePath keeps
//   native     what the operating system takes: '\' separators in the Windows style
//   canonical  enclosing double quotes removed, generic form, long names
// This host keeps no abbreviated names, so long names are the names themselves. Nothing here
// throws or touches the file system.
#pragma once

#include <string>
#include <vector>

#include "util/path/path_style.h"

namespace util {

// Returns the canonical form of `text`.
//   "\"C:\Program Files\x\"" => "C:/Program Files/x" (Windows)   "\"/a b/c\"" => "/a b/c"
std::string CanonicalPath(const std::string& text, EPathStyle style = kHostPathStyle);

// The same for a zero-terminated text; a null pointer counts as the empty text.
std::string CanonicalPath(const char* text, EPathStyle style = kHostPathStyle);

// Returns `path` with abbreviated names expanded, in generic form; unchanged when the system
// cannot expand it.
//   "C:\a" => "C:/a" (Windows)   "/a/b" => "/a/b"
std::string LongPathName(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the native form of LongPathName of `path`.
//   Windows: "//server/share/a" => "\\server\share\a"   "C:/a/b" => "C:\a\b"
//   POSIX:   "/a/b" => "/a/b"
std::string NativePath(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns NativePath of CanonicalPath of `text`. In the Windows style the text's '/' are first
// turned into '\'; in the POSIX style, where '\' belongs to names, the text is taken as it is.
//   Windows: "\"c:/a/b\"" => "c:\a\b"   POSIX: "\"/a/b\"" => "/a/b"
std::string NativeCanonicalPath(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns the parent of `path` (ParentOf, path_grammar.h); the empty text when the parent is
// exactly "_".
//   "a/b" => "a"   "a/b/" => "a/b"   "/a" => "/"   "a" => ""   "_/x" => ""
//   Windows: "C:/a" => "C:/"   "C:/" => "C:"   "C:\a\b" => "C:/a"
std::string ParentPath(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the file name of `path`: its last element (FileNameOf, path_grammar.h).
//   "a/b" => "b"   "a/b/" => "."   "/" => "/"   Windows: "C:/" => "/"   "C:" => "C:"
std::string FileName(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the text after the last '.' of the file name; empty when it has none.
//   "a.tar.gz" => "gz"   ".profile" => "profile"   "d.x/f" => ""   "a/b/" => ""
std::string FileExtension(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns the file name without its last '.' and what follows; the whole name without a '.'.
//   "a.tar.gz" => "a.tar"   ".profile" => ""   "d.x/f" => "f"   "a/b/" => ""
std::string FileStem(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns FileName of CanonicalPath of `text`.
//   "\"d/a.b\"" => "a.b"
std::string CanonicalFileName(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns CanonicalFileName of `text` cut before its last '.'.
//   "\"d/a.b.c\"" => "a.b"   "d/a" => "a"
std::string CanonicalFileStem(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns NativePath of ParentPath of CanonicalPath of `text`.
//   "C:/a/b.exe" => "C:\a" (Windows)   "/a/b" => "/a"   "b" => ""
std::string NativeParentPath(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns `path` unchanged when its native form has a '.' followed by something anywhere (a
// folder name counts); otherwise the canonical form of the native form with its extension
// replaced by `extension` (ReplaceExtension, util/path/file_names.h).
//   ("C:/d/file", "txt") => "C:/d/file.txt" (Windows)   ("file.", ".txt") => "file.txt"
//   ("C:/d.old/file", "txt") => "C:/d.old/file"          ("a.c", "txt") => "a.c"
std::string WithDefaultExtension(const std::string& path, const std::string& extension,
                                 EPathStyle style = kHostPathStyle);

// Returns `path` with its "." elements dropped and each ".." cancelling the nearest element
// before it that is kept. A ".." with nothing left to cancel is dropped, and root elements
// can be cancelled too.
//   "a/./b/../c" => "a/c"   "../a" => "a"   "/x/../.." => ""   "a/b/" => "a/b"   "_/a" => "_/a"
//   Windows: "C:/a/../b" => "C:/b"   "C:\a\.\b" => "C:/a/b"   "C:/../a" => "C:a"
//            "//srv/share/../../x" => "//srv/x" (a network root name never joins the next name)
std::string CollapseDots(const std::string& path, EPathStyle style = kHostPathStyle);

// Returns whether two texts name the same path character by character (PathCharsEqual,
// util/path/file_names.h): in the Windows style ignoring letter case and treating '/' and '\'
// as equal, in the POSIX style only when they are equal.
//   Windows: ("C:\A\b", "c:/a/B") => true   ("a/b", "a/b/") => false
//   POSIX:   ("/a/B", "/a/b") => false    ("/a\b", "/a/b") => false
bool SamePath(const std::string& a, const std::string& b, EPathStyle style = kHostPathStyle);

// Returns !SamePath(a, b, style).
bool DifferentPath(const std::string& a, const std::string& b, EPathStyle style = kHostPathStyle);

// Returns the canonical form of `text` with every character that is not allowed in a file
// name (IsValidFileNameChar) replaced by '_' in each element, root elements included.
//   "dir/na:me" => "dir/na_me"   "/a" => "_/a" (POSIX)   "C:/a" => "C_/_/a" (Windows)
std::string SanitizedPath(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns NativePath of each path, in order.
std::vector<std::string> NativePathList(const std::vector<std::string>& paths,
                                        EPathStyle style = kHostPathStyle);

}  // namespace util
