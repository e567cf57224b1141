/*
 * Checks the loader through its two entry points, LoadDesignText and LoadDesignFile, and checks
 * the fast walk beneath them against the stream path. Most tests change one spot of a small
 * constant design with Edited or EditedV2, load it, and compare either its facts (Load) or its
 * whole error message (LoadError). Because the loader falls back to the stream path without a
 * sign, Walks calls the walk directly to show which texts it reads itself. Outcome then puts facts
 * and message side by side for comparing the two paths. Tests that need a file write it at a
 * TempPath of their own, close it, load it and remove it.
 */
#include "host/design_file/design_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/db/fpga_database.h"
#include "host/design_file/internal/design_hand_off.h"
#include "host/design_file/internal/json_walk.h"
#include "host/design_file/internal/padded_text.h"
#include "host/design_file/internal/stream_load.h"
#include "testing/design_facts.h"
#include "testing/design_generator.h"

namespace host {
namespace {

// A file name of this process's own in the test's temporary folder, so that test programs of
// several build trees run at once write different files.
std::string TempPath(const std::string& name) {
  // The process id keeps programs apart, not tests of one program: two tests that pass the same
  // `name` would share a file, so each needs a name of its own. TempDir() ends with a separator,
  // so the name follows it directly.
  return ::testing::TempDir() + name + "_" + std::to_string(::getpid()) + ".json";
}

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// A small design touching every member of the format.
const char* const kDesign = R"({
  "version": 1,
  "library": {
    "vendors": [
      {"name": "Acme", "tools": [
        {"name": "AcmeStudio", "families": [
          {"name": "AX7", "devices": [{"name": "AX7-100", "packages": ["FG484", "CS324"]}]},
          {"name": "AX5"}
        ]}
      ]},
      {"name": "Bolt", "tools": [{"name": "BoltWorks"}]}
    ],
    "pins": [
      {"id": "A1", "function": "IO_L1P_34", "bank": "34", "diffName": "A2", "vrefGroup": "VREF_34"},
      {"id": "A2", "function": "IO_L1N_34", "bank": "34", "diffName": "A1", "vrefGroup": "VREF_34"},
      {"id": "B1", "function": "GND"}
    ],
    "properties": {
      "ioStandards": [
        {"name": "LVCMOS33", "values": {"SLEW": ["SLOW", "FAST"], "STRENGTH": ["4", "8 mA"]}},
        {"name": "SSTL15", "values": {"SLEW": ["FAST", ""]}}
      ],
      "global": {"PCICLAMP": ["ON", "", "ON"]}
    }
  },
  "design": {
    "part": {"vendor": "Acme", "tool": "AcmeStudio", "family": "AX7", "device": "AX7-100", "package": "FG484"},
    "pins": [
      {"number": "A1", "name": "IO_A1", "libraryPin": "A1", "swapGroup": "G1"},
      {"number": "A2", "name": "IO_A2", "libraryPin": "A2"},
      {"number": "B1", "name": "GND_B1", "libraryPin": "B1", "swapGroup": ""}
    ],
    "signals": [
      {"name": "clk", "hdlName": "top/clk", "ioStandard": "LVCMOS33", "direction": "in"},
      {"name": "d0", "hdlName": "top/d[0]", "ioStandard": "SSTL15", "swapGroup": "dq", "direction": "inout"}
    ],
    "ioStandards": ["LVCMOS33", "SSTL15", "", "LVCMOS33"],
    "types": ["DATA", "CLOCK"]
  }
})";

// The loaded design is a temporary that is destroyed at the end of this statement, so CDesignFacts
// must not refer into it. A text that fails to load throws out of here and fails the calling test,
// which suits texts expected to be sound.
CDesignFacts Load(const std::string& text) { return FactsGet(*LoadDesignText(text, "t.json")); }

// The message of the load of `text`, or "loaded" when it loads.
std::string LoadError(const std::string& text) {
  // Only CDesignLoadError is turned into text. An exception of another type escapes and fails the
  // test, which holds the loader to its promise of one error type for a faulty text.
  try {
    LoadDesignText(text, "t.json");
    return "loaded";
  } catch (const CDesignLoadError& e) {
    return e.what();
  }
}

TEST(DesignLoader, LoadsEveryMemberIntoTheDatabase) {
  const CDesignFacts facts = Load(kDesign);
  // Each entry is the path from the vendor down, with a parent listed before its children and
  // siblings in the text's order. AX5 has no devices and Bolt's tool no families, yet both still
  // appear: a missing list means an empty one.
  EXPECT_THAT(
      facts.hierarchy,
      ElementsAre("Acme", "Acme/AcmeStudio", "Acme/AcmeStudio/AX7", "Acme/AcmeStudio/AX7/AX7-100",
                  "Acme/AcmeStudio/AX7/AX7-100/FG484", "Acme/AcmeStudio/AX7/AX7-100/CS324",
                  "Acme/AcmeStudio/AX5", "Bolt", "Bolt/BoltWorks"));
  // The fields are joined by single spaces, so an absent one leaves its space behind. B1 gives
  // only an id and a function, hence "B1 GND" followed by three spaces for bank, diffName and
  // vrefGroup.
  EXPECT_THAT(facts.libraryPins,
              ElementsAre("A1 IO_L1P_34 34 A2 VREF_34", "A2 IO_L1N_34 34 A1 VREF_34", "B1 GND   "));
  // A2 leaves out its swap group and B1 gives an empty one; both end in the same trailing space,
  // so absent and empty read alike.
  EXPECT_THAT(facts.pins, ElementsAre("A1 IO_A1 G1", "A2 IO_A2 ", "B1 GND_B1 "));
  // The swap group stands between the standard and the direction. The two spaces in clk's line are
  // its missing group, where d0 shows "dq".
  EXPECT_THAT(facts.signals,
              ElementsAre("clk top/clk LVCMOS33  in", "d0 top/d[0] SSTL15 dq inout"));
  // This is the design's own list, taken as it stands: the empty name and the second LVCMOS33 are
  // kept.
  EXPECT_THAT(facts.ioStandards, ElementsAre("LVCMOS33", "SSTL15", "", "LVCMOS33"));
  EXPECT_THAT(facts.types, ElementsAre("DATA", "CLOCK"));
}

TEST(DesignLoader, JoinsPropertyValuesInTheOrderOfTheStandardsKeepingDuplicates) {
  const CDesignFacts facts = Load(kDesign);
  // LVCMOS33 gives SLOW and FAST, then SSTL15 gives FAST and an empty value. The result has four
  // entries, so neither the repeated FAST nor the empty text may be dropped while joining.
  EXPECT_THAT(facts.slew, ElementsAre("SLOW", "FAST", "FAST", ""));
  // Only LVCMOS33 has STRENGTH; a standard without the property adds nothing, not even an empty
  // entry.
  EXPECT_THAT(facts.strength, ElementsAre("4", "8 mA"));
  // PCICLAMP is given only under "global", so the list gathered from the I/O standards stays empty
  // while the global one holds all three values.
  EXPECT_THAT(facts.pciClampIo, IsEmpty());
  EXPECT_THAT(facts.pciClampGlobal, ElementsAre("ON", "", "ON"));
}

TEST(DesignLoader, MembersMayComeInAnyOrder) {
  // nlohmann::json keeps object members sorted by name: the design then precedes the library,
  // "devices" precedes a family's "name" and "version" comes last.
  const std::string sorted = nlohmann::json::parse(kDesign).dump(1);
  // Guards the test itself: if the dump kept the original order, the comparison below would hold
  // without trying another order at all.
  ASSERT_LT(sorted.find("\"design\""), sorted.find("\"library\""));
  EXPECT_TRUE(Load(sorted) == Load(kDesign));
}

TEST(DesignLoader, ReportsSyntaxErrorsWithTheParsersLineAndColumn) {
  // nlohmann::json::parse's own message is the oracle for the place.
  const char* const cases[] = {"", "{", "{\"version\": 1,\n  \"library\": {,}}", "{\n\n  \"a\" 1}",
                               "{\"v\": tru}"};
  for (const char* text : cases) {
    // Adds the text to the report of a failure inside the loop, since the cases share the same
    // assertion lines.
    SCOPED_TRACE(text);
    std::string expected;
    try {
      const nlohmann::json parsed = nlohmann::json::parse(text);
      // Reached only when the parser accepts a text meant to be broken. `expected` is then still
      // empty, so the comparison after the try fails too.
      ADD_FAILURE() << "parsed: " << parsed.dump();
    } catch (const nlohmann::json::parse_error& e) {
      const std::string what = e.what();
      const std::size_t at = what.find(" at line ");
      ASSERT_NE(at, std::string::npos) << what;
      const std::size_t comma = what.find(", column ", at);
      const std::size_t colon = what.find(": ", comma);
      expected = "t.json:" + what.substr(at + 9, comma - at - 9) + ":" +
                 what.substr(comma + 9, colon - comma - 9) + ": " + what.substr(colon + 2);
    }
    EXPECT_EQ(LoadError(text), expected);
  }
}

// The faults that the parser's own words leave unclear are named as such, by their place.
TEST(DesignLoader, NamesTheCommonFaultsOfTextThatIsNotJson) {
  struct {
    // A std::string, not a char pointer, because some cases hold a NUL byte in the middle and are
    // built with an explicit length; a plain literal would end at that byte.
    std::string text;
    // Lines and columns count from 1 and in bytes. In the first case the quote that opens the
    // value is byte 7, "caf" takes 8 to 10 and 0xE9 is 11. A trailing comma is reported at the
    // comma, even when the bracket is two lines below. A line feed inside a string counts as
    // already read, so the place is column 0 of the next line.
    std::string message;
  } const cases[] = {
      // Latin-1: the byte's value, never the byte; a truncated character by its first byte.
      {"{\"a\": \"caf\xe9\"}", "t.json:1:11: not UTF-8: byte 0xE9 (a design file is UTF-8 text)"},
      {"{\n \"a\": \"\xff\"}", "t.json:2:8: not UTF-8: byte 0xFF (a design file is UTF-8 text)"},
      {"{\"a\": \"\xe2\x82x\"}", "t.json:1:8: not UTF-8: byte 0xE2 (a design file is UTF-8 text)"},
      {"{\xe9: 1}", "t.json:1:2: unexpected byte 0xE9 outside a string"},
      {"{\"version\": 1,\n  // a remark\n}", "t.json:2:3: a comment, which JSON does not allow"},
      {"{\"version\": 1 /* a remark */}", "t.json:1:15: a comment, which JSON does not allow"},
      {"{\"a\": [1,\n 2,\n ],\n}",
       "t.json:2:3: a comma before ']', which JSON does not allow after the last element"},
      {"{\"version\": 1,\n\n}",
       "t.json:1:14: a comma before '}', which JSON does not allow after the last member"},
      {"{\"version\": 1} x", "t.json:1:16: text after the end of the document"},
      {"{\"version\": 1}\n\n\n  ]", "t.json:4:3: text after the end of the document"},
      // The parser takes a NUL byte for the end of the text: the loader looks past it.
      {std::string("{\"version\": 1}\0garbage", 23),
       "t.json:1:15: text after the end of the document (a NUL byte)"},
      {std::string("{\"version\":\n\0 1}", 17),
       "t.json:2:1: a NUL byte before the end of the document"},
      // A line feed inside a string: the parser's excerpt would show the earlier line too.
      {"{\"a\":\n\n \"abc\ndef\"}",
       "t.json:4:0: syntax error while parsing value - invalid string: control character U+000A "
       "(LF) must be escaped to \\u000A or \\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LoadError(c.text), c.message);
  }
}

// A file past a limit is refused at the byte past it, wherever it is read from, and no text is
// gathered whole first: the limits are what bounds memory on an endless input.
TEST(DesignLoader, RefusesFilesAndTextsPastTheirLimits) {
  CDesignLimits limits;
  limits.maxFileSize = 100;
  // Small enough that each boundary can be hit with a short text, from both sides.
  limits.maxTextSize = 8;
  const auto error = [&](const std::string& text) {
    try {
      LoadDesignText(text, "t.json", limits);
      return std::pair{std::string("loaded"), EDesignLimit::eNone};
    } catch (const CDesignLoadError& e) {
      // The copy into a std::string gives this return the same pair type as the one above, which
      // the deduced return type of the lambda requires. It also keeps the message after the
      // exception is gone.
      return std::pair{std::string(e.what()), e.LimitGet()};
    }
  };
  // The object takes 14 bytes, so 80 spaces and 6 more make exactly 100, which is read and fails
  // only for its missing field. With 7 more the text has 101 bytes and is refused for its size
  // before its content matters.
  const std::string spaces(80, ' ');
  struct {
    // The text limit counts bytes as written, without the quotes. The key 123456789 starts at
    // column 3, so its ninth byte is column 11. In the key with an escaped quote, the escape
    // counts as two bytes, which puts the ninth at column 11 again, where counting decoded
    // characters would give 12. The number starts at column 2 of its line, so its ninth digit is
    // column 10.
    std::string text;
    std::string message;
    EDesignLimit limit;
  } const cases[] = {
      {"{\"version\": 1}" + spaces + std::string(6, ' '),
       "t.json: top level: missing field \"library\"", EDesignLimit::eNone},
      {"{\"version\": 1}" + spaces + std::string(7, ' '),
       "t.json: the file is larger than 100 bytes, the limit for a design file",
       EDesignLimit::eFileSize},
      {"{\"12345678\": 1}",
       "t.json: /12345678: unknown field \"12345678\"; known fields: version, "
       "library, design",
       EDesignLimit::eNone},
      {"{\"123456789\": 1}",
       "t.json:1:11: a string or number longer than 8 bytes, the limit for one text",
       EDesignLimit::eTextSize},
      {"{\"a\\\"2345678\": 1}",
       "t.json:1:11: a string or number longer than 8 bytes, the limit for one text",
       EDesignLimit::eTextSize},
      {"{\"version\":\n 1234567890}",
       "t.json:2:10: a string or number longer than 8 bytes, the limit for one text",
       EDesignLimit::eTextSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(error(c.text), std::pair(c.message, c.limit));
  }
  // The default limits: 1 GiB a file, 1 MiB a text.
  EXPECT_EQ(LoadError("[\"" + std::string(1 << 20, 'x') + "\"]"),
            "t.json: top level: expected an object, found an array");
  // The text starts at column 3, after the bracket and the quote, so byte 1,048,577 of it stands
  // at column 1,048,579. The load above has a text of exactly 1,048,576 bytes, which passes the
  // limit and fails only because the top level is an array.
  EXPECT_EQ(LoadError("[\"" + std::string((1 << 20) + 1, 'x') + "\"]"),
            "t.json:1:1048579: a string or number longer than 1 MiB, the limit for one text");
}

// A file is read in pieces: places count on over their boundaries, and a file of the sample's
// size loads as its text does.
TEST(DesignLoader, ReadsAFileAsAStreamOfPieces) {
  const std::string path = TempPath("design_loader_test_stream");
  const auto loadFile = [&](const std::string& text) {
    {
      std::FILE* file = std::fopen(path.c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), file);
      // The file must be closed before it is loaded: until then part of the text may still wait in
      // the stdio buffer, and the load would see a shorter file.
      std::fclose(file);
    }
    try {
      LoadDesignFile(path);
      return std::string("loaded");
    } catch (const CDesignLoadError& e) {
      return std::string(e.what());
    }
  };
  const std::string lines(200000, '\n');
  EXPECT_EQ(loadFile(lines + "  {]"),
            path +
                ":200001:4: syntax error while parsing object key - unexpected ']'; expected "
                "string literal");
  // The length of 15 takes in the NUL byte after the 14 bytes of the object, so the fault is at
  // column 15 of the last line.
  EXPECT_EQ(loadFile(lines + std::string("{\"version\": 1}\0", 15)),
            path + ":200001:15: text after the end of the document (a NUL byte)");
  // White space after the document is no fault, however much of it there is.
  EXPECT_EQ(loadFile(std::string(kDesign) + lines), "loaded");
  std::remove(path.c_str());
}

TEST(DesignLoader, ReportsANumberTooLargeToReadWithoutTheParsersTag) {
  const std::string message = LoadError("{\"version\": 4e44444}");
  // Only the line is fixed here, not the column; the check is about the words, which must come
  // without the exception's bracketed tag.
  EXPECT_THAT(message, StartsWith("t.json:1:"));
  EXPECT_THAT(message, EndsWith(": number overflow parsing '4e44444'"));
  EXPECT_THAT(message, Not(HasSubstr("json.exception")));
}

// A text of the small design with `from` replaced by `to` (each must occur once).
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = kDesign;
  // A `from` that is not found is reported here, and the replace below then throws
  // std::out_of_range, so a case that no longer matches the design cannot pass as an unchanged
  // text.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A second occurrence would leave it open which place a case means to change, and the JSON
  // pointers expected by the tests depend on that place.
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// Texts around the small design that the fast walk reads itself or gives up on.
struct CWalkCase {
  std::string text;
  bool walked;  // the walk reads it: it is a design that loads
};

std::vector<CWalkCase> WalkCases() {
  const std::string design = kDesign;
  // The sections the other way round, the version last: the part and the pins wait for the
  // library, their texts kept beyond the objects they were read from.
  const std::size_t library = design.find("\"library\"");
  // The quotes are part of the search: they keep "design" and "library" from matching inside
  // longer names such as "libraryPin".
  const std::size_t designAt = design.find("\"design\"");
  // Cuts the original text instead of dumping a parsed document, so its spacing stays. The design
  // section runs up to the brace that closes the whole text, the library section up to the comma
  // before "design", and the version is added with a closing brace of its own.
  const std::string reordered =
      "{" + design.substr(designAt, design.rfind('}') - designAt) + ", " +
      design.substr(library, design.rfind(',', designAt) - library) + ", \"version\": 1}";
  // The cases marked false are of two kinds. Some are not JSON, such as 01 as a number, a missing
  // comma or an unpaired surrogate. Others are sound JSON but no design that loads, such as
  // version 3, the key "Types" or an empty object. The number 18446744073709551616 is 2 to the
  // power of 64, one more than an unsigned 64-bit integer holds.
  return {
      {design, true},
      {design + "\n\n  \t", true},
      {reordered, true},
      // A key is a field's name only when it is all of it.
      {Edited("{\"name\": \"Bolt\"", "{\"nam\": \"Bolt\""), false},
      {Edited("{\"name\": \"Bolt\"", "{\"names\": \"Bolt\""), false},
      {Edited("{\"name\": \"Bolt\"", R"({"name\"": "Bolt")"), false},
      {Edited("\"types\"", "\"Types\""), false},
      // Escapes are read as the texts they stand for, in values and in keys.
      {Edited("\"top/clk\"", R"("top\/clk\u00e9\ud83d\ude00\"\\")"), true},
      {Edited("{\"name\": \"Bolt\"", R"({"na\u006de": "Bolt")"), true},
      {design + " {}", false},
      {design + " x", false},
      {Edited("\"version\": 1", "\"version\": 1.0"), false},
      {Edited("\"version\": 1", "\"version\": 01"), false},
      {Edited("\"version\": 1", "\"version\": -1"), false},
      {Edited("\"version\": 1", "\"version\": 3"), false},
      {Edited("\"version\": 1", "\"version\": 18446744073709551616"), false},
      {Edited("\"version\": 1", "\"version\": true"), false},
      {Edited("\"version\": 1", "\"version\": null"), false},
      {Edited("\"top/clk\"", R"("\ud800")"), false},
      {Edited("\"top/clk\"", R"("\udc00x")"), false},
      {Edited("\"top/clk\"", R"("\uZZZZ")"), false},
      {Edited("\"top/clk\"", R"("\x")"), false},
      {Edited("\"top/clk\"", "\"top\nclk\""), false},
      {Edited("\"top/clk\"", "\"top\xe9\""), false},
      {Edited("\"top/clk\"", std::string("\"top\0clk\"", 9)), false},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX5\", \"name\": \"AX5\"}"), false},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX5\",}"), false},
      {Edited("{\"name\": \"AX5\"}", "{\"name\" \"AX5\"}"), false},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX5\" \"x\": 1}"), false},
      // A value left unread by the walk, then a ':' and a value, one '}' too many.
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX5\": [\"x\"]}}"), false},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX5\": {}}}"), false},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": [[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]}"), false},
      {Edited("\"types\": [\"DATA\", \"CLOCK\"]", "\"types\": [\"DATA\" \"CLOCK\"]"), false},
      {"", false},
      {"[]", false},
      {"{}", false},
      {"\"x\"", false},
      {"{\"version\": 2}", false},
  };
}

// Whether the fast walk reads `text` itself, with `maxTextSize` as the text limit.
bool Walks(const std::string& text, std::uint64_t maxTextSize = 1 << 20) {
  // `records` is built on `handOff`, so `handOff` is declared first and destroyed last.
  design_file::CDesignHandOff handOff;
  design_file::CDesignRecords records(handOff);
  design_file::CPaddedText padded(text);
  // Calls the walk itself, because LoadDesignText would hide a walk that gave up: the stream path
  // would load the text in its place. The design is not built from the hand-off, so the result is
  // the walk's answer alone.
  return design_file::WalkJson(padded, maxTextSize, records);
}

// A sound design is read by the walk; whatever it gives up on goes the stream path.
TEST(DesignLoader, TheWalkReadsASoundDesignAndGivesUpOnAnythingElse) {
  for (const CWalkCase& c : WalkCases()) {
    SCOPED_TRACE(c.text);
    // Compared in both directions: a sound text that the walk gives up on would still load, only
    // by the slower path, and no other check over these cases would notice.
    EXPECT_EQ(Walks(c.text), c.walked);
  }
  // A text at the limit is walked; one byte past it is not ("ioStandards", the longest text,
  // has 11 bytes).
  EXPECT_TRUE(Walks(kDesign, 11));
  EXPECT_FALSE(Walks(kDesign, 10));
}

// What loading `text` gives: its facts, or its message.
std::pair<std::string, std::optional<CDesignFacts>> Outcome(
    const std::function<std::unique_ptr<db::CFpgaDatabase>()>& load) {
  // A failed load gives no facts, so two failures have equal second members whatever their
  // messages are. Callers must compare the first member too, or know that one side has loaded.
  try {
    return {"loaded", FactsGet(*load())};
  } catch (const CDesignLoadError& e) {
    return {e.what(), std::nullopt};
  }
}

// Whichever path reads a text, the design or the message is the one the stream path gives.
TEST(DesignLoader, LoadsEveryTextAsTheStreamPathDoes) {
  for (const CWalkCase& c : WalkCases()) {
    SCOPED_TRACE(c.text);
    const auto loaded = Outcome([&] { return LoadDesignText(c.text, "t.json"); });
    // The same file name and the default limits as the load above, so that any difference comes
    // from the path taken and not from the arguments.
    const auto streamed = Outcome([&] { return design_file::LoadByStream(c.text, "t.json", {}); });
    EXPECT_EQ(loaded.first, streamed.first);
    EXPECT_TRUE(loaded.second == streamed.second);
  }
}

// A design of several megabytes, whose passed text and token index the walk gives back as it
// goes, loads from a file and from memory as the stream path loads it.
TEST(DesignLoader, LoadsALargeDesignAsTheStreamPathDoes) {
  const std::string text = GenerateDesignText(8000, 8000);
  // 2u << 20 is 2,097,152 bytes. If the generator came to write less, the test would stop here and
  // not go on with a text too small for what it is about.
  ASSERT_GT(text.size(), 2u << 20);
  const std::string path = TempPath("design_loader_test_large");
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  const auto streamed = Outcome([&] { return design_file::LoadByStream(text, path, {}); });
  // The checks on the facts below lean on this: `streamed` holds facts, so a load that fails gives
  // nullopt and compares unequal.
  ASSERT_EQ(streamed.first, "loaded");
  // Shows that the walk reads this text to its end. Without it, the two comparisons below would
  // also hold if the walk gave up and the stream path did the work.
  EXPECT_TRUE(Walks(text));
  EXPECT_TRUE(Outcome([&] { return LoadDesignFile(path); }).second == streamed.second);
  EXPECT_TRUE(Outcome([&] { return LoadDesignText(text, path); }).second == streamed.second);
  std::remove(path.c_str());
}

// The walk gives back the pages of a file it has passed; a fault after them is named from the
// file read again, as the stream path names it.
TEST(DesignLoader, ReadsAFileAgainForAFaultAfterThePagesItGaveBack) {
  const std::string path = TempPath("design_loader_test_again");
  std::string types;
  // Builds "T0", "T1" and so on up to "T299999", with a comma before each but the first: about 3.2
  // million bytes in all. "types" is the last member of the small design, so nearly the whole file
  // lies before the end of this list.
  for (int i = 0; i < 300000; ++i) types += (i == 0 ? "\"T" : ", \"T") + std::to_string(i) + '"';
  const std::string big =
      Edited("\"types\": [\"DATA\", \"CLOCK\"]", "\"types\": [" + types + "]");
  ASSERT_GT(big.size(), 2u << 20);
  const auto loadFile = [&](const std::string& text) {
    {
      std::FILE* file = std::fopen(path.c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);
    }
    return Outcome([&] { return LoadDesignFile(path); });
  };
  // The file without the fault loads, so the failure below comes from the added number and not
  // from the size of the list.
  EXPECT_EQ(loadFile(big).first, "loaded");
  // The names take the indexes 0 to 299999, so the number 7 is element 300000, the index expected
  // in the message. By then the walk has passed millions of bytes, which is what makes a second
  // reading of the file necessary.
  const std::string faulty =
      Edited("\"types\": [\"DATA\", \"CLOCK\"]", "\"types\": [" + types + ", 7]");
  const auto loaded = loadFile(faulty);
  EXPECT_EQ(loaded.first, Outcome([&] {
              return design_file::LoadByStream(faulty, path, {});
            }).first);
  // The check above only shows that both paths agree; this one fixes the message itself, so that
  // they cannot agree on a wrong one.
  EXPECT_EQ(loaded.first, path + ": /design/types/300000: expected a string, found a number");
  // Loaded from memory, the same text must give the same message, though there is no file to read
  // again.
  EXPECT_EQ(Outcome([&] { return LoadDesignText(faulty, path); }).first, loaded.first);
  std::remove(path.c_str());
}

TEST(DesignLoader, NamesThePointerAndTheFaultOfABadField) {
  struct {
    // The pointers count array elements from 0 and escape names as JSON pointers do: "~" is
    // written "~0" and "/" is written "~1", so the property "a/b~c" shows as "a~1b~0c". An empty
    // name leaves the pointer ending in "/".
    std::string text;
    // The list of known fields is the same for each format version: it names bankSupplies although
    // these texts are of version 1.
    std::string message;
  } const cases[] = {
      {"[]", "t.json: top level: expected an object, found an array"},
      {"{}", "t.json: top level: missing field \"version\""},
      {Edited("\"version\": 1", "\"version\": \"1\""),
       "t.json: /version: expected the format version, a whole number, found a string"},
      {Edited("\"types\"", "\"kinds\""),
       "t.json: /design/kinds: unknown field \"kinds\"; known fields: part, pins, signals, "
       "ioStandards, types, bankSupplies"},
      {Edited("\"name\": \"IO_A2\"", "\"name\": \"IO_A2\", \"name\": \"x\""),
       "t.json: /design/pins/1/name: field given twice"},
      {Edited("\"name\": \"IO_A2\", ", ""), "t.json: /design/pins/1: missing field \"name\""},
      {Edited("\"swapGroup\": \"G1\"", "\"swapGroup\": 7"),
       "t.json: /design/pins/0/swapGroup: expected a string, found a number"},
      {Edited("[\"DATA\", \"CLOCK\"]", "[\"DATA\", null]"),
       "t.json: /design/types/1: expected a string, found null"},
      {Edited("[\"DATA\", \"CLOCK\"]", "\"DATA\""),
       "t.json: /design/types: expected an array of strings, found a string"},
      {Edited("\"signals\": [", "\"signals\": [[], "),
       "t.json: /design/signals/0: expected an object, found an array"},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX5\", \"devices\": {}}"),
       "t.json: /library/vendors/0/tools/0/families/1/devices: expected an array of objects, found "
       "an object"},
      {Edited("\"global\": {\"PCICLAMP\"", "\"global\": {\"a/b~c\": [1], \"PCICLAMP\""),
       "t.json: /library/properties/global/a~1b~0c/0: expected a string, found a number"},
      {Edited("\"global\": {\"PCICLAMP\"", "\"global\": {\"\": [], \"PCICLAMP\""),
       "t.json: /library/properties/global/: a property name must not be empty"},
      {Edited("\"global\": {\"PCICLAMP\"", "\"global\": {\"PCICLAMP\": [], \"PCICLAMP\""),
       "t.json: /library/properties/global/PCICLAMP: property given twice"},
      // The file's texts are quoted as they are; showing them safely is the front end's matter.
      {Edited("\"types\"", "\"\\u001b[2Jx\\n\""),
       "t.json: /design/\x1b[2Jx\n: unknown field \"\x1b[2Jx\n\"; known fields: part, pins, "
       "signals, ioStandards, types, bankSupplies"},
      // A long name is cut in the pointer and in the quote.
      {Edited("\"types\"", "\"" + std::string(300, 'k') + "\""),
       "t.json: /design/" + std::string(200, 'k') + "... (300 bytes, cut): unknown field \"" +
           std::string(200, 'k') +
           "\"... (300 bytes, cut); known fields: part, pins, signals, "
           "ioStandards, types, bankSupplies"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LoadError(c.text), c.message);
  }
}

TEST(DesignLoader, NamesTheObjectOfAReferenceToSomethingMissing) {
  struct {
    // These texts are sound JSON with fields of the right kind; what is wrong is a name that
    // points nowhere or is taken twice.
    std::string text;
    // The place differs by fault. A missing library pin is reported at the pin object, a repeated
    // library name at its "name" field or, for a package, at its array element. A repeat also
    // gives the place of the first. For a part, the message names the unknown level and those
    // above it: an unknown device lists vendor, tool and family, but not the package.
    std::string message;
  } const cases[] = {
      {Edited("\"libraryPin\": \"A2\"", "\"libraryPin\": \"Z9\""),
       "t.json: /design/pins/1: Unknown library pin \"Z9\" of pin \"A2\""},
      {Edited("\"package\": \"FG484\"", "\"package\": \"FG999\""),
       "t.json: /design/part: Unknown package \"FG999\" of vendor \"Acme\", tool \"AcmeStudio\", "
       "family \"AX7\", device \"AX7-100\""},
      {Edited("\"device\": \"AX7-100\"", "\"device\": \"AX7-200\""),
       "t.json: /design/part: Unknown device \"AX7-200\" of vendor \"Acme\", tool \"AcmeStudio\", "
       "family \"AX7\""},
      {Edited("\"number\": \"A2\"", "\"number\": \"A1\""),
       "t.json: /design/pins/1: pin \"A1\" given twice; first at /design/pins/0"},
      {Edited("\"name\": \"d0\"", "\"name\": \"clk\""),
       "t.json: /design/signals/1: signal \"clk\" given twice; first at /design/signals/0"},
      {Edited("\"direction\": \"in\"", "\"direction\": \"input\""),
       "t.json: /design/signals/0/direction: \"input\" is not one of in, out, inout"},
      {Edited("{\"id\": \"B1\"", "{\"id\": \"A1\""),
       "t.json: /library/pins/2: library pin \"A1\" given twice; first at /library/pins/0"},
      {Edited("{\"name\": \"AX5\"}", "{\"name\": \"AX7\"}"),
       "t.json: /library/vendors/0/tools/0/families/1/name: family \"AX7\" given twice; first at "
       "/library/vendors/0/tools/0/families/0/name"},
      {Edited("[\"FG484\", \"CS324\"]", "[\"FG484\", \"FG484\"]"),
       "t.json: /library/vendors/0/tools/0/families/0/devices/0/packages/1: package \"FG484\" "
       "given twice; first at /library/vendors/0/tools/0/families/0/devices/0/packages/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LoadError(c.text), c.message);
  }
}

TEST(DesignLoader, ReportsAPinReadBeforeTheLibraryAtItsOwnPlace) {
  // The pins wait for the library when the design comes first; a fault still names the pin.
  std::string sorted = nlohmann::json::parse(kDesign).dump();
  // No space after the colon: dump() without an indent writes the compact form, unlike the text of
  // the small design.
  const std::string from = "\"libraryPin\":\"A2\"";
  sorted.replace(sorted.find(from), from.size(), "\"libraryPin\":\"Z9\"");
  // Sorting reorders the members of objects but not the elements of arrays, so pin A2 still has
  // index 1.
  EXPECT_EQ(LoadError(sorted), "t.json: /design/pins/1: Unknown library pin \"Z9\" of pin \"A2\"");
}

TEST(DesignLoader, AnotherVersionIsReportedAsSuchWhereverItStands) {
  // A file of a later version would meet unknown fields first; its version explains them.
  const std::string later = Edited("\"version\": 1,", "");
  // substr(1) drops the opening brace, which the new start of the text brings along.
  const std::string first = "{\"version\": 3, " + later.substr(1);
  // Cuts the text at the brace that closes the whole document and adds the version as the last
  // member, after all other content has been read.
  const std::string last = later.substr(0, later.rfind('}')) + ", \"version\": 3}";
  const std::string unknownThenLast = Edited("\"version\": 1,", "\"colour\": \"red\",");
  // The unknown field "colour" comes first and the version last, so the loader must hold back the
  // first fault until it knows the version.
  const std::string withUnknown =
      unknownThenLast.substr(0, unknownThenLast.rfind('}')) + ", \"version\": 4}";
  // The reverse order: the version is read first and the JSON breaks after it. The version must
  // still be what is reported.
  const std::string brokenAfter = "{\"version\": 3, \"library\": {,}}";
  // The pairs form a list whose element type is deduced, so they must all have the same type; this
  // is why the last three wrap their literal in a std::string.
  for (const auto& [text, version] :
       {std::pair{first, "3"}, std::pair{last, "3"}, std::pair{withUnknown, "4"},
        std::pair{brokenAfter, "3"}, std::pair{std::string("{\"version\": 0}"), "0"},
        std::pair{std::string("{\"version\": -1}"), "-1"},
        std::pair{std::string("{\"version\": 1.5}"), "1.5"}}) {
    SCOPED_TRACE(text);
    // The version is quoted as the file writes it, so -1 and 1.5 appear as they are and not as a
    // converted whole number.
    EXPECT_EQ(LoadError(text), std::string("t.json: /version: unsupported format version ") +
                                   version + "; this program reads versions 1 and 2");
  }
  // A nested "version" is an ordinary unknown field.
  EXPECT_EQ(
      LoadError(Edited("\"types\"", "\"version\": 2, \"types\"")),
      "t.json: /design/version: unknown field \"version\"; known fields: part, pins, signals, "
      "ioStandards, types, bankSupplies");
}

// The small design in version 2: placements, assigned properties, pin and standard facts.
const char* const kDesignV2 = R"({
  "version": 2,
  "library": {
    "vendors": [{"name": "Acme", "tools": [{"name": "AcmeStudio", "families": [
      {"name": "AX7", "devices": [{"name": "AX7-100", "packages": ["FG484"]}]}]}]}],
    "pins": [
      {"id": "A1", "function": "IO_L1P_34", "bank": "34", "diffName": "A2", "polarity": "P"},
      {"id": "A2", "function": "IO_L1N_VREF_34", "bank": "34", "diffName": "A1", "polarity": "N",
       "vref": "yes", "inputOnly": "no"},
      {"id": "A3", "function": "IP_34", "bank": "34", "inputOnly": "yes"},
      {"id": "B1", "function": "GND", "kind": "ground"}
    ],
    "properties": {
      "ioStandards": [
        {"name": "LVCMOS33", "values": {"SLEW": ["SLOW", "FAST"]}, "bankVoltage": "3.3"},
        {"name": "SSTL15", "bankVoltage": "1.5", "needsVref": "yes", "differential": "no"},
        {"name": "LVDS_25", "differential": "yes", "directions": ["in"]}
      ]
    }
  },
  "design": {
    "part": {"vendor": "Acme", "tool": "AcmeStudio", "family": "AX7", "device": "AX7-100", "package": "FG484"},
    "pins": [
      {"number": "A1", "name": "IO_A1", "libraryPin": "A1"},
      {"number": "A2", "name": "IO_A2", "libraryPin": "A2"},
      {"number": "A3", "name": "IP_A3", "libraryPin": "A3"},
      {"number": "B1", "name": "GND_B1", "libraryPin": "B1"}
    ],
    "signals": [
      {"name": "clk", "ioStandard": "LVCMOS33", "direction": "in", "pin": "A1",
       "properties": {"SLEW": "FAST", "STRENGTH": "12", "PULLMODE": ""}},
      {"name": "d0", "ioStandard": "SSTL15", "direction": "inout", "pin": "Z99"},
      {"name": "d1", "ioStandard": "SSTL15", "direction": "out"}
    ]
  }
})";

std::string EditedV2(const std::string& from, const std::string& to) {
  std::string text = kDesignV2;
  // Takes the first occurrence and, unlike Edited, does not check that it is the only one. A case
  // that means a later place needs a `from` long enough to tell it apart.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(DesignLoader, LoadsTheMembersOfVersion2) {
  // Owns all that is looked at below: the signals, the pins and the I/O standards are reached by
  // references and pointers into this design, so it must live to the end of the test.
  const std::unique_ptr<db::CFpgaDatabase> design = LoadDesignText(kDesignV2, "t.json");
  const db::CSignalMap& signals = design->SignalContainerGet().SignalMapGet();
  const db::CSignal& clk = *signals.at("clk");
  EXPECT_EQ(clk.PinGet(), "A1");
  // Ordered by name; an empty value is no assignment.
  EXPECT_EQ(clk.AssignedPropertiesGet(),
            (db::CAssignedProperties{{"SLEW", "FAST"}, {"STRENGTH", "12"}}));
  EXPECT_EQ(clk.AssignedPropertyGet("STRENGTH"), "12");
  // Asking for a property without an assignment gives an empty text, so this call cannot tell an
  // empty value from a missing one; the comparison of the whole map above does.
  EXPECT_EQ(clk.AssignedPropertyGet("PULLMODE"), "");
  // A number that names no pin still loads: the checks report it.
  EXPECT_EQ(signals.at("d0")->PinGet(), "Z99");
  EXPECT_EQ(signals.at("d1")->PinGet(), "");
  EXPECT_THAT(signals.at("d1")->AssignedPropertiesGet(), IsEmpty());

  std::vector<std::string> pins;
  const db::CFPGAPinContainer& container = design->PinContainerGet();
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) {
    const lib::KPin& pin = (*it)->GetLibPin();
    // Kind and polarity are printed as the numbers of their enumerators: 0 is the value when the
    // field is absent, polarity is 1 for P and 2 for N, and B1's ground is kind 2. A2 writes
    // "inputOnly": "no", which reads the same as leaving it out.
    pins.push_back(pin.IdGet() + " kind" + std::to_string(pin.KindGet()) + " polarity" +
                   std::to_string(pin.PolarityGet()) + (pin.VrefPinGet() ? " vref" : "") +
                   (pin.InputOnlyGet() ? " input-only" : ""));
  }
  EXPECT_THAT(pins, ElementsAre("A1 kind0 polarity1", "A2 kind0 polarity2 vref",
                                "A3 kind0 polarity0 input-only", "B1 kind2 polarity0"));

  const lib::KManager& manager = design->LibManagerGet();
  // This design has no "ioStandards" list of its own; the names come from the library's
  // properties, in their order there, even for LVDS_25, which has no values.
  EXPECT_THAT(manager.IoStandardNameListGet(design->PartIdGet()),
              ElementsAre("LVCMOS33", "SSTL15", "LVDS_25"));
  const lib::KIoStandard* cmos = manager.IoStandardGet(design->PartIdGet(), "LVCMOS33");
  ASSERT_NE(cmos, nullptr);
  EXPECT_THAT(cmos->PropertyValuesGet("SLEW"), ElementsAre("SLOW", "FAST"));
  EXPECT_EQ(cmos->FactsGet().bankVoltage, "3.3");
  EXPECT_FALSE(cmos->FactsGet().needsVref);
  // LVCMOS33 gives no "directions", which means no restriction. LVDS_25 below lists only "in" and
  // so refuses "inout".
  EXPECT_TRUE(cmos->AllowsDirectionGet("out"));
  const lib::KIoStandard* sstl = manager.IoStandardGet(design->PartIdGet(), "SSTL15");
  ASSERT_NE(sstl, nullptr);
  EXPECT_TRUE(sstl->FactsGet().needsVref);
  EXPECT_FALSE(sstl->FactsGet().differential);
  EXPECT_THAT(sstl->PropertyValuesGet("SLEW"), IsEmpty());
  const lib::KIoStandard* lvds = manager.IoStandardGet(design->PartIdGet(), "LVDS_25");
  ASSERT_NE(lvds, nullptr);
  EXPECT_TRUE(lvds->FactsGet().differential);
  EXPECT_TRUE(lvds->AllowsDirectionGet("in"));
  EXPECT_FALSE(lvds->AllowsDirectionGet("inout"));
  // An unknown name and, in the next line, a part other than the design's both give a null
  // pointer, so callers must check the result before using it.
  EXPECT_EQ(manager.IoStandardGet(design->PartIdGet(), "HSTL_I"), nullptr);
  EXPECT_EQ(manager.IoStandardGet(lib::KPartId(), "LVCMOS33"), nullptr);
}

// Bank supplies and the legs of a differential pair given by the design.
TEST(DesignLoader, LoadsBankSuppliesAndThePairingOfSignals) {
  std::string text = EditedV2("\"part\": {", "\"bankSupplies\": {\"34\": \"3.3\"}, \"part\": {");
  // Gives the pairing on d0 alone: it is the N leg and d1 its partner. d1's own text stays as it
  // was, so what d1 reports below must come from d0.
  text.replace(text.find("{\"name\": \"d0\","), std::string("{\"name\": \"d0\",").size(),
               "{\"name\": \"d0\", \"polarity\": \"N\", \"diffName\": \"d1\",");
  const std::unique_ptr<db::CFpgaDatabase> loaded = LoadDesignText(text, "t.json");
  EXPECT_EQ(loaded->BankSupplyGet("34"), "3.3");
  // A bank without a supply gives an empty text, not an error.
  EXPECT_EQ(loaded->BankSupplyGet("0"), "");
  EXPECT_EQ(loaded->BankSuppliesGet(), (db::CBankSupplies{{"34", "3.3"}}));
  const db::CSignalMap& signals = loaded->SignalContainerGet().SignalMapGet();
  // The leg that one signal names takes the other polarity.
  EXPECT_EQ(signals.at("d0")->PolarityGet(), lib::ePolarityN);
  EXPECT_EQ(signals.at("d1")->PolarityGet(), lib::ePolarityP);
  EXPECT_EQ(signals.at("d1")->DiffNameGet(), "d0");
  EXPECT_EQ(signals.at("clk")->PolarityGet(), lib::ePolarityNone);
  // Absent: unknown, as in every file before.
  EXPECT_THAT(LoadDesignText(kDesignV2, "t.json")->BankSuppliesGet(), IsEmpty());
}

TEST(DesignLoader, PairsSignalsByTheirNamesOnlyWhenBothLegsExist) {
  const auto pairing = [](const std::vector<std::string>& names) {
    // The signals as JSON objects joined by commas, ready to stand after another element of the
    // "signals" array.
    std::string signals;
    for (const std::string& name : names) {
      signals += (signals.empty() ? "" : ", ") + std::string("{\"name\": \"") + name +
                 "\", \"direction\": \"in\"}";
    }
    // Replaces d1 by a plain d1 followed by the new signals. They come without "polarity" or
    // "diffName", so any pairing found is drawn from the names alone.
    const std::unique_ptr<db::CFpgaDatabase> loaded = LoadDesignText(
        EditedV2("{\"name\": \"d1\", \"ioStandard\": \"SSTL15\", \"direction\": \"out\"}",
                 "{\"name\": \"d1\", \"direction\": \"out\"}, " + signals),
        "t.json");
    std::vector<std::string> legs;
    // Goes through the given names and not the map, so the result follows the order of the call
    // and not the map's.
    for (const std::string& name : names) {
      const db::CSignal& s = *loaded->SignalContainerGet().SignalMapGet().at(name);
      // The polarity is the index into "-PN": 0 for none gives "-", 1 gives "P" and 2 gives "N".
      // For clk_p, a P leg with partner clk_n, the entry is "clk_p:Pclk_n". A further polarity
      // value would need a further character here.
      legs.push_back(name + ":" + "-PN"[s.PolarityGet()] + s.DiffNameGet());
    }
    return legs;
  };
  EXPECT_THAT(pairing({"clk_p", "clk_n"}), ElementsAre("clk_p:Pclk_n", "clk_n:Nclk_p"));
  // The letter may stand before an index, which has to be the same on both legs, and needs no
  // underscore: rxp and rxn pair as well.
  EXPECT_THAT(pairing({"RX_P[3]", "RX_N[3]", "rxp", "rxn"}),
              ElementsAre("RX_P[3]:PRX_N[3]", "RX_N[3]:NRX_P[3]", "rxp:Prxn", "rxn:Nrxp"));
  // An active-low reset is no leg; nor are mixed cases or other indexes.
  EXPECT_THAT(pairing({"rst_n", "a_p", "a_N", "b_p[0]", "b_n[1]", "p", "n"}),
              ElementsAre("rst_n:-", "a_p:-", "a_N:-", "b_p[0]:-", "b_n[1]:-", "p:-", "n:-"));
}

TEST(DesignLoader, Version1FilesLoadAsBeforeAndSayNothingOfTheNewFacts) {
  const std::unique_ptr<db::CFpgaDatabase> design = LoadDesignText(kDesign, "t.json");
  for (const auto& [key, signal] : design->SignalContainerGet().SignalMapGet()) {
    EXPECT_EQ(signal->PinGet(), "");
    EXPECT_THAT(signal->AssignedPropertiesGet(), IsEmpty());
  }
  const lib::KIoStandard* cmos =
      design->LibManagerGet().IoStandardGet(design->PartIdGet(), "LVCMOS33");
  ASSERT_NE(cmos, nullptr);
  // LVCMOS33 has property values in this file but none of the facts of version 2, and values alone
  // do not make a standard described.
  EXPECT_FALSE(cmos->DescribedGet());
  // The same text as version 2 gives the same answers.
  EXPECT_TRUE(Load(Edited("\"version\": 1", "\"version\": 2")) == Load(kDesign));
}

TEST(DesignLoader, NamesTheFieldOfABadVersion2Fact) {
  struct {
    // The fixed words are matched exactly: "p" is not "P" and "true" is not "yes". A supply needs
    // a decimal point, so "3,3" is refused, and bank 35 is refused because the library's pins name
    // only bank 34.
    std::string text;
    // A fault of one field is placed at that field, such as the empty "directions". An unknown
    // direction, a standard described twice and a signal naming itself are placed at the whole
    // object. For a bank or a property, the name itself is the last part of the pointer.
    std::string message;
  } const cases[] = {
      {EditedV2("\"polarity\": \"P\"", "\"polarity\": \"p\""),
       "t.json: /library/pins/0/polarity: expected \"P\" or \"N\", found \"p\""},
      {EditedV2("\"vref\": \"yes\"", "\"vref\": \"true\""),
       "t.json: /library/pins/1/vref: expected \"yes\" or \"no\", found \"true\""},
      {EditedV2("\"kind\": \"ground\"", "\"kind\": \"vcc\""),
       "t.json: /library/pins/3/kind: expected \"io\", \"power\", \"ground\" or \"config\", "
       "found \"vcc\""},
      {EditedV2("\"needsVref\": \"yes\"", "\"needsVref\": \"1\""),
       "t.json: /library/properties/ioStandards/1/needsVref: expected \"yes\" or \"no\", found "
       "\"1\""},
      {EditedV2("\"directions\": [\"in\"]", "\"directions\": [\"input\"]"),
       "t.json: /library/properties/ioStandards/2: Unknown direction \"input\" of I/O standard "
       "\"LVDS_25\""},
      {EditedV2("\"directions\": [\"in\"]", "\"directions\": []"),
       "t.json: /library/properties/ioStandards/2/directions: an I/O standard allows at least "
       "one direction"},
      {EditedV2("{\"name\": \"LVDS_25\"", "{\"name\": \"SSTL15\""),
       "t.json: /library/properties/ioStandards/2: I/O standard \"SSTL15\" described twice"},
      {EditedV2("\"STRENGTH\": \"12\"", "\"STRENGTH\": 12"),
       "t.json: /design/signals/0/properties/STRENGTH: expected a string, found a number"},
      {EditedV2("\"STRENGTH\": \"12\"", "\"SLEW\": \"SLOW\""),
       "t.json: /design/signals/0/properties/SLEW: property given twice"},
      {EditedV2("\"STRENGTH\": \"12\"", "\"\": \"12\""),
       "t.json: /design/signals/0/properties/: a property name must not be empty"},
      {EditedV2("\"pin\": \"A1\"", "\"pin\": [\"A1\"]"),
       "t.json: /design/signals/0/pin: expected a string, found an array"},
      {EditedV2("\"pin\": \"A1\"", "\"pin\": \"A1\", \"polarity\": \"+\""),
       "t.json: /design/signals/0/polarity: expected \"P\" or \"N\", found \"+\""},
      {EditedV2("\"pin\": \"A1\"", "\"pin\": \"A1\", \"diffName\": \"clk\""),
       "t.json: /design/signals/0: Signal \"clk\" names itself as its other leg"},
      {EditedV2("\"part\": {", "\"bankSupplies\": {\"34\": \"3,3\"}, \"part\": {"),
       "t.json: /design/bankSupplies/34: Supply \"3,3\" of bank \"34\" is not a voltage: write "
       "volts as a decimal number, e.g. \"3.3\""},
      {EditedV2("\"part\": {", "\"bankSupplies\": {\"35\": \"3.3\"}, \"part\": {"),
       "t.json: /design/bankSupplies/35: Bank \"35\" is not a bank of the part's pins"},
      {EditedV2("\"part\": {", "\"bankSupplies\": {\"34\": \"3.3\", \"34\": \"2.5\"}, \"part\": {"),
       "t.json: /design/bankSupplies/34: bank given twice"},
      {EditedV2("\"part\": {", "\"bankSupplies\": {\"\": \"2.5\"}, \"part\": {"),
       "t.json: /design/bankSupplies/: a bank name must not be empty"},
      {EditedV2("\"part\": {", "\"bankSupplies\": {\"34\": 3.3}, \"part\": {"),
       "t.json: /design/bankSupplies/34: expected a string, found a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LoadError(c.text), c.message);
  }
}

TEST(DesignLoader, ReportsFilesThatCannotBeRead) {
  struct Case {
    const char* path;
    // The words after "cannot read: " are the system's own for the error. The three cases fail at
    // different points: no such file, a folder, and a file that opens but cannot be read.
    const char* message;
  };
  const Case cases[] = {
      {"/nonexistent/design.json",
       "/nonexistent/design.json: cannot read: No such file or directory"},
      {"/tmp", "/tmp: cannot read: Is a directory"},
      // Opens, but reading fails: the process's memory at address 0 is not mapped.
      {"/proc/self/mem", "/proc/self/mem: cannot read: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      LoadDesignFile(c.path);
      // A load that does not throw would otherwise pass unnoticed, since the only other check sits
      // in the catch block.
      ADD_FAILURE() << "loaded";
    } catch (const CDesignLoadError& e) {
      // Both sides are char pointers; EXPECT_STREQ compares the texts, where EXPECT_EQ would
      // compare the addresses.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace host
