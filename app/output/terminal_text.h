// Text made safe for a terminal: every text that the program writes in its lines form, its dump
// headers and its messages passes through TerminalText, so that a text from a design file or a
// command line cannot drive the terminal that shows it (retitle it, clear it, make it answer).
//
//   TerminalText("a\nb")          => a\nb          (a backslash and the letter n)
//   TerminalText("c\\d")          => c\\d
//   TerminalText("\x1b]0;x\x07")  => \x1b]0;x\x07
//   TerminalText("\u009b6n")      => \u009b6n      (the C1 control CSI)
//   TerminalText("\xe9t\xe9")     => \xe9t\xe9     (bytes that are not UTF-8)
//   TerminalText("été")           => été
#pragma once

#include <string>
#include <string_view>

namespace app {

// `text` with each line feed written \n, each backslash \\, each other C0 control, DEL and
// byte that is not part of a UTF-8 character \xHH (two lower-case hex digits), and each C1
// control (U+0080..U+009F) \u00HH. Every other character stays as it is, so the result is one
// line of printable UTF-8 text.
std::string TerminalText(std::string_view text);

// Whether `text` holds a byte that TerminalText writes as a \x or \u escape: a control other
// than line feed, DEL, a C1 control or a byte that is not part of a UTF-8 character.
bool HasTerminalControl(std::string_view text);

}  // namespace app
