// Conversion between the values of an enumeration and their texts, in a fixed order.
//
//   const cpp::enum_conv<EColour> kColours{{eRed, "red"}, {eGreen, "green"}};
//   kColours.TextGet(eGreen);            // "green"
//   kColours.ValueGet("red", &colour);   // true, colour == eRed
//   kColours.TextListGet();              // {"red", "green"}
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cpp {

template <class E>
class enum_conv {
 public:
  // The pairs in the order the text list gives them; values and texts are expected unique.
  enum_conv(std::initializer_list<std::pair<E, const char*>> pairs) {
    for (const auto& pair : pairs) {
      values_.push_back(pair.first);
      texts_.emplace_back(pair.second);
    }
  }

  // Every text, in the order of construction.
  const std::vector<std::string>& TextListGet() const { return texts_; }

  // The text of `value`; throws std::out_of_range when the value has none.
  const std::string& TextGet(E value) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (values_[i] == value) return texts_[i];
    }
    throw std::out_of_range("no text for enumeration value " +
                            std::to_string(static_cast<long long>(value)));
  }

  // Sets `*value` to the value of `text` (exact, case-sensitive) and returns true; returns
  // false and leaves `*value` alone when no value has that text.
  bool ValueGet(const std::string& text, E* value) const {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      if (texts_[i] == text) {
        *value = values_[i];
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<E> values_;
  std::vector<std::string> texts_;
};

}  // namespace cpp
