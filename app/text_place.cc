/*
 * Turns a byte offset into a line and column, and formats such a place for messages.
 */
#include "app/text_place.h"

namespace app {

std::string PlaceText(const TextPlace& place) {
  return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

TextPlace PlaceInText(const std::string& file, std::string_view text, std::size_t offset,
                      std::size_t start, std::size_t line) {
  TextPlace place{file, line, 1};
  for (std::size_t i = start; i < offset && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++place.column;  // not a continuation byte: a character begins here
    }
  }
  return place;
}

}  // namespace app
