// The directions a signal of the design can have, and their short texts.
#pragma once

#include "host/cpp/enum_conv.h"

namespace db {

enum EDir { eDirIn, eDirOut, eDirInOut };

// Converts between directions and their short texts, listed in this order:
// eDirIn "in", eDirOut "out", eDirInOut "inout".
extern const cpp::enum_conv<EDir> s_sigdirconvsmall;

}  // namespace db
