// The walk linked into the target (json_walk_choice.h).
#include "host/design_file/internal/json_walk_choice.h"

namespace host::design_file {

JsonWalkFunction JsonWalkFor(std::size_t) { return &WalkJson; }

}  // namespace host::design_file
