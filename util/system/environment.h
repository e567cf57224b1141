// Reading environment variables, also as lists of ';'-separated elements.
//
//   CEnvironmentList list("SEARCH");  // SEARCH=";a;;b;"
//   for (const std::string& element : list) { ... }  // a, then b
#pragma once

#include <boost/tokenizer.hpp>

#include <string>

namespace util {

// Returns the value of the environment variable `name`; the empty text when it is not set.
std::string GetEnv(const std::string& name);

// The value of one environment variable, read once at construction, and the sequence of its
// non-empty elements between ';' characters. The elements refer into the object's own copy of
// the value, so the object can be neither copied nor moved.
class CEnvironmentList {
 public:
  using Tokenizer = boost::tokenizer<boost::char_separator<char>>;
  using const_iterator = Tokenizer::iterator;

  // Reads the variable `name` with GetEnv; an unset or empty variable has no elements.
  explicit CEnvironmentList(const std::string& name);
  CEnvironmentList(const CEnvironmentList&) = delete;
  CEnvironmentList& operator=(const CEnvironmentList&) = delete;

  // The elements in order, empty pieces left out: ";a;;b;" gives a and b.
  const_iterator begin() const { return m_elements.begin(); }
  const_iterator end() const { return m_elements.end(); }

 private:
  const std::string m_value;
  const Tokenizer m_elements;
};

}  // namespace util
