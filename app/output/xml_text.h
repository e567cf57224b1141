// Text in the XML and HTML documents the program writes (the check's JUnit report, the package
// drawing and its page), by one rule:
//
//   AppendXmlText(out, "a<b & 'c'")         => a&lt;b &amp; &apos;c&apos;
//   AppendXmlAttribute(out, "two\nlines")   => two&#10;lines
//   AppendXmlText(out, "bell\x07")          => bell\x07   (a backslash, x, 0 and 7)
//
// The five markup characters are written as references (&amp; &lt; &gt; &quot; &apos;); a
// control character, which XML 1.0 cannot carry, and a byte that is not UTF-8 as TerminalText
// writes them (\xHH); a non-character (U+FFFE, U+FFFF, U+FDD0..U+FDEF), which XML cannot carry either, and
// a bidirectional control, which would make a name display as another, visibly as \uhhhh
// (IsHiddenCharacter); tab and line feed stay in character data and are written &#9; and
// &#10; in an attribute value, where XML would read them as spaces. Every other character
// stays as it is.
//
//   AppendXmlText(out, "a\u202eb\uffff")   => a\u202eb\uffff (backslashes, u and hex digits)
#pragma once

#include <string>
#include <string_view>

namespace app {

// Appends `text` as XML character data (an element's content).
void AppendXmlText(std::string& out, std::string_view text);

// Appends `text` as an attribute value, between double quotes.
void AppendXmlAttribute(std::string& out, std::string_view text);

// `text` as XML character data.
std::string XmlText(std::string_view text);

// `text` as an attribute value.
std::string XmlAttribute(std::string_view text);

}  // namespace app
