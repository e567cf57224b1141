#include "util/path/path_text.h"

#include <algorithm>
#include <string_view>

#include "util/path/file_names.h"
#include "util/path/path_grammar.h"
#include "util/path/path_parts.h"

namespace util {
namespace {

// The long form of a generic path. This host has no abbreviated names, so the system has
// nothing to expand and the path stays as it is.
const std::string& LongNameOf(const std::string& path) { return path; }

std::string::size_type LastDot(const std::string& name) { return name.rfind('.'); }

}  // namespace

std::string CanonicalPath(const std::string& text, EPathStyle style) {
  const bool quoted = !text.empty() && text.front() == '"';
  return LongNameOf(MakePath(quoted ? Unquote(text) : text, style));
}

std::string CanonicalPath(const char* text, EPathStyle style) {
  return CanonicalPath(std::string(text == nullptr ? "" : text), style);
}

std::string LongPathName(const std::string& path, EPathStyle style) {
  return LongNameOf(MakePath(path, style));
}

std::string NativePath(const std::string& path, EPathStyle style) {
  std::string longName = LongPathName(path, style);
  // The POSIX native form is the generic form itself.
  return style == EPathStyle::ePosix ? longName : NativeForm(longName, style);
}

std::string NativeCanonicalPath(const std::string& text, EPathStyle style) {
  const std::string separated = style == EPathStyle::eWindows ? ToBackslashes(text) : text;
  return NativePath(CanonicalPath(separated, style), style);
}

std::string ParentPath(const std::string& path, EPathStyle style) {
  // In the POSIX style a text is its own path: MakePath would only copy it.
  std::string parent =
      style == EPathStyle::ePosix ? ParentOf(path, style) : ParentOf(MakePath(path, style), style);
  return parent == "_" ? std::string() : parent;
}

std::string FileName(const std::string& path, EPathStyle style) {
  return FileNameOf(MakePath(path, style), style);
}

std::string FileExtension(const std::string& path, EPathStyle style) {
  const std::string name = FileName(path, style);
  const auto dot = LastDot(name);
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string FileStem(const std::string& path, EPathStyle style) {
  const std::string name = FileName(path, style);
  return name.substr(0, LastDot(name));
}

std::string CanonicalFileName(const std::string& text, EPathStyle style) {
  return FileName(CanonicalPath(text, style), style);
}

std::string CanonicalFileStem(const std::string& text, EPathStyle style) {
  return RemoveExtension(CanonicalFileName(text, style));
}

std::string NativeParentPath(const std::string& text, EPathStyle style) {
  return NativePath(ParentPath(CanonicalPath(text, style), style), style);
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension,
                                 EPathStyle style) {
  const std::string native = NativePath(path, style);
  if (!ExtensionOf(native).empty()) return path;
  return CanonicalPath(ReplaceExtension(native, extension), style);
}

std::string CollapseDots(const std::string& path, EPathStyle style) {
  // Walk the elements from the last to the first, as taking file names and parents in turn
  // does, and keep those that no ".." cancels.
  const std::string work = MakePath(path, style);
  const std::vector<std::string_view> elements = ElementViews(work, style);
  const CPathRoot root = RootOf(work, style);
  std::vector<std::size_t> kept;
  std::size_t pending = 0;
  for (std::size_t i = elements.size(); i-- > 0;) {
    if (elements[i] == "..") {
      ++pending;
    } else if (elements[i] == ".") {
      // A "." names the folder it is in: nothing to keep.
    } else if (pending == 0) {
      kept.push_back(i);
    } else {
      --pending;
    }
  }
  // Join the kept elements as they stand (making a root name such as "//:x" into a path again
  // would read it differently), with a separator after each name, even one ending in ':'. Only
  // a drive takes the next name without one ("C:x"); a network root name such as "//srv" keeps
  // a separator, or it would name another server.
  std::string result;
  result.reserve(work.size());
  bool afterDrive = false;
  for (auto index = kept.rbegin(); index != kept.rend(); ++index) {
    const bool isRootName = *index == 0 && root.nameLength > 0;
    const bool isRootDirectory = *index == (root.nameLength > 0 ? 1u : 0u) && root.hasDirectory;
    if (isRootName || isRootDirectory) {
      result += elements[*index];
    } else {
      AppendNameTo(result, elements[*index], afterDrive);
    }
    afterDrive = isRootName && elements[*index].front() != '/';
  }
  return result;
}

bool SamePath(const std::string& a, const std::string& b, EPathStyle style) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [style](char x, char y) {
           return PathCharsEqual(x, y, style);
         });
}

bool DifferentPath(const std::string& a, const std::string& b, EPathStyle style) {
  return !SamePath(a, b, style);
}

std::string SanitizedPath(const std::string& text, EPathStyle style) {
  std::string result;
  for (std::string element : PathElements(CanonicalPath(text, style), style)) {
    std::replace_if(
        element.begin(), element.end(),
        [](char character) { return !IsValidFileNameChar(character); }, '_');
    AppendPathTo(result, element, style);
  }
  return result;
}

std::vector<std::string> NativePathList(const std::vector<std::string>& paths, EPathStyle style) {
  std::vector<std::string> native;
  native.reserve(paths.size());
  for (const std::string& path : paths) native.push_back(NativePath(path, style));
  return native;
}

}  // namespace util
