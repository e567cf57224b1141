// Loading a design file: the part library and the design, in the JSON design format described
// in docs/design-format.md (its schema: design_format.h), handed to the host stand-in through
// db::CDesignBuilder as the JSON parser walks the text.
//
//   std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignFile("board.json");
//
// The file is read whole, within its limit, and walked by simdjson's on-demand parser: no
// document tree is built. Peak memory is the loaded design, the text not yet passed (a pipe's
// or a device's text stays whole) and the part of the parser's index of its tokens (four bytes
// a token) not yet passed; the text and the parser's buffers (about five bytes for each byte of
// the text, of which only the pages in use are resident) go before the design is done.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/design_file/design_format.h"  // kDesignFormatVersion

namespace db {
class CFpgaDatabase;
}

namespace host {

// Which of the loader's limits a file exceeded, if any.
enum class EDesignLimit { eNone, eFileSize, eTextSize };

// The limits that a design file must keep to; a file past one is refused, whatever it holds.
struct CDesignLimits {
  std::uint64_t maxFileSize = std::uint64_t{1} << 30;  // bytes of the whole file (1 GiB)
  std::uint64_t maxTextSize = std::uint64_t{1} << 20;  // bytes of one string or number (1 MiB)
};

// A design that cannot be read or does not follow the format. what() is one line but for the
// texts it quotes from the file, which it cuts after about 200 bytes and otherwise keeps as they
// are: the file's name, where ("LINE:COLUMN" for a fault of the JSON text, else the JSON pointer
// of the field or object, or "top level") and what is wrong, e.g.
//   board.json:3:14: syntax error while parsing object - unexpected ','; expected string literal
//   board.json: /design/pins/7: missing field "libraryPin"
// LimitGet() says which limit, if any, the file exceeded.
class CDesignLoadError : public std::runtime_error {
 public:
  explicit CDesignLoadError(const std::string& message, EDesignLimit limit = EDesignLimit::eNone)
      : std::runtime_error(message), limit_(limit) {}
  // The limit that the file exceeded, or eNone for any other fault.
  EDesignLimit LimitGet() const { return limit_; }

 private:
  EDesignLimit limit_;
};

// Builds the design described by `text`, the content of the file `fileName` (used only in
// messages). Throws CDesignLoadError for any fault of the text; no input makes it crash, hang
// or read outside `text`. Members of an object may come in any order; the document must end
// the text, but for white space.
std::unique_ptr<db::CFpgaDatabase> LoadDesignText(std::string_view text,
                                                  const std::string& fileName,
                                                  const CDesignLimits& limits = {});

// Reads the file at `path` (a regular file, a pipe, a device...) within the file limit and
// loads it as LoadDesignText does. A file that is missing, unreadable or a folder gives a
// CDesignLoadError with the system's error text; reading stops at the file limit and one byte
// more, however long the file is.
std::unique_ptr<db::CFpgaDatabase> LoadDesignFile(const std::string& path,
                                                  const CDesignLimits& limits = {});

}  // namespace host
