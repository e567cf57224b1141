// The path grammar's division of a generic path into parts, as views into the path text, for
// the operations that walk many elements without copying each one: the lexical operations of
// this folder and the relative paths built on them. Defined in path_grammar.cc.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/path/path_style.h"

namespace util {

// The root of a generic path: the length of its root name and whether a root directory
// follows it.
struct CPathRoot {
  std::size_t nameLength = 0;
  bool hasDirectory = false;

  // The length of the root path: the root name and the root directory.
  std::size_t Length() const { return nameLength + (hasDirectory ? 1 : 0); }
};

// Returns the root of `path`.
CPathRoot RootOf(std::string_view path, EPathStyle style);

// Returns the elements of `path` (see PathElements) as views into it; the final "." of a path
// that ends with a separator is a view of a static ".".
std::vector<std::string_view> ElementViews(std::string_view path, EPathStyle style);

// Appends `name` (one or more names joined by '/') to `path` in place, with a '/' between
// them unless `path` is empty or ends with '/', or `afterRootName` says that `path` is exactly
// a root name ("C:" + "x" => "C:x"). Unlike the append rule, a name that merely ends with ':'
// is still followed by a separator, and the text is taken as it stands.
void AppendNameTo(std::string& path, std::string_view name, bool afterRootName = false);

// Appends `text` to `path` in place by the append rule (AppendPath, path_grammar.h).
void AppendPathTo(std::string& path, std::string_view text, EPathStyle style);

}  // namespace util
