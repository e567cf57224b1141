/*
 * Appends the elements of a vector or a set, in the container's order, to a text the caller owns.
 */
#include "util/text/string_join.h"

namespace util {
namespace {

template <typename Elements>
void AppendAll(std::string* out, const Elements& elements, char separator) {
  if (out == nullptr) {
    return;
  }
  // A flag is needed because `out` may already hold text, and no separator goes between that and
  // the first element.
  bool first = true;
  for (const std::string& element : elements) {
    if (!first) {
      out->push_back(separator);
    }
    out->append(element);
    first = false;
  }
}

}  // namespace

void AppendJoined(std::string* out, const std::vector<std::string>& elements, char separator) {
  AppendAll(out, elements, separator);
}

void AppendJoined(std::string* out, const std::set<std::string>& elements, char separator) {
  AppendAll(out, elements, separator);
}

}  // namespace util
