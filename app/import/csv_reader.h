// Reading a CSV file (RFC 4180) record by record with libcsv, line by line as a stream, knowing
// where each field stands.
//
//   app::CCsvReader reader("pins.csv", [&](app::CCsvRecord& record) {
//     ... record.fields[0] ... record.PlaceOf(0) ...
//   });
//   while (lines.Next()) reader.ReadLine(lines.LineWithFeed());
//   reader.Finish();
//
// Records end at a line feed outside quotes; a carriage return before it is dropped (CR LF
// files read as LF files). A quoted field may hold commas, doubled quotes and line ends.
// Spaces and tabs belong to the fields. Blank lines are skipped; a leading UTF-8 byte-order
// mark is skipped.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/input_text.h"

namespace app {

// One record, valid during the call that hands it out; its fields may be moved from.
struct CCsvRecord {
  std::vector<std::string> fields;
  std::string_view text;              // the record's lines, line feeds included
  std::size_t line = 1;               // the line it begins on
  const std::string* file = nullptr;  // the file's name

  // The place where field `index` begins (its opening quote, if quoted); past the last field,
  // where the record ends.
  TextPlace PlaceOf(std::size_t index) const;
  // The places of every field, as PlaceOf gives them, found in one pass over the record: time
  // grows with the record's length, not with its square.
  std::vector<TextPlace> FieldPlaces() const;
};

// Reads the lines of one CSV file in order and calls `onRecord` for each record. A text that
// breaks the quoting rules (a quote inside an unquoted field, a character after a closing
// quote, a quote left open at the end) throws CFileFault at the offending character; so does
// anything `onRecord` throws. Only the lines of the record being read are kept.
class CCsvReader {
 public:
  // `file` names the file in places; it must outlive the reader.
  CCsvReader(const std::string& file, std::function<void(CCsvRecord&)> onRecord);
  ~CCsvReader();
  CCsvReader(const CCsvReader&) = delete;
  CCsvReader& operator=(const CCsvReader&) = delete;

  // Reads the file's next line, with its line feed unless it is the last line and has none.
  void ReadLine(std::string_view line);
  // Ends the file, handing out a last record that no line feed ended.
  void Finish();

 private:
  static void OnField(void* data, std::size_t size, void* self);
  static void OnRecord(int, void* self);
  // What the record callback threw, out of the parser's C frames.
  void Rethrow();
  // Throws the fault of the character at byte `offset` of the record's text.
  [[noreturn]] void Fail(std::size_t offset);

  struct CParser;
  std::function<void(CCsvRecord&)> onRecord_;
  std::unique_ptr<CParser> parser_;
  CCsvRecord record_;
  std::string recordText_;  // the lines so far of a record that goes on past its first line
  std::size_t line_ = 0;    // of the last line read
  bool ended_ = false;      // whether the last line ended a record
  std::exception_ptr failure_;
};

// Reads `text`, the content of the file `file`, as CCsvReader does.
void ReadCsvText(std::string_view text, const std::string& file,
                 const std::function<void(CCsvRecord&)>& onRecord);

// The libcsv settings this reader uses, for benchmarks that compare against the library read
// alone: records end at a line feed only, and a carriage return is the only character trimmed
// from the ends of unquoted fields.
int CsvIsSpace(unsigned char c);
int CsvIsTerminator(unsigned char c);

}  // namespace app
