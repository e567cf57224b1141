// Which walk the design loader runs (json_walk.h). A program linked as one image
// (cmake/one_image.cmake) carries no copy of simdjson, which Debian ships as a shared library
// only, together with the shared C++ run time: it loads the walk from a plug-in of its own at
// the first design it walks, so that starting the program and the commands that load no design
// map neither. Every other target (the libraries, the Tcl package, the tests) links the walk.
#pragma once

#include "host/design_file/internal/json_walk.h"

namespace host::design_file {

// The walk's entry, as the loader calls it.
using JsonWalkFunction = decltype(&WalkJson);

// The walk: WalkJson itself where it is linked; in a program that loads it, the plug-in's
// entry, loaded on the first call and kept for the rest of the process. Null when the plug-in
// cannot be loaded, which is said once on standard error; the loader then reads every text by
// its stream path (the same designs and messages, more slowly).
JsonWalkFunction JsonWalkGet();

}  // namespace host::design_file
