// Properties of the path text operations that hold on any text, in both styles: the root path
// and the relative part make the whole path, a parent is a prefix of its path, collapsing dots
// a second time changes nothing, and nothing crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/path/file_names.h"
#include "util/path/path_grammar.h"
#include "util/path/path_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsPrefix(const std::string& prefix, const std::string& text) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace util;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const EPathStyle style : {EPathStyle::eWindows, EPathStyle::ePosix}) {
    const std::string path = MakePath(text, style);
    Check(RootPath(path, style) + RelativePart(path, style) == path);
    Check(IsPrefix(ParentOf(path, style), path));
    Check(ParentOf(path, style).size() < path.size() || path.empty());
    Check(IsPrefix(ParentPath(text, style), path));
    Check(FileName(text, style).empty() == path.empty());
    // A collapsed path collapses to itself when it reads back as the elements it was joined
    // from. In the Windows style it may not: a leading "//:" is dropped on reading, and a name
    // with ':' that comes to the front reads as a drive (":.." as ":" and "..").
    const std::string collapsed = CollapseDots(text, style);
    const std::vector<std::string> elements = PathElements(collapsed, style);
    const bool readsBack =
        MakePath(collapsed, style) == collapsed &&
        RootName(collapsed, style) == RootName(path, style) &&
        std::none_of(elements.begin(), elements.end(),
                     [](const std::string& element) { return element == "." || element == ".."; });
    if (readsBack) Check(CollapseDots(collapsed, style) == collapsed);
    Check(SamePath(NativePath(text, style), NativePath(text, style)));
    CanonicalPath(text, style);
    NativeCanonicalPath(text, style);
    SanitizedPath(text, style);
    WithDefaultExtension(text, "txt", style);
    FileExtension(text, style);
    FileStem(text, style);
    IsValidPath(text, style);
    IsAbsolutePath(text, style);
  }
  return 0;
}
