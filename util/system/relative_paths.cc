#include "util/system/relative_paths.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "util/files/file_system.h"
#include "util/path/file_names.h"
#include "util/path/path_grammar.h"
#include "util/path/path_parts.h"
#include "util/path/path_text.h"
#include "util/text/string_edit.h"

namespace util {
namespace {

// The folder that relative names are relative to: the reference file's folder, or the
// current folder when the reference names none.
std::string BaseFolder(const std::string& reference, EPathStyle style) {
  std::string base = ParentPath(CanonicalPath(reference, style), style);
  if (base.empty()) base = boost::filesystem::current_path().generic_string();
  return base;
}

// Whether a relative native path climbs out of its folder: its first element is "..". (A
// name that merely begins with "..", such as "..old", stays inside.)
bool ClimbsOut(const std::string& relative, EPathStyle style) {
  return StartsWithParent(relative) &&
         (relative.size() == 2 || IsPathSeparator(relative[2], style));
}

// Whether resolving dots would leave `path` as it is: no "." or ".." element, no separators
// in a row and no final separator after the root.
bool HasOnlyPlainNames(const std::string& path, const CPathRoot& root) {
  const std::size_t start = root.Length();
  if (start >= path.size()) return true;
  return path[start] != '.' && path[start] != '/' && path.find("/.", start) == std::string::npos &&
         path.find("//", start) == std::string::npos && path.back() != '/';
}

// The path with its "." and ".." elements resolved by text alone; a ".." at the root stays
// there, a final separator goes.
std::string ResolvedDots(const std::string& path, EPathStyle style) {
  const CPathRoot root = RootOf(path, style);
  if (HasOnlyPlainNames(path, root)) return path;
  const std::vector<std::string_view> elements = ElementViews(path, style);
  const std::size_t rootElements = (root.nameLength > 0 ? 1 : 0) + (root.hasDirectory ? 1 : 0);
  std::vector<std::string_view> names;
  for (std::size_t i = rootElements; i < elements.size(); ++i) {
    const std::string_view element = elements[i];
    if (element == ".") continue;
    if (element == "..") {
      if (!names.empty()) names.pop_back();
    } else {
      names.push_back(element);
    }
  }
  std::string resolved = path.substr(0, root.Length());
  bool afterRootName = root.nameLength > 0 && !root.hasDirectory;
  for (const std::string_view name : names) {
    AppendNameTo(resolved, name, afterRootName);
    afterRootName = false;
  }
  return resolved;
}

// The part of a complete path that no relative path climbs over: its root path and, after a
// network root name in the Windows style, the share name ("//srv/share" of "//srv/share/a").
// Root paths compare ignoring case; a share name is compared exactly, as folder names are.
struct CAnchor {
  std::string key;        // the root path in upper case, then the share name as it stands
  std::size_t restStart;  // where the folders below it begin
};

// Returns the anchor of `path`; none when the path is not complete, or is a network path
// without a share, which names no folder to be relative to.
std::optional<CAnchor> AnchorOf(const std::string& path, EPathStyle style) {
  if (!IsCompletePath(path, style)) return std::nullopt;
  const CPathRoot root = RootOf(path, style);
  CAnchor anchor{ToUpperCase(path.substr(0, root.Length())), root.Length()};
  const bool network = style == EPathStyle::eWindows && root.nameLength > 0 && path[0] == '/';
  if (network) {
    const std::size_t share = path.find_first_not_of('/', root.Length());
    if (share == std::string::npos) return std::nullopt;
    anchor.restStart = std::min(path.find('/', share), path.size());
    anchor.key += path.substr(share, anchor.restStart - share);
  }
  return anchor;
}

// The text of a relative part with the native separators of the style, and back.
std::string NativeSeparators(std::string text, EPathStyle style) {
  if (style == EPathStyle::eWindows) std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

std::string GenericSeparators(std::string text, EPathStyle style) {
  if (style == EPathStyle::eWindows) std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// Takes the first element off `rest`: the text before its first separator, which `rest` loses
// together with that separator. Separators in a row count as one, so an element is empty only
// when `rest` holds no more names.
std::string TakeFirstElement(std::string& rest, EPathStyle style) {
  std::size_t begin = 0;
  while (begin < rest.size() && IsPathSeparator(rest[begin], style)) ++begin;
  std::size_t end = begin;
  while (end < rest.size() && !IsPathSeparator(rest[end], style)) ++end;
  std::string element = rest.substr(begin, end - begin);
  rest.erase(0, end < rest.size() ? end + 1 : end);
  return element;
}

// "../" once more than `rest` has names: the way out of the current element and the rest.
std::string ClimbText(const std::string& rest, EPathStyle style) {
  std::string climb = "../";
  bool inName = false;
  for (const char character : rest) {
    const bool separator = IsPathSeparator(character, style);
    if (!separator && !inName) climb += "../";
    inName = !separator;
  }
  return climb;
}

}  // namespace

std::string RelativePath(const std::string& path, const std::string& reference, bool onlyInside,
                         EPathStyle style) {
  if (path.empty()) return path;
  const std::string base = BaseFolder(reference, style);
  std::string relative;
  if (!ComputeRelativePath(base, CanonicalPath(path, style), &relative, onlyInside, style)) {
    return path;
  }
  const std::string native = NativePath(relative, style);
  return ClimbsOut(native, style) ? native : "./" + native;
}

std::string AbsolutePath(const std::string& path, const std::string& reference, EPathStyle style) {
  const std::string base = BaseFolder(reference, style);
  if (path.size() >= 2 && path[0] == '.' && IsPathSeparator(path[1], style)) {
    return NativePath(CompleteIn(CanonicalPath(path.substr(2), style), base, style), style);
  }
  if (StartsWithParent(path)) {
    return NativePath(FullPath(CompleteIn(CanonicalPath(path, style), base, style), style), style);
  }
  const std::string canonical = CanonicalPath(path, style);
  if (HasRootDirectory(canonical, style)) return path;
  return canonical.empty() ? canonical : NativePath(AppendPath(base, canonical, style), style);
}

std::string CompleteIn(const std::string& name, const std::string& base, EPathStyle style) {
  if (IsCompletePath(MakePath(name, style), style)) return name;
  const std::string folder = IsDirectory(base) ? MakePath(base, style) : ParentPath(base, style);
  return AppendPath(folder, name, style);
}

std::string FullPath(const std::string& path, EPathStyle style) {
  if (path.empty()) return path;
  std::string full = MakePath(path, style);
  if (!IsCompletePath(full, style)) {
    full = AppendPath(boost::filesystem::current_path().generic_string(), full, style);
  }
  return ResolvedDots(full, style);
}

bool ComputeRelativePath(const std::string& from, const std::string& to, std::string* result,
                         bool onlyInside, EPathStyle style) {
  return CRelativePathFinder(from, to, onlyInside, result, style).Run();
}

CRelativePathFinder::CRelativePathFinder(const std::string& from, const std::string& to,
                                         bool onlyInside, std::string* result, EPathStyle style)
    : from_(MakePath(from, style)),
      to_(MakePath(to, style)),
      onlyInside_(onlyInside),
      result_(result),
      style_(style) {}

bool CRelativePathFinder::Run() {
  // The walk climbs one level for each element of `from`, and the inside test reads the
  // result, so the "." and ".." of both paths are resolved first: only of complete paths,
  // since dropping a leading "." could make a root of a name (".//C:/a" would become "C:/a").
  const auto resolved = [this](const std::string& path) {
    return IsCompletePath(path, style_) ? ResolvedDots(path, style_) : path;
  };
  const std::string from = resolved(from_);
  const std::string to = resolved(to_);
  const std::optional<CAnchor> fromAnchor = AnchorOf(from, style_);
  const std::optional<CAnchor> toAnchor = AnchorOf(to, style_);
  const bool comparable = fromAnchor && toAnchor && fromAnchor->key == toAnchor->key;
  if (!comparable) {
    *result_ = to_;
    return false;
  }
  fromRest_ = NativeSeparators(from.substr(fromAnchor->restStart), style_);
  toRest_ = NativeSeparators(to.substr(toAnchor->restStart), style_);
  result_->clear();
  while (!Step()) {
  }
  if (onlyInside_ && ClimbsOut(NativePath(*result_, style_), style_)) {
    *result_ = to_;
    return false;
  }
  return true;
}

bool CRelativePathFinder::Step() {
  fromHead_ = TakeFirstElement(fromRest_, style_);
  toHead_ = TakeFirstElement(toRest_, style_);
  if (!fromHead_.empty()) {
    if (toHead_.empty()) {
      *result_ = ClimbText(fromRest_, style_);
      return true;
    }
    if (fromHead_ == toHead_) return false;
    *result_ = ClimbText(fromRest_, style_);
  }
  // The rest of `to` below the shared folders, joined name by name: a name that ends with ':'
  // is not a drive here, and names in double quotes keep them.
  AppendNameTo(*result_, toHead_);
  const std::size_t restStart =
      toRest_.find_first_not_of(style_ == EPathStyle::eWindows ? "/\\" : "/");
  if (restStart != std::string::npos) {
    AppendNameTo(*result_, GenericSeparators(toRest_.substr(restStart), style_));
  }
  return true;
}

}  // namespace util
