/*
 * Turns a design document into JSON text and passes it on in blocks, to a caller's sink, a string
 * or a file. One pass walks the library part and then the design part in a fixed order, so the
 * same document gives the same text. All text goes through one buffer, where space is reserved
 * before bytes are written and a full buffer is emptied into the sink. Strings are escaped and
 * checked as UTF-8 on the way. Bad text or a failing sink ends the pass with CDesignWriteError,
 * and blocks already handed over are not taken back.
 */
#include "host/design_file/design_writer.h"

#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "host/design_file/design_format.h"
#include "host/design_file/internal/design_event_reader.h"  // AppendPointerToken
#include "util/files/file_replacer.h"
#include "util/text/utf8.h"

namespace host {

namespace {

using design_file::AppendPointerToken;

constexpr std::size_t kBlockSize = 1 << 16;

// The design file's text, handed to the sink in blocks of about kBlockSize bytes.
class CDocumentWriter {
 public:
  // Sink and file name are kept by reference, so both must outlive the writer. The buffer starts
  // at kBlockSize but can grow.
  CDocumentWriter(const CDesignTextSink& sink, const std::string& fileName)
      : sink_(sink), fileName_(fileName), buffer_(kBlockSize) {}

  // The literals carry the layout, so each one has to close what the one before it opened. The
  // separator goes before an item, not after it, which avoids a trailing comma and leaves an empty
  // list as a valid `[` and `]` pair.
  void Write(const CDesignDocument& document) {
    Put("{\n  \"version\": ");
    Put(std::to_string(kDesignFormatVersion));
    Put(",\n  \"library\": {\n    \"vendors\": [");
    for (std::size_t i = 0; i < document.vendors.size(); ++i) {
      Put(i == 0 ? "\n      " : ",\n      ");
      Level(document.vendors[i], 1, "/library/vendors/" + std::to_string(i));
    }
    Put("\n    ],\n    \"pins\": [");
    for (std::size_t i = 0; i < document.libraryPins.size(); ++i) {
      Put(i == 0 ? "\n      " : ",\n      ");
      LibraryPin(document.libraryPins[i], i);
      FlushWhenFull();
    }
    Put("\n    ],\n    \"properties\": {\n      \"ioStandards\": [");
    for (std::size_t i = 0; i < document.ioStandards.size(); ++i) {
      Put(i == 0 ? "\n        " : ",\n        ");
      IoStandard(document.ioStandards[i], "/library/properties/ioStandards/" + std::to_string(i));
    }
    Put("\n      ],\n      \"global\": ");
    Values(document.globalValues, "/library/properties/global");
    Put("\n    }\n  },\n  \"design\": {\n    \"part\": ");
    Part(document.part);
    Put(",\n    \"pins\": [");
    for (std::size_t i = 0; i < document.pins.size(); ++i) {
      Put(i == 0 ? "\n      " : ",\n      ");
      Pin(document.pins[i], i);
      FlushWhenFull();
    }
    Put("\n    ],\n    \"signals\": [");
    for (std::size_t i = 0; i < document.signals.size(); ++i) {
      Put(i == 0 ? "\n      " : ",\n      ");
      Signal(document.signals[i], i);
      FlushWhenFull();
    }
    Put("\n    ],\n    \"ioStandards\": ");
    TextArray(document.ioStandardList, "/design/ioStandards");
    Put(",\n    \"types\": ");
    TextArray(document.types, "/design/types");
    // With no supplies the whole member is left out, not written as an empty object.
    if (!document.bankSupplies.empty()) {
      Put(",\n    \"bankSupplies\": {");
      for (std::size_t i = 0; i < document.bankSupplies.size(); ++i) {
        const auto& [bank, volts] = document.bankSupplies[i];
        // The bank name is itself a member name, so it is quoted and checked like a value. A fault
        // in either the name or the voltage is reported under the same pointer.
        std::string member = "/design/bankSupplies";
        AppendPointerToken(member, bank);
        Put(i == 0 ? "" : ", ");
        Quoted(bank, member);
        Put(": ");
        Quoted(volts, member);
      }
      Put('}');
    }
    Put("\n  }\n}\n");
    // Hands over the remainder, which is usually less than the FlushWhenFull threshold and would
    // otherwise be lost.
    Flush();
  }

 private:
  // Hands the text so far to the sink once a block is nearly full.
  void FlushWhenFull() {
    // The threshold is 32768 bytes, half a block, called between items so that a typical next item
    // still fits. Skipping the call costs nothing but block size, since Room flushes by itself
    // when space runs out.
    if (used_ >= kBlockSize / 2) Flush();
  }

  // The sink gets a view into the buffer that is overwritten afterwards, so it must use or copy
  // the bytes during the call. It is not called for zero bytes. Returning false stops the writing,
  // with the sink's error text in the message.
  void Flush() {
    std::string error;
    if (used_ != 0 && !sink_(std::string_view(buffer_.data(), used_), error)) {
      throw CDesignWriteError(fileName_ + ": cannot write: " + error);
    }
    used_ = 0;
  }

  // Room for `size` more bytes at the end of the buffer: where they go.
  char* Room(std::size_t size) {
    // Pending bytes go out first, so growing happens with used_ at 0. A 20000-byte string needs
    // 120002 bytes in the worst case, more than the initial 65536, and the buffer then keeps the
    // larger size. The pointer returned is valid only until the next Room call, and the caller
    // must advance used_ itself.
    if (used_ + size > buffer_.size()) {
      Flush();
      if (size > buffer_.size()) buffer_.resize(size);
    }
    return buffer_.data() + used_;
  }

  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
  }
  void Put(char c) {
    *Room(1) = c;
    ++used_;
  }

  // Writes `text` as a JSON string; `where()` gives the JSON pointer of its member, for the
  // message when it is not UTF-8.
  template <typename Where>
  void Quoted(std::string_view text, const Where& where) {
    // Reserves for the worst case, then counts only what was written. If PutQuoted throws, used_
    // stays put and the half-written string is never sent.
    char* const out = Room(QuotedRoom(text));
    used_ += static_cast<std::size_t>(PutQuoted(out, text, where) - out);
  }

  // The most bytes that Quoted writes for `text`: every byte escaped, and the quotes.
  static std::size_t QuotedRoom(std::string_view text) { return text.size() * 6 + 2; }

  // Quoted's text written at `out`, which has room for it; returns where it ends.
  template <typename Where>
  char* PutQuoted(char* out, std::string_view text, const Where& where) {
    static const char kHex[] = "0123456789abcdef";
    *out++ = '"';
    for (std::size_t i = 0; i < text.size();) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // Printable ASCII is the common case and is copied unchanged, as is 0x7F, which JSON does
      // not require to be escaped.
      if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
        *out++ = static_cast<char>(c);
        ++i;
        continue;
      }
      if (c >= 0x80) {
        // A run of bytes past ASCII: copied once checked.
        std::size_t next = i + 1;
        while (next < text.size() && static_cast<unsigned char>(text[next]) >= 0x80) ++next;
        // Every byte of a multi-byte UTF-8 sequence is 0x80 or higher, so a run that ends at an
        // ASCII byte or at the end of the text cannot cut a valid sequence in two. Each run can
        // therefore be checked alone.
        if (util::InvalidUtf8Offset(text.substr(i, next - i)) != std::string_view::npos) {
          throw CDesignWriteError(fileName_ + ": " + where() + ": not valid UTF-8");
        }
        std::memcpy(out, text.data() + i, next - i);
        out += next - i;
        i = next;
        continue;
      }
      *out++ = '\\';
      switch (c) {
        case '"':
          *out++ = '"';
          break;
        case '\\':
          *out++ = '\\';
          break;
        case '\n':
          *out++ = 'n';
          break;
        case '\r':
          *out++ = 'r';
          break;
        case '\t':
          *out++ = 't';
          break;
        default:
          *out++ = 'u';
          *out++ = '0';
          *out++ = '0';
          *out++ = kHex[c >> 4];
          *out++ = kHex[c & 0xF];
      }
      ++i;
    }
    *out++ = '"';
    return out;
  }

  void Quoted(std::string_view text, const std::string& pointer) {
    // A std::string argument selects this overload, since a non-template wins over an equally good
    // template. The lambda then selects the template, so the call does not recurse.
    Quoted(text, [&] { return pointer; });
  }

  // Writes `"key": value` after `first` (then a comma) or as the object's first member.
  template <typename Where>
  void Member(std::string_view key, std::string_view value, bool& first, const Where& where) {
    // One room for the whole member: `, "key": "value"`.
    char* const start = Room(4 + key.size() + 3 + QuotedRoom(value));
    char* out = start;
    if (first) {
      *out++ = '{';
    } else {
      *out++ = ',';
      *out++ = ' ';
    }
    first = false;
    *out++ = '"';
    // The key is copied without escaping or checking, so it must be plain ASCII with no quote or
    // backslash. Callers pass literals.
    std::memcpy(out, key.data(), key.size());
    out += key.size();
    *out++ = '"';
    *out++ = ':';
    *out++ = ' ';
    // The pointer is put together only if the value is faulty, so good text pays nothing for it.
    out = PutQuoted(out, value, [&] {
      std::string pointer = where();
      AppendPointerToken(pointer, key);
      return pointer;
    });
    used_ += static_cast<std::size_t>(out - start);
  }

  // Writes one level of the hierarchy and recurses into its children. `depth` indexes
  // kHierarchyChildren for the name of the child array and must be below its size; vendors start
  // at 1. A level without children gets no array at all.
  void Level(const CDocumentLevel& level, std::size_t depth, const std::string& pointer) {
    bool first = true;
    Member("name", level.name, first, [&] { return pointer; });
    if (level.children.empty()) {
      Put('}');
      return;
    }
    const char* childKey = design_file::kHierarchyChildren[depth];
    Put(", \"");
    Put(childKey);
    Put("\": [");
    for (std::size_t i = 0; i < level.children.size(); ++i) {
      if (i != 0) Put(", ");
      const std::string child = pointer + "/" + childKey + "/" + std::to_string(i);
      // At the last depth the children become plain strings, which also ends the recursion.
      // Anything nested below them is not written.
      if (depth + 1 == std::size(design_file::kHierarchyChildren)) {
        Quoted(level.children[i].name, child);  // a package: a name alone
      } else {
        Level(level.children[i], depth + 1, child);
      }
    }
    Put("]}");
  }

  void LibraryPin(const CDocumentLibraryPin& pin, std::size_t index) {
    const auto where = [&] { return "/library/pins/" + std::to_string(index); };
    bool first = true;
    Member("id", pin.id, first, where);
    Member("function", pin.function, first, where);
    if (!pin.bank.empty()) Member("bank", pin.bank, first, where);
    if (!pin.diffName.empty()) Member("diffName", pin.diffName, first, where);
    if (!pin.vrefGroup.empty()) Member("vrefGroup", pin.vrefGroup, first, where);
    // Indexed by the enum value, so the order of the names must match the enumerators. An I/O pin
    // is the default and gets no `kind` member.
    static const char* const kKinds[] = {"io", "power", "ground", "config"};
    if (pin.use.kind != lib::ePinIo) Member("kind", kKinds[pin.use.kind], first, where);
    if (pin.use.polarity != lib::ePolarityNone) {
      Member("polarity", pin.use.polarity == lib::ePolarityP ? "P" : "N", first, where);
    }
    if (pin.use.vref) Member("vref", "yes", first, where);
    if (pin.use.inputOnly) Member("inputOnly", "yes", first, where);
    Put('}');
  }

  // The index is added to the pointer only on a fault, such as `/design/types/2` for the third
  // text. No texts give `[]`.
  void TextArray(const std::vector<std::string>& texts, const std::string& pointer) {
    Put('[');
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i != 0) Put(", ");
      Quoted(texts[i], [&] { return pointer + "/" + std::to_string(i); });
    }
    Put(']');
  }

  // Writes an object of name to text array, in the order of the sequence. Repeated names are not
  // merged.
  void Values(const lib::KPropertyValues& values, const std::string& pointer) {
    Put('{');
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i != 0) Put(", ");
      std::string member = pointer;
      AppendPointerToken(member, values[i].first);
      Quoted(values[i].first, member);
      Put(": ");
      TextArray(values[i].second, member);
    }
    Put('}');
  }

  void IoStandard(const CDocumentIoStandard& standard, const std::string& pointer) {
    const auto where = [&] { return pointer; };
    bool first = true;
    Member("name", standard.name, first, where);
    if (!standard.values.empty()) {
      Put(", \"values\": ");
      Values(standard.values, pointer + "/values");
    }
    // Facts of a standard that is not described are left out even if they are filled in.
    if (standard.described) {
      const lib::KIoStandardFacts& facts = standard.facts;
      if (!facts.bankVoltage.empty()) Member("bankVoltage", facts.bankVoltage, first, where);
      // A described standard says so even when it asks nothing.
      Member("needsVref", facts.needsVref ? "yes" : "no", first, where);
      if (facts.differential) Member("differential", "yes", first, where);
      if (!facts.directions.empty()) {
        Put(", \"directions\": ");
        TextArray(facts.directions, pointer + "/directions");
      }
    }
    Put('}');
  }

  // All five members are written even when empty, unlike the optional members elsewhere.
  void Part(const CDocumentPart& part) {
    const auto where = [] { return std::string("/design/part"); };
    bool first = true;
    Member("vendor", part.vendor, first, where);
    Member("tool", part.tool, first, where);
    Member("family", part.family, first, where);
    Member("device", part.device, first, where);
    Member("package", part.package, first, where);
    Put('}');
  }

  void Pin(const CDocumentPin& pin, std::size_t index) {
    const auto where = [&] { return "/design/pins/" + std::to_string(index); };
    bool first = true;
    Member("number", pin.number, first, where);
    Member("name", pin.name, first, where);
    Member("libraryPin", pin.libraryPin, first, where);
    if (!pin.swapGroup.empty()) Member("swapGroup", pin.swapGroup, first, where);
    Put('}');
  }

  void Signal(const CDocumentSignal& signal, std::size_t index) {
    const auto where = [&] { return "/design/signals/" + std::to_string(index); };
    bool first = true;
    Member("name", signal.name, first, where);
    if (!signal.hdlName.empty()) Member("hdlName", signal.hdlName, first, where);
    if (!signal.ioStandard.empty()) Member("ioStandard", signal.ioStandard, first, where);
    if (!signal.swapGroup.empty()) Member("swapGroup", signal.swapGroup, first, where);
    // Name and direction are written even when empty; the other members appear only when they hold
    // something.
    Member("direction", signal.direction, first, where);
    if (!signal.pin.empty()) Member("pin", signal.pin, first, where);
    if (!signal.properties.empty()) {
      Put(", \"properties\": {");
      // Built up front because each property name is appended to its own copy.
      const std::string pointer = where() + "/properties";
      for (std::size_t i = 0; i < signal.properties.size(); ++i) {
        if (i != 0) Put(", ");
        std::string member = pointer;
        AppendPointerToken(member, signal.properties[i].first);
        Quoted(signal.properties[i].first, member);
        Put(": ");
        Quoted(signal.properties[i].second, member);
      }
      Put('}');
    }
    if (!signal.diffName.empty()) Member("diffName", signal.diffName, first, where);
    if (signal.polarity != lib::ePolarityNone) {
      Member("polarity", signal.polarity == lib::ePolarityP ? "P" : "N", first, where);
    }
    Put('}');
  }

  const CDesignTextSink& sink_;
  const std::string& fileName_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace

void WriteDesignDocument(const CDesignDocument& document, const CDesignTextSink& sink,
                         const std::string& fileName) {
  CDocumentWriter(sink, fileName).Write(document);
}

// This sink cannot fail, so a CDesignWriteError from here means text that is not UTF-8. Its
// message starts with `design` in place of a file name.
std::string DesignDocumentText(const CDesignDocument& document) {
  std::string text;
  WriteDesignDocument(
      document,
      [&](std::string_view block, std::string&) {
        text += block;
        return true;
      },
      "design");
  return text;
}

void WriteDesignFile(const CDesignDocument& document, const std::string& path) {
  try {
    util::CFileReplacer file(path);
    WriteDesignDocument(
        document,
        [&file](std::string_view block, std::string&) {
          // A failed write has to arrive as an exception, since the sink reports success whenever
          // this call returns.
          file.Write(block);
          return true;
        },
        path);
    // Reached only after the whole document has been written; any exception before it skips the
    // commit.
    file.Commit();
  } catch (const std::system_error& e) {
    // Callers get the same exception type for file errors as for bad text, with the path in front.
    throw CDesignWriteError(path + ": cannot write: " + e.what());
  }
}

}  // namespace host
