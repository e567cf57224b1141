#include "tcl/text_objects.h"

#include <climits>
#include <stdexcept>

#include "tcl/tcl_text.h"

namespace tcl {

namespace {

Tcl_Obj* NewStringObj(const std::string& bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("a text of " + std::to_string(bytes.size()) +
                            " bytes is too long for a Tcl string");
  }
  return Tcl_NewStringObj(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

Tcl_Obj* NewTextObj(const std::string& utf8) {
  if (TclFormNeeded(utf8)) return NewStringObj(TclFormFromUtf8(utf8));
  return NewStringObj(utf8);
}

std::string TextOf(Tcl_Obj* object) {
  int length = 0;
  const char* bytes = Tcl_GetStringFromObj(object, &length);
  const std::string_view tclForm(bytes, static_cast<std::size_t>(length));
  if (Utf8FormNeeded(tclForm)) return Utf8FromTclForm(tclForm);
  return std::string(tclForm);
}

}  // namespace tcl
