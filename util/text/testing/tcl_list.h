// Test support: Tcl itself splits a text as a list, the judge of our list quoting.
#pragma once

#include <tcl.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace util::testing {

// Returns the elements of `text` read as a Tcl list, or nothing when Tcl rejects it. Each byte
// of `text` is one ISO 8859-1 character, so every byte value takes part as itself.
inline std::optional<std::vector<std::string>> TclListElements(const std::string& text) {
  static Tcl_Encoding latin1 = [] {
    Tcl_FindExecutable(nullptr);
    Tcl_Encoding encoding = Tcl_GetEncoding(nullptr, "iso8859-1");
    if (encoding == nullptr) std::abort();  // without it the bytes above 127 are not judged
    return encoding;
  }();
  Tcl_DString utf;
  Tcl_ExternalToUtfDString(latin1, text.data(), static_cast<int>(text.size()), &utf);
  Tcl_Obj* list = Tcl_NewStringObj(Tcl_DStringValue(&utf), Tcl_DStringLength(&utf));
  Tcl_DStringFree(&utf);
  Tcl_IncrRefCount(list);
  std::optional<std::vector<std::string>> result;
  int count = 0;
  Tcl_Obj** elements = nullptr;
  if (Tcl_ListObjGetElements(nullptr, list, &count, &elements) == TCL_OK) {
    result.emplace();
    for (int i = 0; i < count; ++i) {
      int length = 0;
      const char* element = Tcl_GetStringFromObj(elements[i], &length);
      Tcl_DString bytes;
      Tcl_UtfToExternalDString(latin1, element, length, &bytes);
      result->emplace_back(Tcl_DStringValue(&bytes), Tcl_DStringLength(&bytes));
      Tcl_DStringFree(&bytes);
    }
  }
  Tcl_DecrRefCount(list);
  return result;
}

}  // namespace util::testing
