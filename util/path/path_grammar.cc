/*
 * Splits paths into a root and elements, and joins, cuts and converts them on that basis. Text
 * enters through MakePath or AppendPathTo, which turn '\' into '/' in the Windows style. The
 * reading functions look for '/' alone, so a Windows path has to pass through that conversion
 * first. They take the root's extent from RootOf, which keeps them agreed on where names begin,
 * and NativeForm turns the separators back for output.
 */
#include "util/path/path_grammar.h"

#include <algorithm>

#include "util/path/path_parts.h"

namespace util {

// In the Windows style "//srv/share" has a name length of 5 and a root directory, "c:/x" has 2 and
// a directory, and "c:x" has 2 and none.
CPathRoot RootOf(std::string_view path, EPathStyle style) {
  CPathRoot root;
  if (style == EPathStyle::eWindows) {
    // A third slash rules out a network name, so "///x" has only a root directory, while "//"
    // alone is a name of length 2.
    const bool network = path.size() >= 2 && path[0] == '/' && path[1] == '/' &&
                         (path.size() == 2 || path[2] != '/');
    if (network) {
      root.nameLength = std::min(path.find('/', 2), path.size());
    } else if (!path.empty() && path[0] != '/') {
      const auto colon = path.find(':');
      // The colon must come before the first '/', so "a/b:c" has no root name. With no '/' at all,
      // find gives npos, which is larger than any position.
      if (colon != std::string_view::npos && colon < path.find('/')) root.nameLength = colon + 1;
    }
  }
  root.hasDirectory = root.nameLength < path.size() && path[root.nameLength] == '/';
  return root;
}

std::vector<std::string_view> ElementViews(std::string_view path, EPathStyle style) {
  // The other views point into the characters of `path`, so the caller must keep those alive while
  // using the result.
  static constexpr std::string_view kTrailingDot = ".";
  std::vector<std::string_view> elements;
  const CPathRoot root = RootOf(path, style);
  if (root.nameLength > 0) elements.push_back(path.substr(0, root.nameLength));
  if (root.hasDirectory) elements.push_back(path.substr(root.nameLength, 1));
  bool anyName = false;
  std::size_t begin = root.Length();
  while (begin < path.size()) {
    if (path[begin] == '/') {
      ++begin;
      continue;
    }
    const std::size_t end = std::min(path.find('/', begin), path.size());
    elements.push_back(path.substr(begin, end - begin));
    anyName = true;
    begin = end;
  }
  // The final "." needs a name before it: "c:/a//b/" gives "c:", "/", "a", "b", ".", but "c:/"
  // gives just "c:" and "/".
  if (anyName && path.back() == '/') elements.push_back(kTrailingDot);
  return elements;
}

void AppendNameTo(std::string& path, std::string_view name, bool afterRootName) {
  if (name.empty()) return;
  // After a root name no separator may be added, or "c:" and "x" would become "c:/x", which has a
  // root directory.
  if (!path.empty() && path.back() != '/' && !afterRootName) path += '/';
  path += name;
}

void AppendPathTo(std::string& path, std::string_view text, EPathStyle style) {
  const bool windows = style == EPathStyle::eWindows;
  // Dropping the prefix before the empty test means that "//:" alone appends nothing, not even a
  // separator.
  if (windows && text.substr(0, 3) == "//:") text.remove_prefix(3);
  if (text.empty()) return;
  const bool textSeparates = text[0] == '/' || (windows && text[0] == '\\');
  // A path ending in ':' takes the text directly, so "c:" and "x" give "c:x".
  const bool pathSeparates =
      !path.empty() && (path.back() == '/' || (windows && path.back() == ':'));
  if (!path.empty() && !textSeparates && !pathSeparates) path += '/';
  // Taken after the separator is added, so only the new text is converted and the existing path
  // stays untouched.
  const std::size_t start = path.size();
  path += text;
  if (windows) std::replace(path.begin() + start, path.end(), '\\', '/');
}

std::string AppendPath(const std::string& path, const std::string& text, EPathStyle style) {
  std::string result = path;
  AppendPathTo(result, text, style);
  return result;
}

std::string MakePath(const std::string& text, EPathStyle style) {
  return AppendPath(std::string(), text, style);
}

std::string RootName(const std::string& path, EPathStyle style) {
  return path.substr(0, RootOf(path, style).nameLength);
}

bool HasRootDirectory(const std::string& path, EPathStyle style) {
  return RootOf(path, style).hasDirectory;
}

std::string RootPath(const std::string& path, EPathStyle style) {
  return path.substr(0, RootOf(path, style).Length());
}

std::string RelativePart(const std::string& path, EPathStyle style) {
  return path.substr(RootOf(path, style).Length());
}

bool IsCompletePath(const std::string& path, EPathStyle style) {
  const CPathRoot root = RootOf(path, style);
  // Stricter than IsAbsolutePath in the Windows style: "c:x" lacks the directory and "/x" the
  // name, so neither is complete.
  return root.hasDirectory && (style == EPathStyle::ePosix || root.nameLength > 0);
}

std::vector<std::string> PathElements(const std::string& path, EPathStyle style) {
  std::vector<std::string> elements;
  for (const std::string_view element : ElementViews(path, style)) {
    elements.emplace_back(element);
  }
  return elements;
}

std::string FileNameOf(const std::string& path, EPathStyle style) {
  const auto elements = ElementViews(path, style);
  // The last element need not be a name: "dir/" gives "." and "c:/" gives "/".
  return elements.empty() ? std::string() : std::string(elements.back());
}

std::string ParentOf(const std::string& path, EPathStyle style) {
  const CPathRoot root = RootOf(path, style);
  const std::size_t rootLength = root.Length();
  const std::size_t lastNameChar = path.find_last_not_of('/');
  if (lastNameChar == std::string::npos || lastNameChar < rootLength) {
    // No name follows the root: the last element is the root directory, whose parent is the
    // root name, or the root name, whose parent is empty.
    return root.hasDirectory ? path.substr(0, root.nameLength) : std::string();
  }
  // A trailing separator stands for the final "." element; otherwise the last name goes. Then
  // the separators before it go, the root path staying.
  std::size_t end = path.size();
  // For "c:/a/b" end becomes 5 and the loop below trims it to 4, giving "c:/a". For "c:a" npos + 1
  // wraps to 0, and the maximum restores the root length 2, giving "c:".
  if (path.back() != '/') end = std::max(path.find_last_of('/') + 1, rootLength);
  while (end > rootLength && path[end - 1] == '/') --end;
  return path.substr(0, end);
}

std::string NativeForm(const std::string& path, EPathStyle style) {
  if (style == EPathStyle::ePosix) return path;
  const CPathRoot root = RootOf(path, style);
  std::string native;
  native.reserve(path.size());
  std::size_t position = 0;
  for (; position < root.Length(); ++position)
    native += path[position] == '/' ? '\\' : path[position];
  if (root.hasDirectory) {
    while (position < path.size() && path[position] == '/') ++position;
  }
  for (; position < path.size(); ++position)
    native += path[position] == '/' ? '\\' : path[position];
  return native;
}

}  // namespace util
