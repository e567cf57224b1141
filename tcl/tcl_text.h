// Texts between UTF-8 and the form Tcl 8.6 keeps its strings in.
//
// Tcl 8.6 stores a string as "modified UTF-8": U+0000 as the two bytes C0 80, so that no
// string holds a zero byte, and a character beyond U+FFFF as two characters, the UTF-16
// surrogates, each in three bytes (CESU-8). Everything else is the same bytes as UTF-8.
//
//   TclFormFromUtf8("a")                 => "a"
//   TclFormFromUtf8("a\0b")              => "a\xC0\x80b"
//   TclFormFromUtf8("\xF0\x9F\x98\x80")  => "\xED\xA0\xBD\xED\xB8\x80"   (U+1F600)
//   Utf8FromTclForm of each right side   => its left side
//
// Texts without a zero byte and without a four-byte sequence are the same in both forms;
// TclFormNeeded and Utf8FormNeeded tell when a conversion can be skipped.
#pragma once

#include <string>
#include <string_view>

namespace tcl {

// Whether `utf8` may differ from its Tcl form: it holds a zero byte or a byte F0 or above
// (those that begin four-byte sequences, and bytes that begin none).
bool TclFormNeeded(std::string_view utf8);

// `utf8` in Tcl's form: each zero byte becomes C0 80 and each valid four-byte sequence the two
// three-byte surrogates of its character. Any other byte, invalid ones included, is kept.
std::string TclFormFromUtf8(std::string_view utf8);

// Whether `tclForm` may differ from its UTF-8 form: it holds a byte C0 or ED (the lead bytes
// of an encoded zero and of a surrogate).
bool Utf8FormNeeded(std::string_view tclForm);

// `tclForm`, a string as Tcl keeps it, in UTF-8: C0 80 becomes a zero byte and a high
// surrogate followed by a low one becomes the four-byte sequence of their character. A lone
// surrogate and any other byte are kept as they stand.
std::string Utf8FromTclForm(std::string_view tclForm);

}  // namespace tcl
