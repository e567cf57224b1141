// Which walk the design loader runs (json_walk.h). A program linked as one image
// (cmake/one_image.cmake) carries no copy of simdjson, which Debian ships as a shared library
// only, together with the shared C++ run time: it loads the walk from a plug-in of its own at
// the first large design it walks, so that starting the program, the commands that load no
// design and those that load a small one map neither. Every other target (the libraries, the
// Tcl package, the tests) links the walk.
#pragma once

#include <cstddef>

#include "host/design_file/internal/json_walk.h"

namespace host::design_file {

// The walk's entry, as the loader calls it.
using JsonWalkFunction = decltype(&WalkJson);

// The walk for a text of `textSize` bytes: WalkJson itself where it is linked. In a program
// that loads it, null for a text under kSmallestLoadedWalkText, which the stream path reads
// faster than the plug-in loads; else the plug-in's entry, loaded at the first such call and
// kept for the rest of the process, or null when the plug-in cannot be loaded, which is said
// once as the loader's warning (loader_warnings.h). Given null, the loader reads the text by
// its stream path (the same designs and messages, more slowly for a large text).
JsonWalkFunction JsonWalkFor(std::size_t textSize);

// Where a program that loads the walk starts to load it: loading the plug-in (the shared C++
// run time's set-up, simdjson's relocations) costs about as much as the walk saves over the
// stream path on a design of 450 KB.
inline constexpr std::size_t kSmallestLoadedWalkText = 384 * 1024;

}  // namespace host::design_file
