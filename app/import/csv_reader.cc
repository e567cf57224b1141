#include "app/import/csv_reader.h"

#include <csv.h>

#include <utility>

#include "app/import/input_lines.h"

namespace app {

int CsvIsSpace(unsigned char c) { return c == '\r'; }
int CsvIsTerminator(unsigned char c) { return c == '\n'; }

namespace {

// The byte where the record's first field begins: past the line ends and carriage returns
// before it, which the parser skips; `line` is moved on past the line feeds.
std::size_t FirstFieldOffset(std::string_view text, std::size_t& line) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) {
    if (text[i] == '\n') ++line;
    ++i;
  }
  return i;
}

}  // namespace

TextPlace CCsvRecord::PlaceOf(std::size_t index) const {
  std::size_t first = line;
  std::size_t i = FirstFieldOffset(text, first);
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
  return PlaceInText(*file, text, i, lineStart, first);
}

std::vector<TextPlace> CCsvRecord::FieldPlaces() const {
  const std::size_t count = fields.size();
  std::vector<TextPlace> places;
  if (count == 0) return places;
  places.reserve(count);
  std::size_t first = line;
  std::size_t i = FirstFieldOffset(text, first);
  TextPlace place{*file, first, 1};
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
  while (places.size() < count) places.push_back(PlaceOf(places.size()));
  return places;
}

struct CCsvReader::CParser {
  csv_parser parser{};
};

CCsvReader::CCsvReader(const std::string& file, std::function<void(CCsvRecord&)> onRecord)
    : onRecord_(std::move(onRecord)), parser_(std::make_unique<CParser>()) {
  record_.file = &file;
  if (csv_init(&parser_->parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    throw CFileFault(file, "cannot read: out of memory");
  }
  csv_set_space_func(&parser_->parser, CsvIsSpace);
  csv_set_term_func(&parser_->parser, CsvIsTerminator);
}

CCsvReader::~CCsvReader() { csv_free(&parser_->parser); }

void CCsvReader::ReadLine(std::string_view line) {
  ++line_;
  if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  // A line of carriage returns alone, between records, is a blank line: the parser skips it,
  // and so it is not kept.
  if (recordText_.empty() && line.find_first_not_of("\r\n") == std::string_view::npos) {
    record_.line = line_ + 1;
    csv_parse(&parser_->parser, line.data(), line.size(), &CCsvReader::OnField,
              &CCsvReader::OnRecord, this);
    return;
  }
  // Fed one line at a time: a record ends at the end of a line, so the next one begins on the
  // next line, whose number is known. A record of one line is read from the line itself; only
  // one that goes on (a quoted field holding a line end) is kept until its end.
  if (recordText_.empty()) {
    record_.line = line_;
    record_.text = line;
  } else {
    recordText_.append(line);
    record_.text = recordText_;
  }
  const std::size_t parsed = csv_parse(&parser_->parser, line.data(), line.size(),
                                       &CCsvReader::OnField, &CCsvReader::OnRecord, this);
  Rethrow();
  if (parsed != line.size()) Fail(record_.text.size() - line.size() + parsed);
  if (ended_) {
    recordText_.clear();
    record_.line = line_ + 1;
    ended_ = false;
  } else if (recordText_.empty()) {
    recordText_.assign(line);  // the record goes on past this line
  }
}

void CCsvReader::Finish() {
  record_.text = recordText_;
  if (csv_fini(&parser_->parser, &CCsvReader::OnField, &CCsvReader::OnRecord, this) != 0) {
    const TextPlace place = record_.PlaceOf(record_.fields.size());
    throw CFileFault(place, "a quoted field is not closed before the end of the file");
  }
  Rethrow();
}

void CCsvReader::OnField(void* data, std::size_t size, void* self) {
  auto* reader = static_cast<CCsvReader*>(self);
  if (reader->failure_) return;
  reader->record_.fields.emplace_back(static_cast<const char*>(data), size);
}

void CCsvReader::OnRecord(int, void* self) {
  auto* reader = static_cast<CCsvReader*>(self);
  reader->ended_ = true;
  if (reader->failure_) return;
  try {
    reader->onRecord_(reader->record_);
  } catch (...) {
    reader->failure_ = std::current_exception();
  }
  reader->record_.fields.clear();
}

void CCsvReader::Rethrow() {
  if (failure_) std::rethrow_exception(failure_);
}

void CCsvReader::Fail(std::size_t offset) {
  const std::string_view text = record_.text;
  const TextPlace place = PlaceInText(*record_.file, text, offset, 0, record_.line);
  const unsigned char c = static_cast<unsigned char>(text[offset]);
  const std::string shown = c == '"'              ? "a quote"
                            : c > ' ' && c < 0x7F ? "\"" + std::string(1, char(c)) + "\""
                                                  : "a character";
  throw CFileFault(place, "cannot read the field: " + shown +
                              (parser_->parser.quoted ? " after the closing quote of a quoted field"
                                                      : " inside a field that is not quoted"));
}

void ReadCsvText(std::string_view text, const std::string& file,
                 const std::function<void(CCsvRecord&)>& onRecord) {
  CInputLines lines(file, util::TextPieces(text));
  CCsvReader reader(file, onRecord);
  while (lines.Next()) reader.ReadLine(lines.LineWithFeed());
  reader.Finish();
}

}  // namespace app
