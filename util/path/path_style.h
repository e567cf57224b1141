// The two path grammars that the path text operations understand.
//
// Every operation that parses a path takes a style, defaulted to the host's own, so that the
// Windows grammar runs and is tested on any machine:
//   eWindows  drive ("C:") and network ("//server") root names; '/' and '\' both separate.
//   ePosix    a leading '/' is the root directory; '\' is an ordinary character in names.
#pragma once

namespace util {

enum class EPathStyle { eWindows, ePosix };

// The style of the machine the library runs on. The library is built for POSIX hosts.
inline constexpr EPathStyle kHostPathStyle = EPathStyle::ePosix;

}  // namespace util
