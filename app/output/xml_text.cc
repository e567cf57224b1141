#include "app/output/xml_text.h"

#include <array>

#include "app/output/terminal_text.h"
#include "util/text/utf8.h"

namespace app {

namespace {

// What each byte is written as, in character data and in an attribute value; an empty text
// where the byte stays.
struct CXmlRule {
  std::array<std::string, 256> text;
  std::array<std::string, 256> attribute;

  CXmlRule() {
    for (int c = 0; c < 0x20; ++c) {
      if (c != '\t' && c != '\n') text[c] = TerminalText(std::string(1, static_cast<char>(c)));
    }
    text[0x7f] = TerminalText("\x7f");
    text['&'] = "&amp;";
    text['<'] = "&lt;";
    text['>'] = "&gt;";
    text['"'] = "&quot;";
    text['\''] = "&apos;";
    attribute = text;
    attribute['\t'] = "&#9;";
    attribute['\n'] = "&#10;";
  }
};

const CXmlRule& Rule() {
  static const CXmlRule rule;
  return rule;
}

void Append(std::string& out, std::string_view text,
            const std::array<std::string, 256>& replacements) {
  std::size_t run = 0;  // where the bytes not yet appended begin
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      const std::string& replacement = replacements[byte];
      if (!replacement.empty()) {
        out.append(text, run, i - run);
        out += replacement;
        run = i + 1;
      }
      ++i;
      continue;
    }
    const std::size_t length = util::Utf8CharLength(text, i);
    if (length == 0) {
      // A byte that is not UTF-8 would make the document unreadable.
      out.append(text, run, i - run);
      out += TerminalText(text.substr(i, 1));
      run = ++i;
    } else if (HiddenCharacterLength(text, i) != 0) {
      out.append(text, run, i - run);
      AppendHiddenCharacterEscape(out, text, i, length);
      run = i += length;
    } else {
      i += length;
    }
  }
  out.append(text, run, text.size() - run);
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) { Append(out, text, Rule().text); }

void AppendXmlAttribute(std::string& out, std::string_view text) {
  Append(out, text, Rule().attribute);
}

std::string XmlText(std::string_view text) {
  std::string out;
  AppendXmlText(out, text);
  return out;
}

std::string XmlAttribute(std::string_view text) {
  std::string out;
  AppendXmlAttribute(out, text);
  return out;
}

}  // namespace app
