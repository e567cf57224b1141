#include "app/output/xml_text.h"

#include <array>

#include "app/output/terminal_text.h"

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
  const char* run = text.data();
  const char* const end = run + text.size();
  for (const char* c = run; c != end; ++c) {
    const std::string& replacement = replacements[static_cast<unsigned char>(*c)];
    if (replacement.empty()) continue;
    out.append(run, c);
    out += replacement;
    run = c + 1;
  }
  out.append(run, end);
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
