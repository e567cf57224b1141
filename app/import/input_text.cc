/*
 * Splits text into words, turns byte offsets into lines and columns, and gathers faults up to a
 * limit. PlaceInText starts at column 1 and lets AdvancePlace walk the bytes, so a caller with
 * many offsets can move one place forward instead of counting again from the start.
 */
#include "app/import/input_text.h"

namespace app {

void CFaultList::Add(const CFileFault& fault) {
  const auto keep = [this](const std::string& message) {
    if (faults_.size() < kMaxReportedFaults) {
      faults_.push_back(message);
    } else {
      ++more_;
    }
  };
  if (const auto* several = dynamic_cast<const CFileFaults*>(&fault)) {
    for (const std::string& message : several->FaultsGet()) keep(message);
    // Faults that the thrower only counted stay counted. With 19 kept, adding 3 messages and a
    // count of 2 keeps one message and raises more_ by 4.
    more_ += several->MoreGet();
  } else {
    keep(fault.what());
  }
}

void CFaultList::ThrowIfAny() const {
  if (!faults_.empty()) throw CFileFaults(faults_, more_);
}

TextPlace PlaceInText(const std::string& file, std::string_view text, std::size_t offset,
                      std::size_t start, std::size_t line) {
  TextPlace place{file, line, 1};
  AdvancePlace(place, text, start, offset);
  return place;
}

void AdvancePlace(TextPlace& place, std::string_view text, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      // In UTF-8 a two-byte "é" (C3 A9) moves the column by one, not two.
      ++place.column;  // not a continuation byte: a character begins here
    }
  }
}

std::vector<CInputWord> LineWords(std::string_view text, std::size_t begin, std::size_t end,
                                  EComments comments, std::size_t limit) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f'; };
  const auto stop = [&](char c) { return comments == EComments::eHash && c == '#'; };
  std::vector<CInputWord> words;
  std::size_t i = begin;
  while (i < end && words.size() < limit) {
    while (i < end && blank(text[i])) ++i;
    if (i == end || stop(text[i])) break;
    const std::size_t start = i;
    while (i < end && !blank(text[i]) && !stop(text[i])) ++i;
    // The offset counts from the start of text, not from begin, and the word is a view that lives
    // no longer than the text.
    words.push_back({text.substr(start, i - start), start});
  }
  return words;
}

}  // namespace app
