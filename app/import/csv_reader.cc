#include "app/import/csv_reader.h"

#include <csv.h>

#include <cstring>
#include <memory>

namespace app {

int CsvIsSpace(unsigned char c) { return c == '\r'; }
int CsvIsTerminator(unsigned char c) { return c == '\n'; }

TextPlace CCsvRecordPlace::PlaceOf(std::string_view text, const std::string& file,
                                   std::size_t index) const {
  // Blank lines before the record were skipped by the parser.
  std::size_t i = start_;
  std::size_t line = line_;
  while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) {
    if (text[i] == '\n') ++line;
    ++i;
  }
  const std::size_t lineStart = i;
  // Only the field boundaries are wanted here: the reader has already checked the quoting.
  bool quoted = false;
  for (std::size_t field = 0; field < index && i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && text[i] == ',') {
      ++field;
    } else if (!quoted && text[i] == '\n') {
      break;
    }
  }
  // `i` is where field `index` begins, or where the record ends.
  if (i > lineStart && i < text.size() && text[i] == '\n' && text[i - 1] == '\r') --i;
  return PlaceInText(file, text, i, lineStart, line);
}

std::vector<TextPlace> CCsvRecordPlace::PlacesOf(std::string_view text, const std::string& file,
                                                 std::size_t count) const {
  std::vector<TextPlace> places;
  if (count == 0) return places;
  places.reserve(count);
  std::size_t i = start_;
  std::size_t line = line_;
  while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) {
    if (text[i] == '\n') ++line;
    ++i;
  }
  TextPlace place{file, line, 1};
  std::size_t counted = i;  // `place` is where byte `counted` stands
  const auto placeAt = [&](std::size_t offset) {
    AdvancePlace(place, text, counted, offset);
    counted = offset;
    return place;
  };
  places.push_back(placeAt(i));
  bool quoted = false;
  for (; places.size() < count && i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && text[i] == ',') {
      places.push_back(placeAt(i + 1));
    } else if (!quoted && text[i] == '\n') {
      break;
    }
  }
  while (places.size() < count) places.push_back(PlaceOf(text, file, places.size()));
  return places;
}

// The state of one read: the parser, the record being read and where it stands.
class CCsvReading {
 public:
  CCsvReading(std::string_view text, const std::string& file,
              const std::function<void(CCsvRecord&)>& onRecord)
      : onRecord_(onRecord) {
    record_.text = text;
    record_.file = &file;
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) {
      throw CFileFault(file, "cannot read: out of memory");
    }
    csv_set_space_func(&parser_, CsvIsSpace);
    csv_set_term_func(&parser_, CsvIsTerminator);
  }
  ~CCsvReading() { csv_free(&parser_); }
  CCsvReading(const CCsvReading&) = delete;
  CCsvReading& operator=(const CCsvReading&) = delete;

  void Read() {
    const std::string_view text = record_.text;
    std::size_t begin = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    record_.place.start_ = begin;
    // Fed one line at a time: a record ends at the end of a piece, so the next one begins at
    // the next piece, whose line is known.
    while (begin < text.size()) {
      const void* feed = std::memchr(text.data() + begin, '\n', text.size() - begin);
      const std::size_t end =
          feed == nullptr ? text.size() : static_cast<const char*>(feed) - text.data() + 1;
      const std::size_t parsed = csv_parse(&parser_, text.data() + begin, end - begin,
                                           &CCsvReading::OnField, &CCsvReading::OnRecord, this);
      Rethrow();
      if (parsed != end - begin) Fail(begin + parsed);
      ++line_;
      begin = end;
      if (ended_) {
        record_.place.start_ = begin;
        record_.place.line_ = line_;
        ended_ = false;
      }
    }
    if (csv_fini(&parser_, &CCsvReading::OnField, &CCsvReading::OnRecord, this) != 0) {
      const TextPlace place = record_.PlaceOf(record_.fields.size());
      throw CFileFault(place, "a quoted field is not closed before the end of the file");
    }
    Rethrow();
  }

 private:
  static void OnField(void* data, std::size_t size, void* self) {
    auto* reading = static_cast<CCsvReading*>(self);
    if (reading->failure_) return;
    std::vector<std::string>& fields = reading->record_.fields;
    fields.emplace_back(static_cast<const char*>(data), size);
  }

  static void OnRecord(int, void* self) {
    auto* reading = static_cast<CCsvReading*>(self);
    reading->ended_ = true;
    if (reading->failure_) return;
    try {
      reading->onRecord_(reading->record_);
    } catch (...) {
      reading->failure_ = std::current_exception();
    }
    reading->record_.fields.clear();
  }

  // What the record callback threw, out of the parser's C frames.
  void Rethrow() {
    if (failure_) std::rethrow_exception(failure_);
  }

  [[noreturn]] void Fail(std::size_t offset) {
    const std::string_view text = record_.text;
    const TextPlace place =
        PlaceInText(*record_.file, text, offset, record_.place.start_, record_.place.line_);
    const unsigned char c = static_cast<unsigned char>(text[offset]);
    const std::string shown = c == '"'              ? "a quote"
                              : c > ' ' && c < 0x7F ? "\"" + std::string(1, char(c)) + "\""
                                                    : "a character";
    throw CFileFault(place, "cannot read the field: " + shown +
                                 (parser_.quoted ? " after the closing quote of a quoted field"
                                                 : " inside a field that is not quoted"));
  }

  const std::function<void(CCsvRecord&)>& onRecord_;
  csv_parser parser_{};
  CCsvRecord record_;
  std::size_t line_ = 1;  // of the piece being fed
  bool ended_ = false;    // whether the last piece ended a record
  std::exception_ptr failure_;
};

void ReadCsvText(std::string_view text, const std::string& file,
                 const std::function<void(CCsvRecord&)>& onRecord) {
  CCsvReading(text, file, onRecord).Read();
}

}  // namespace app
