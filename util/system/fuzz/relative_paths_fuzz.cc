// A relative path found between two texts (split at the first line feed) leads back to the
// second one from the first: resolving it against the folder names the same path, in both
// styles. Kept inside the folder, the same path is found unless it climbs out; a path that is
// not found comes back as the second text. Only texts are used; nothing here asks the disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/path/path_grammar.h"
#include "util/system/relative_paths.h"
#include "util/text/string_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace util;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  if (split == std::string::npos) return 0;
  const std::string from = input.substr(0, split);
  const std::string to = input.substr(split + 1);
  for (const EPathStyle style : {EPathStyle::eWindows, EPathStyle::ePosix}) {
    std::string relative;
    if (!ComputeRelativePath(from, to, &relative, false, style)) {
      if (relative != MakePath(to, style)) std::abort();
      continue;
    }
    // Kept inside the folder, the same answer comes unless it climbs out with "..".
    const bool climbsOut = relative == ".." || relative.compare(0, 3, "../") == 0;
    std::string inside;
    const bool insideFound = ComputeRelativePath(from, to, &inside, true, style);
    if (insideFound == climbsOut || inside != (climbsOut ? MakePath(to, style) : relative)) {
      std::abort();
    }
    // Joined with an explicit separator: the append rule writes none after a name ending in ':'.
    // The folder is joined as the text it was given, so that the joined path is read once, as
    // `to` is: reading a Windows path a second time drops a leading "//:" once more, and
    // "//:c:/a" (the network root "//:c:") would come back as the drive path "c:/a".
    const std::string back = FullPath(from + "/" + relative, style);
    const std::string want = FullPath(to, style);
    if (ToUpperCase(RootPath(back, style)) != ToUpperCase(RootPath(want, style)) ||
        RelativePart(back, style) != RelativePart(want, style)) {
      std::abort();
    }
  }
  return 0;
}
