/*
 * Round-trips designs through the loader and the writer and checks how the writer fails. The
 * fixture's tests put a JSON text in a folder of their own, load it and compare what is written
 * from it, as JSON values, as exact text or as a file on disk. The plain tests build their
 * documents in memory, to reach a member with bad bytes, the part hierarchy or a sink that
 * refuses. Where a message is checked it is compared whole, so a change of wording has to be made
 * here too.
 */
#include "host/design_file/design_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every member of version 2, each optional one given (and not empty), so that the file the
// writer makes of it is the same JSON value.
const char* const kDesign = R"({
  "version": 2,
  "library": {
    "vendors": [
      {"name": "Acme", "tools": [
        {"name": "AcmeStudio", "families": [
          {"name": "AX7", "devices": [{"name": "AX7-100", "packages": ["FG484", "CS324"]}]},
          {"name": "AX5"}
        ]}
      ]},
      {"name": "Bolt"}
    ],
    "pins": [
      {"id": "A1", "function": "IO_L1P_34", "bank": "34", "diffName": "A2", "vrefGroup": "VREF_34", "polarity": "P"},
      {"id": "A2", "function": "IO_L1N_34", "bank": "34", "diffName": "A1", "vrefGroup": "VREF_34", "polarity": "N", "vref": "yes"},
      {"id": "A3", "function": "IP_34", "bank": "34", "inputOnly": "yes"},
      {"id": "B1", "function": "GND", "kind": "ground"},
      {"id": "B2", "function": "VCC", "kind": "power"},
      {"id": "B3", "function": "DONE", "bank": "0", "kind": "config"}
    ],
    "properties": {
      "ioStandards": [
        {"name": "LVCMOS33", "values": {"SLEW": ["SLOW", "FAST"], "STRENGTH": ["4", "", "8 mA"]},
         "bankVoltage": "3.3", "needsVref": "no"},
        {"name": "SSTL15", "needsVref": "yes", "directions": ["in", "inout"]},
        {"name": "LVCMOS33", "values": {"SLEW": ["FAST"]}},
        {"name": "LVDS_25", "needsVref": "no", "differential": "yes", "directions": ["in"]}
      ],
      "global": {"PCICLAMP": ["ON", "OFF"], "EMPTY": []}
    }
  },
  "design": {
    "part": {"vendor": "Acme", "tool": "AcmeStudio", "family": "AX7", "device": "AX7-100", "package": "FG484"},
    "pins": [
      {"number": "A1", "name": "IO_A1", "libraryPin": "A1", "swapGroup": "G1"},
      {"number": "A2", "name": "IO_A2", "libraryPin": "A2"},
      {"number": "A3", "name": "IP_A3", "libraryPin": "A3"},
      {"number": "B1", "name": "GND_B1", "libraryPin": "B1"}
    ],
    "signals": [
      {"name": "clk", "hdlName": "top/clk", "ioStandard": "LVCMOS33", "swapGroup": "c", "direction": "in", "pin": "A3"},
      {"name": "led", "direction": "out", "pin": "A1", "properties": {"SLEW": "FAST", "STRENGTH": "12"}},
      {"name": "d0", "direction": "inout", "pin": "Z99"}
    ],
    "ioStandards": ["LVCMOS33", "", "LVCMOS33"],
    "types": ["DATA", "CLOCK"]
  }
})";

// A folder of its own for each test, removed afterwards.
class DesignWriterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "design_writer_XXXXXX";
    // mkdtemp puts the name it made in place of the X's, inside pattern itself, so folder_ can be
    // set only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  // Takes a JSON text through the loader and back out of the writer. The unnamed stream is
  // destroyed at the end of its statement, which flushes and closes in.json before the loader
  // opens it. A second call in one test overwrites the file.
  std::string Written(const std::string& text) const {
    const std::string path = PathOf("in.json");
    std::ofstream(path) << text;
    return DesignDocumentText(LoadDesignDocument(path));
  }
  std::vector<std::string> FolderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, and ElementsAre compares by position.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

TEST_F(DesignWriterFiles, WritesWhatItReadsMemberForMember) {
  const std::string text = Written(kDesign);
  // Comparing parsed values ignores spacing and the order of object members, but not the order of
  // arrays or a member lost or added.
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(kDesign));
  // One library pin, pin or signal a line.
  EXPECT_THAT(text, HasSubstr("\n      {\"number\": \"A2\", \"name\": \"IO_A2\", "
                              "\"libraryPin\": \"A2\"},\n"));
  // What it writes loads, and reads back to the same text.
  EXPECT_NO_THROW(LoadDesignText(text, "out.json"));
  // The writer's own text is a fixed point: loading and writing it once more changes no byte,
  // layout included.
  EXPECT_EQ(Written(text), text);
}

TEST_F(DesignWriterFiles, KeepsEveryTextExactly) {
  std::string design = kDesign;
  // Covers a backslash, a quote, a control character, newline and tab as escapes, then '/' and
  // '~', which JSON leaves plain, and characters of two, three and four UTF-8 bytes.
  const std::string awkward = R"(q\\\"uo\u0001te\n\t/~é€𝄞)";  // as JSON writes it
  design.replace(design.find("top/clk"), 7, awkward);
  const std::string text = Written(design);
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(design));
  const auto loaded = LoadDesignText(text, "out.json");
  // Checks the decoded text itself, since the comparison above sees only JSON values. The signal's
  // name is untouched, so it is still found under "clk".
  EXPECT_EQ(loaded->SignalContainerGet().SignalMapGet().at("clk")->HdlNameGet(),
            "q\\\"uo\x01te\n\t/~é€𝄞");
}

TEST(DesignWriter, RefusesATextThatIsNotUtf8NamingItsMember) {
  CDesignDocument document;
  document.part = {"V", "T", "F", "D", "P"};
  AddPartToHierarchy(document.part, &document.vendors);
  // In order: a byte UTF-8 never uses, a two-byte sequence cut short, '/' encoded in two bytes
  // instead of one, the surrogate U+D800, and U+110000, one past the last code point.
  for (const char* bad : {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    // The sound signal comes first so that the expected pointer has index 1, which shows that the
    // position is counted and not fixed at 0.
    document.signals = {{"ok", "", "", "", "in", "", {}, "", lib::ePolarityNone},
                        {"s", bad, "", "", "in", "", {}, "", lib::ePolarityNone}};
    try {
      DesignDocumentText(document);
      // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would return from the
      // test.
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(bad);
    } catch (const CDesignWriteError& e) {
      EXPECT_STREQ(e.what(), "design: /design/signals/1/hdlName: not valid UTF-8");
    }
  }
}

TEST(DesignWriter, AddsAPartToTheHierarchyOnlyWhereItIsMissing) {
  // One package, P1, under A/T/F/D. Adding P2 shares the four levels above it, adding P1 again
  // changes nothing, and vendor B needs all five levels new: two vendors, and two packages under
  // A.
  std::vector<CDocumentLevel> vendors = {{"A", {{"T", {{"F", {{"D", {{"P1", {}}}}}}}}}}};
  AddPartToHierarchy({"A", "T", "F", "D", "P2"}, &vendors);
  AddPartToHierarchy({"A", "T", "F", "D", "P1"}, &vendors);
  AddPartToHierarchy({"B", "T", "F", "D", "P"}, &vendors);
  ASSERT_EQ(vendors.size(), 2u);
  const auto& packages = vendors[0].children[0].children[0].children[0].children;
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[1].name, "P2");
  EXPECT_EQ(vendors[1].children[0].children[0].children[0].children[0].name, "P");
}

TEST_F(DesignWriterFiles, ReplacesTheFileWholeOrNotAtAll) {
  const std::string in = PathOf("in.json");
  std::ofstream(in) << kDesign;
  CDesignDocument document = LoadDesignDocument(in);
  const std::string out = PathOf("out.json");
  std::ofstream(out) << "old";

  WriteDesignFile(document, out);
  std::stringstream written;
  written << std::ifstream(out).rdbuf();
  EXPECT_EQ(written.str(), DesignDocumentText(document));

  // A fault found after the first blocks went out: the old file stays, nothing else is left.
  document.signals.resize(20000, document.signals[0]);
  // Only the last of the 20000 signals is bad, so the fault comes late in the text. The repeated
  // names of the others do no harm, as the writer does not check names.
  document.signals.back().name = "\xff";
  // The successful write above replaced the first "old", so the file needs known content again.
  std::ofstream(out) << "old";
  EXPECT_THROW(WriteDesignFile(document, out), CDesignWriteError);
  std::stringstream kept;
  kept << std::ifstream(out).rdbuf();
  EXPECT_EQ(kept.str(), "old");
  EXPECT_THAT(FolderListing(), ElementsAre("in.json", "out.json"));

  try {
    // The folder "missing" was never made, so the write cannot start, and the system's own reason
    // ends the message.
    WriteDesignFile(document, PathOf("missing/out.json"));
    FAIL();
  } catch (const CDesignWriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              PathOf("missing/out.json") + ": cannot write: No such file or directory");
  }
}

TEST(DesignWriter, ReportsABlockTheSinkRefuses) {
  CDesignDocument document;
  int calls = 0;
  try {
    WriteDesignDocument(
        document,
        [&](std::string_view, std::string& error) {
          ++calls;
          error = "No space left on device";
          return false;
        },
        "full.json");
    FAIL();
  } catch (const CDesignWriteError& e) {
    EXPECT_STREQ(e.what(), "full.json: cannot write: No space left on device");
  }
  // Even an empty document gives the sink a block, and after the refusal the sink is not called
  // again.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace host
