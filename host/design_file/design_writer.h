// Writing a design document as a design file of the current format version (version 2,
// docs/design-format.md): one library pin, FPGA pin or signal a line, streamed out in blocks,
// so that a design of any size is written without its text being held whole.
//
//   host::WriteDesignFile(document, "board.json");  // all or nothing
//
// The writer checks what the format asks of every text it writes to be valid UTF-8; it does
// not check the design's names and references: a document read by LoadDesignDocument, or
// made with the same care, loads back with the same answers.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/design_file/design_document.h"

namespace host {

// A design that could not be written. what() is one line: the file's name and the fault, e.g.
//   out/board.json: cannot write: No space left on device
//   board.json: /design/signals/3/name: not valid UTF-8
class CDesignWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Receives the file's text block by block, in order; returns false with `error` set when the
// block cannot be taken, which ends the writing.
using CDesignTextSink = std::function<bool(std::string_view block, std::string& error)>;

// Writes `document` to `sink`; `fileName` names the file in messages. Throws
// CDesignWriteError for a text that is not UTF-8 (with the JSON pointer of its member) or a
// block the sink refuses.
void WriteDesignDocument(const CDesignDocument& document, const CDesignTextSink& sink,
                         const std::string& fileName);

// The whole text of `document`, for tests and small designs.
std::string DesignDocumentText(const CDesignDocument& document);

// Writes `document` to the file at `path`, replacing it in one step once the whole text is on
// the disk: a failure at any point leaves `path` as it was and no temporary file behind.
void WriteDesignFile(const CDesignDocument& document, const std::string& path);

}  // namespace host
