// Tcl objects holding texts of the design: UTF-8 on our side, Tcl's own form inside the
// interpreter, converted only when the two differ (see tcl_text.h).
#pragma once

#include <tcl.h>

#include <string>

namespace tcl {

// A new Tcl string object (reference count 0) holding the characters of `utf8`.
Tcl_Obj* NewTextObj(const std::string& utf8);

// The characters of `object` in UTF-8; U+0000 included and a surrogate pair as one character.
std::string TextOf(Tcl_Obj* object);

}  // namespace tcl
