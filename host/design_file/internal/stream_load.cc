#include "host/design_file/internal/stream_load.h"

#include <cstdio>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "host/db/fpga_database.h"
#include "host/design_file/internal/design_event_reader.h"
#include "host/design_file/internal/design_hand_off.h"
#include "host/design_file/internal/design_input.h"

namespace host::design_file {

namespace {

// The byte `c` as messages name it: "0xE9".
std::string ByteText(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%.2X", c);
  return text;
}

bool IsUtf8Lead(unsigned char c) { return c >= 0xC2 && c <= 0xF4; }
bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parser's description without its excerpt ("; last read: '...'") when the excerpt reaches
// back over a line break: it would show earlier lines as if they were the fault.
std::string WithoutLongExcerpt(std::string description) {
  const std::size_t excerpt = description.find("; last read: '");
  if (excerpt == std::string::npos) return description;
  const std::size_t end = description.find("'", excerpt + 14);
  const std::string_view quoted(description.data() + excerpt,
                                (end == std::string::npos ? description.size() : end) - excerpt);
  if (quoted.find("<U+000A>") != std::string_view::npos ||
      quoted.find("<U+000D>") != std::string_view::npos) {
    description.erase(excerpt, end == std::string::npos ? std::string::npos : end + 1 - excerpt);
  }
  return description;
}

// nlohmann's SAX events handed to the design's event reader; a fault of the JSON text is
// named here, by the parser's place or by the byte it stopped at.
class CSaxEvents final : public nlohmann::json_sax<nlohmann::json> {
 public:
  CSaxEvents(const CDesignInput& input, const std::string& fileName, CDesignEventReader& reader)
      : input_(input), fileName_(fileName), reader_(reader) {}

  // Throws CDesignLoadError for the file's fault once the parse has ended (`parsed`:
  // sax_parse's result); returns when the text is a design. A document that the parser took as
  // complete but that does not end the text (it ends the parse at a NUL byte) is a fault too.
  void Finish(bool parsed) const {
    reader_.ThrowUnsupportedVersion();
    if (syntaxError_) throw CDesignLoadError(*syntaxError_);
    if (parsed && !input_.AtEndGet()) {
      // The parser ends the text at a NUL byte, the last it read.
      throw CDesignLoadError(fileName_ + ":" + input_.StopPlaceGet() +
                             ": text after the end of the document (a NUL byte)");
    }
    reader_.Finish();
    if (!parsed) throw CDesignLoadError(fileName_ + ": the file could not be read as JSON");
  }

  bool null() override { return reader_.Scalar("null"), true; }
  bool boolean(bool) override { return reader_.Scalar("a boolean"), true; }
  bool number_integer(number_integer_t value) override {
    return reader_.NumberInteger(value), true;
  }
  bool number_unsigned(number_unsigned_t value) override {
    return reader_.NumberUnsigned(value), true;
  }
  bool number_float(number_float_t, const string_t& raw) override {
    return reader_.NumberFloat(raw), true;
  }
  bool binary(binary_t&) override { return reader_.Scalar("binary data"), true; }
  bool string(string_t& value) override { return reader_.String(value), true; }
  bool start_object(std::size_t) override { return reader_.StartObject(), true; }
  bool key(string_t& name) override { return reader_.Key(name), true; }
  bool end_object() override { return reader_.EndObject(), true; }
  bool start_array(std::size_t) override { return reader_.StartArray(), true; }
  bool end_array() override { return reader_.EndArray(), true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& fault) override {
    // nlohmann's texts open with a tag, "[json.exception.<kind>.<id>] ".
    std::string what = fault.what();
    const std::size_t tagEnd = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) {
      what.erase(0, tagEnd + 2);
    }
    syntaxError_ = SyntaxMessage(std::move(what));
    return false;
  }

 private:
  // The message of a fault of the JSON text that the parser reports as `what`, its own text
  // without its tag: "parse error at line L, column C: <description>", or a description alone.
  std::string SyntaxMessage(std::string what) const;

  const CDesignInput& input_;
  const std::string& fileName_;
  CDesignEventReader& reader_;
  std::optional<std::string> syntaxError_;  // the text is not JSON
};

std::string CSaxEvents::SyntaxMessage(std::string what) const {
  // The parser's place, "parse error at line L, column C: ", becomes "L:C"; a fault without one
  // (a number too large) is placed where the parser stopped.
  std::string place = input_.StopPlaceGet();
  const std::size_t line = what.rfind("parse error at line ", 0) == 0 ? 20 : std::string::npos;
  const std::size_t column = what.find(", column ");
  const std::size_t colon = what.find(": ");
  if (line != std::string::npos && column != std::string::npos && colon != std::string::npos) {
    place = what.substr(line, column - line) + ":" + what.substr(column + 9, colon - column - 9);
    what.erase(0, colon + 2);
  }
  const std::string at = fileName_ + ":";

  // The faults that the parser's words would not make clear are named by the last byte read.
  const std::string_view read = input_.ReadInPieceGet();
  if (input_.AtEndGet() || read.empty()) return at + place + ": " + WithoutLongExcerpt(what);
  const char* last = read.data() + read.size() - 1;
  const unsigned char byte = static_cast<unsigned char>(*last);
  if (byte == 0) {
    return at + input_.PlaceOf(last) + ": a NUL byte before the end of the document";
  }
  if (what.find("ill-formed UTF-8") != std::string::npos) {
    // The parser reads a truncated character up to the byte that does not continue it: name the
    // character's first byte.
    const char* bad = last;
    if (byte < 0x80 || IsUtf8Lead(byte)) {
      const char* lead = last;
      while (lead > read.data() && IsUtf8Continuation(static_cast<unsigned char>(lead[-1])) &&
             last - lead < 3) {
        --lead;
      }
      if (lead > read.data() && IsUtf8Lead(static_cast<unsigned char>(lead[-1]))) bad = lead - 1;
    }
    return at + input_.PlaceOf(bad) + ": not UTF-8: byte " +
           ByteText(static_cast<unsigned char>(*bad)) + " (a design file is UTF-8 text)";
  }
  if (byte >= 0x80) {
    return at + input_.PlaceOf(last) + ": unexpected byte " + ByteText(byte) + " outside a string";
  }
  if (byte == '/' && what.find("invalid literal") != std::string::npos) {
    return at + input_.PlaceOf(last) + ": a comment, which JSON does not allow";
  }
  if ((byte == '}' || byte == ']') && what.find("unexpected '") != std::string::npos) {
    const char* before = last;
    while (before > read.data() && IsJsonSpace(before[-1])) --before;
    if (before > read.data() && before[-1] == ',') {
      return at + input_.PlaceOf(before - 1) + ": a comma before '" + static_cast<char>(byte) +
             "', which JSON does not allow after the last " + (byte == '}' ? "member" : "element");
    }
  }
  if (what.find("expected end of input") != std::string::npos) {
    return at + place + ": text after the end of the document";
  }
  return at + place + ": " + WithoutLongExcerpt(what);
}

}  // namespace

std::unique_ptr<db::CFpgaDatabase> LoadByStream(std::string_view text, const std::string& fileName,
                                                const CDesignLimits& limits) {
  CDesignInput input(text, fileName, limits);
  CDesignHandOff handOff;
  CDesignEventReader reader(fileName, handOff);
  CSaxEvents events(input, fileName, reader);
  std::istream stream(&input);
  const bool parsed = nlohmann::json::sax_parse(stream, &events);
  events.Finish(parsed);
  return handOff.Build();
}

}  // namespace host::design_file
