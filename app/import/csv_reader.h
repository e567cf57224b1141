// Reading a CSV file (RFC 4180) record by record with libcsv, knowing where each field stands.
//
//   app::ReadCsvText(text, "pins.csv", [&](app::CCsvRecord& record) {
//     ... record.fields[0] ... record.PlaceOf(0) ...
//   });
//
// Records end at a line feed outside quotes; a carriage return before it is dropped (CR LF
// files read as LF files). A quoted field may hold commas, doubled quotes and line ends.
// Spaces and tabs belong to the fields. Blank lines are skipped; a leading UTF-8 byte-order
// mark is skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/input_text.h"

namespace app {

// Where a record stands in its text, kept after the record is gone.
class CCsvRecordPlace {
 public:
  // The place where field `index` begins (its opening quote, if quoted) in `text`, the text
  // the record was read from, the content of `file`; past the last field, where the record
  // ends.
  TextPlace PlaceOf(std::string_view text, const std::string& file, std::size_t index) const;
  // The places of fields 0 to `count` - 1, as PlaceOf gives them, found in one pass over the
  // record: time grows with the record's length, not with its square.
  std::vector<TextPlace> PlacesOf(std::string_view text, const std::string& file,
                                  std::size_t count) const;
  // The line the record begins on.
  std::size_t LineGet() const { return line_; }

 private:
  friend class CCsvReading;
  std::size_t start_ = 0;  // the byte where the record's line (or a blank line before it) begins
  std::size_t line_ = 1;
};

// One record, valid during the call that hands it out; its fields may be moved from.
struct CCsvRecord {
  std::vector<std::string> fields;
  CCsvRecordPlace place;
  std::string_view text;              // what the record was read from
  const std::string* file = nullptr;  // its name

  // The place where field `index` begins; past the last field, where the record ends.
  TextPlace PlaceOf(std::size_t index) const { return place.PlaceOf(text, *file, index); }
  // The places of every field, in one pass.
  std::vector<TextPlace> FieldPlaces() const {
    return place.PlacesOf(text, *file, fields.size());
  }
};

// Reads `text`, the content of the file `file` (named in messages), and calls `onRecord` for
// each record in order. A text that breaks the quoting rules (a quote inside an unquoted field,
// a character after a closing quote, a quote left open at the end) throws CFileFault at the
// offending character; so does anything `onRecord` throws.
void ReadCsvText(std::string_view text, const std::string& file,
                 const std::function<void(CCsvRecord&)>& onRecord);

// The libcsv settings this reader uses, for benchmarks that compare against the library read
// alone: records end at a line feed only, and a carriage return is the only character trimmed
// from the ends of unquoted fields.
int CsvIsSpace(unsigned char c);
int CsvIsTerminator(unsigned char c);

}  // namespace app
