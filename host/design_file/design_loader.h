// Loading a design file: the part library and the design, in the JSON design format described
// in docs/design-format.md (its schema: design_format.h), streamed into the host stand-in
// through host::CDesignBuilder.
//
//   std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignFile("board.json");
//
// The text is read as a stream of JSON events: no document tree is built, and texts are moved
// from the parser into the builder.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/design_file/design_format.h"  // kDesignFormatVersion

namespace db {
class CFpgaDatabase;
}

namespace host {

// A design that cannot be read or does not follow the format. what() is one line: the file's
// name, where ("LINE:COLUMN" for a syntax error, else the JSON pointer of the field or object,
// or "top level") and what is wrong, e.g.
//   board.json:3:14: syntax error while parsing object - unexpected ','; expected string literal
//   board.json: /design/pins/7: missing field "libraryPin"
class CDesignLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the design described by `text`, the content of the file `fileName` (used only in
// messages). Throws CDesignLoadError for any fault of the text; no input makes it crash, hang
// or read outside `text`. Members of an object may come in any order.
std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName);

// Reads the file at `path` whole and loads it as LoadDesignText does. A file that is missing,
// unreadable or a folder gives a CDesignLoadError with the system's error text.
std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path);

}  // namespace host
