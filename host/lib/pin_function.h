// What a library pin's function text says of the pin beyond its name.
#pragma once

#include <string_view>

namespace lib {

// Whether `function` names a global clock input: one of its parts, split at '_' and '/', is
// GBIN followed by a number (the iCE40 spelling, which a template of another family may use):
//   "IO_GBIN3" => true   "PIO3_GBIN0/IOL_12A" => true   "IO_GBIN" => false   "IO_2" => false
bool DrivesGlobalBuffer(std::string_view function);

}  // namespace lib
