/*
 * Pairs each direction with its short text, in the order TextListGet gives.
 */
#include "host/db/signal_direction.h"

namespace db {

const cpp::enum_conv<EDir> s_sigdirconvsmall{
    {eDirIn, "in"}, {eDirOut, "out"}, {eDirInOut, "inout"}};

}  // namespace db
