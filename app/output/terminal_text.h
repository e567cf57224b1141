// Text made safe for a terminal: every text that the program writes in its lines form, its dump
// headers and its messages passes through TerminalText, so that a text from a design file or a
// command line cannot drive the terminal that shows it (retitle it, clear it, make it answer).
//
//   TerminalText("a\nb")          => a\nb          (a backslash and the letter n)
//   TerminalText("c\\d")          => c\\d
//   TerminalText("\x1b]0;x\x07")  => \x1b]0;x\x07
//   TerminalText("\u009b6n")      => \u009b6n      (the C1 control CSI)
//   TerminalText("\xe9t\xe9")     => \xe9t\xe9     (bytes that are not UTF-8)
//   TerminalText("a\u202eb")      => a\u202eb      (a bidirectional control)
//   TerminalText("\uffff")        => \uffff        (a non-character)
//   TerminalText("été")           => été
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// `text` with each line feed written \n, each backslash \\, each other C0 control, DEL and
// byte that is not part of a UTF-8 character \xHH (two lower-case hex digits), each C1
// control (U+0080..U+009F) \u00HH, and each hidden character (IsHiddenCharacter) \uhhhh.
// Every other character stays as it is, so the result is one line of
// printable UTF-8 text that shows its characters in the order they are stored.
std::string TerminalText(std::string_view text);

// Whether `text` holds a byte that TerminalText writes as a \x or \u escape: a control other
// than line feed, DEL, a C1 control, a hidden character or a byte that is not part of a UTF-8
// character.
bool HasTerminalControl(std::string_view text);

// Whether the character `code` is one that no output shows as itself: a bidirectional control
// (U+202A..U+202E, U+2066..U+2069), which makes a name display as another, or a non-character
// of the first plane (U+FDD0..U+FDEF, U+FFFE, U+FFFF), which XML cannot hold or browsers
// refuse. (The non-characters of the other planes are valid XML and harmless on a terminal;
// Tcl 8.6 could not read them back from an escape.)
bool IsHiddenCharacter(char32_t code);

// The length of the hidden character that begins text[at], or 0 when none does there.
std::size_t HiddenCharacterLength(std::string_view text, std::size_t at);

// Appends the escape of the hidden character of `length` bytes at text[at]: \uhhhh
// (lower-case hex digits).
void AppendHiddenCharacterEscape(std::string& out, std::string_view text, std::size_t at,
                                 std::size_t length);

}  // namespace app
