// Quoting a text so that it stays one word in a Tcl list or command.
//
//   QuoteListElement("abc")    => abc
//   QuoteListElement("a b")    => {a b}
//   QuoteListElement("")       => {}
//   QuoteListElement("#x")     => \#x
//   QuoteListElement("{a b")   => \{a\ b
//   EscapeListElement("a\nb")  => a\nb   (a backslash and the letter n)
//
// Splitting either result as a Tcl list gives back exactly the one original element, for every
// text of 8-bit characters.
#pragma once

#include <string>

namespace util {

// Returns `text` made safe as one list element: unchanged when it holds nothing special, in
// braces when it holds white space, '[', '$' or ';', and in the EscapeListElement form when it
// holds braces, backslashes or line feeds, or starts with '"' or '#'. The empty text gives {}.
std::string QuoteListElement(const std::string& text);

// Returns `text` with every character that Tcl would treat specially preceded by a backslash:
// white space, '$', ';', '[', backslash and braces; a leading '"' or '#'. Line feed, carriage
// return, vertical tab and form feed become \n, \r, \v and \f. The empty text gives {}.
std::string EscapeListElement(const std::string& text);

}  // namespace util
