// Tcl reads both quoted forms of any text back as exactly that one element, also inside a list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/text/list_quoting.h"
#include "util/text/testing/tcl_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& form : {util::QuoteListElement(text), util::EscapeListElement(text)}) {
    const std::vector<std::string> expected = {text, "x", text};
    if (util::testing::TclListElements(form + " x " + form) != expected) std::abort();
  }
  return 0;
}
