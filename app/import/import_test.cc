// The readers of `import` (CSV, pin tables, the iCE40 chip database, placement files) and the
// rules by which it makes a design of what they read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/import/chipdb_reader.h"
#include "app/import/csv_reader.h"
#include "app/import/design_import.h"
#include "app/import/pin_table_reader.h"
#include "app/import/placement_file.h"
#include "testing/streamed_read.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every message of what `read` throws, then "and N more" when some are only counted.
template <typename Read>
std::vector<std::string> Faults(const Read& read) {
  try {
    // Only CFileFaults is handled here. An exception of an unrelated type passes through and fails
    // the test, so an empty result means that `read` threw nothing at all.
    read();
  } catch (const CFileFaults& e) {
    std::vector<std::string> faults = e.FaultsGet();
    if (e.MoreGet() > 0) faults.push_back("and " + std::to_string(e.MoreGet()) + " more");
    return faults;
  }
  return {};
}

// The message of what `read` throws; empty when it throws nothing.
template <typename Read>
std::string Fault(const Read& read) {
  try {
    // Returns the whole of what(), so the cases checked with it are built to give one message
    // each; a text with several faults belongs in Faults.
    read();
  } catch (const CFileFault& e) {
    return e.what();
  } catch (const CUsageError& e) {
    // ImportDesign throws CUsageError for a part name or pins not given. Catching it here lets the
    // design tests compare those messages in the same way as faults of a file.
    return e.what();
  }
  return "";
}

std::vector<std::vector<std::string>> CsvRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  // The fields are copied out of the record because it belongs to the reader, which hands it over
  // by non-const reference only for the length of the call.
  ReadCsvText(text, "t.csv", [&](CCsvRecord& record) { records.push_back(record.fields); });
  return records;
}

// Collects warnings as "PLACE: text".
struct CWarnings {
  std::vector<std::string> lines;
  // The sink holds a pointer to this object, so the object must outlive each reader call that uses
  // the sink and must not be moved in between.
  CWarningSink Sink() {
    return [this](const TextPlace& place, const std::string& warning) {
      lines.push_back(PlaceText(place) + ": " + warning);
    };
  }
};

TEST(CsvReader, ReadsRfc4180QuotingLineEndsAndBlanks) {
  using Records = std::vector<std::vector<std::string>>;
  // One text covers several rules: the byte-order mark is dropped, the empty line gives no record,
  // and a doubled quote becomes one. A CR LF inside quotes stays as it is, spaces around a field
  // are kept with or without quotes, and the comma ending the last line makes an empty second
  // field.
  EXPECT_EQ(CsvRecords("\xEF\xBB\xBF"
                       "a,b\r\n\r\n\" x, \"\"y\"\"\",\"two\r\nlines\"\n c ,\n"),
            (Records{{"a", "b"}, {" x, \"y\"", "two\r\nlines"}, {" c ", ""}}));
  // The last record needs no line feed to be delivered, and an empty text delivers no record at
  // all.
  EXPECT_EQ(CsvRecords("last,record"), (Records{{"last", "record"}}));
  EXPECT_THAT(CsvRecords(""), IsEmpty());
}

TEST(CsvReader, KnowsWhereEachFieldBegins) {
  const std::string text = "h1,h2\n\n\"multi\nline\",é,x\n";
  std::vector<std::string> places;
  ReadCsvText(text, "t.csv", [&](CCsvRecord& record) {
    // Runs one past the last field on purpose: PlaceOf(size) is the place just after the record's
    // text, such as 1:6 after `h1,h2`.
    for (std::size_t i = 0; i <= record.fields.size(); ++i) {
      places.push_back(PlaceText(record.PlaceOf(i)));
    }
  });
  EXPECT_THAT(places, ElementsAre("t.csv:1:1", "t.csv:1:4", "t.csv:1:6", "t.csv:3:1", "t.csv:4:7",
                                  "t.csv:4:9", "t.csv:4:10"));
}

TEST(CsvReader, ReportsBrokenQuotingAtTheCharacter) {
  // The place is the character that breaks the rule: in `c,d"e` the quote is the fourth character,
  // hence 2:4. An unclosed field is reported where its quote opens, 2:1, and not at the end of the
  // file, where the reader finds it out.
  const std::pair<const char*, const char*> cases[] = {
      {"a,b\nc,d\"e\n",
       "t.csv:2:4: cannot read the field: a quote inside a field that is not quoted"},
      {"a,\"b\"c\n",
       "t.csv:1:6: cannot read the field: \"c\" after the closing quote of a quoted field"},
      {"a\n\"open,\nstill", "t.csv:2:1: a quoted field is not closed before the end of the file"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(Fault([&] { CsvRecords(text); }), message) << text;
  }
}

TEST(PinTableReader, FindsColumnsByHeaderAndSkipsUnknownOnesOnce) {
  CWarnings warnings;
  // The header mixes spellings and letter case: "Ball" stands for the pin number, and "pin name"
  // and "BANK" are found too. The last row has only four of the seven fields; the ones it leaves
  // out read as empty, so B2 gets no signal.
  const CReadPinTable table = ReadPinTableText(
      "Ball,Comment,pin name,BANK,Signal,Direction,Properties\n"
      "A1,first,IO_A1,34,clk,in,SLEW=FAST\n"
      ",,,,,,\n"
      "B2,,IO_B2,35\n",
      "t.csv", warnings.Sink());
  EXPECT_THAT(warnings.lines, ElementsAre("t.csv:1:6: unknown column \"Comment\" skipped"));
  EXPECT_TRUE(table.Has(EPinColumn::eBank));
  EXPECT_FALSE(table.Has(EPinColumn::eFunction));
  ASSERT_EQ(table.pins.size(), 2u);  // the blank record is skipped
  EXPECT_EQ(table.pins[1].name, "IO_B2");
  EXPECT_EQ(table.libraryPins[0].bank, "34");
  ASSERT_EQ(table.signals.size(), 1u);
  EXPECT_EQ(table.signals[0].row, 0u);
  EXPECT_EQ(table.signals[0].signal.direction, "in");
  EXPECT_EQ(table.signals[0].signal.properties, (db::CAssignedProperties{{"SLEW", "FAST"}}));
  EXPECT_EQ(PlaceText(table.PlaceOf(table.signals[0])), "t.csv:2:19");
}

// `pins` writes a row per signal of a shared pin: the rows after the first add their signals.
TEST(PinTableReader, RowsOfASharedPinGiveItEachSignal) {
  const CReadPinTable table = ReadPinTableText(
      "Pin,Bank,Signal\nF9,1,a\nF8,1,\nF9,1,b\n", "t.csv", [](auto&&...) {});
  ASSERT_EQ(table.pins.size(), 2u);
  ASSERT_EQ(table.signals.size(), 2u);
  EXPECT_EQ(table.signals[1].row, 0u);
  EXPECT_EQ(table.signals[1].signal.name, "b");
  EXPECT_EQ(PlaceText(table.PlaceOf(table.signals[1])), "t.csv:4:6");
}

// Memory follows the rows read, not the line feeds: blank lines reserve nothing.
TEST(PinTableReader, BlankLinesReserveNoRows) {
  // The text has over a million line feeds but one pin. A reserve made from the number of line
  // feeds would show in the capacity, which the size alone would not reveal.
  const CReadPinTable table =
      ReadPinTableText("Pin\nA1\n" + std::string(1 << 20, '\n'), "t.csv", [](auto&&...) {});
  EXPECT_EQ(table.pins.size(), 1u);
  EXPECT_LT(table.pins.capacity(), 16u);
}

TEST(PinTableReader, NamesTheFileLineAndColumnOfEachFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"Name,Bank\nx,1\n",
       "t.csv:1:1: missing required column: the pin number (\"Pin Number\", "
       "\"Pin\" or \"Ball\")"},
      {"Pin,Ball\n", "t.csv:1:5: column \"Ball\" names the same column as \"Pin\" (column 1)"},
      {"Pin,Bank\nA1,1\nA2,2\nA1,3\n", "t.csv:4:1: duplicate pin \"A1\", also on line 2"},
      {"Pin,Bank\n,1\n", "t.csv:2:1: the pin number is empty"},
      {"Pin,Bank\nA1,1,extra\n", "t.csv:2:6: a field past the header's 2 columns"},
      {"Pin,Signal,Direction\nA1,s,output\n",
       "t.csv:2:6: cannot read the field: direction \"output\"; expected in, out or inout"},
      {"Pin,Signal,Properties\nA1,s,SLEW\n",
       "t.csv:2:6: cannot read the field: property \"SLEW\" has no '='; expected NAME=value"},
      {"Pin,Name\nA1,caf\xc3\n", "t.csv:2:7: cannot read the text: not valid UTF-8"},
      {"", "t.csv: the file is empty: no header row"},
      // Lone-CR line ends would read as one header and no pins.
      {"Pin Number,Bank\rA1,0\r",
       "t.csv:1:16: a carriage return that ends no line: lines must end in LF or CR LF"},
      // An invisible mark before a number would make a second pin "A1".
      {"Pin\nA1\n\xEF\xBB\xBF" "A1\n",
       "t.csv:3:1: a byte-order mark (U+FEFF) inside the text; it may only begin the file"},
      // A pin's second row adds a signal only when it repeats the pin's columns.
      {"Pin,Bank,Signal\nA1,1,a\nA1,2,b\n",
       "t.csv:3:1: duplicate pin \"A1\", also on line 2 with other pin columns"},
      {"Pin,Bank,Signal\nA1,1,a\nA1,1,\n", "t.csv:3:1: duplicate pin \"A1\", also on line 2"},
      {"Pin\nA1\r", "t.csv:2:3: a carriage return that ends no line: lines must end in LF or CR LF"},
      // A fault of the text stands alone, wherever it is: not UTF-8 first, then a lone CR.
      {"Pin\nA1\nA1\n\r,\n\xEF\xBB\xBF,\nB\xff\n", "t.csv:6:2: cannot read the text: not valid UTF-8"},
      {"Pin\nA1\nA1\n\xEF\xBB\xBF,\n\r,\n",
       "t.csv:5:1: a carriage return that ends no line: lines must end in LF or CR LF"},
      // The text is looked through past broken quoting.
      {"Pin\n\"a\"b\nc\xff\n", "t.csv:3:2: cannot read the text: not valid UTF-8"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(Fault([&] { ReadPinTableText(text, "t.csv", [](auto&&...) {}); }), message) << text;
  }
  // A file that cannot be opened has no line or column to name, so the message has the path alone,
  // followed by the system's reason.
  EXPECT_EQ(Fault([] { ReadPinTableFile("/nonexistent/p.csv", [](auto&&...) {}, 1 << 20); }),
            "/nonexistent/p.csv: cannot read: No such file or directory");
}

// A source of `text` that gives at most `size` bytes at a time, so that lines and records
// fall across the ends of the pieces.
util::CPieceSource SmallPieces(const std::string& text, std::size_t size) {
  // The lambda owns a copy of the text and its position `at`, which is why it is mutable. With 5
  // bytes of text, pieces of 3 and enough room, the calls give 3, 2 and then 0, and 0 marks the
  // end. The count may not exceed `room`, the space in the caller's buffer.
  return [text, size, at = std::size_t{0}](char* buffer, std::size_t room) mutable {
    const std::size_t count = std::min({size, room, text.size() - at});
    text.copy(buffer, count, at);
    at += count;
    return count;
  };
}

TEST(InputLines, HandsOutWholeLinesHoweverThePiecesFall) {
  // Longer than three default buffers, so the line cannot fit in one at any alignment and must
  // still come out whole, with the short lines before and after it intact.
  const std::string longLine(3 * CInputLines::kBufferSize + 5, 'x');
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a\n"}},
      {"a\r\nb", {"a\r\n", "b"}},
      {"\n\n", {"\n", "\n"}},
      {"a\n" + longLine + "\nb\n", {"a\n", longLine + "\n", "b\n"}},
  };
  for (const auto& [text, expected] : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, CInputLines::kBufferSize}) {
      // A buffer of two bytes makes every line longer than one cross its end.
      CInputLines lines("t.txt", SmallPieces(text, piece), piece == 3 ? 2 : CInputLines::kBufferSize);
      std::vector<std::string> read;
      while (lines.Next()) {
        // Line numbers start at 1, and `read` holds the lines before this one, so the number is
        // its size plus one.
        EXPECT_EQ(lines.NumberGet(), read.size() + 1);
        EXPECT_EQ(lines.LineWithFeed().substr(0, lines.Line().size()), lines.Line());
        read.emplace_back(lines.LineWithFeed());
      }
      EXPECT_EQ(read, expected) << text.size() << " bytes in pieces of " << piece;
    }
  }
}

// Read through pieces of one byte, a pin table gives the rows, places and faults of the whole
// text: records that span lines, a mark at the start, CR LF ends and faults after them.
TEST(PinTableReader, ReadsTheSameInPiecesOfAByte) {
  const std::string text =
      "\xEF\xBB\xBFPin,Name,Signal\r\nA1,\"two\r\nlines\",s\r\n\r\nB2,,t\nA1,x,u\nC3,\"é\",\n";
  CWarnings wholeWarnings;
  CWarnings pieceWarnings;
  const std::vector<std::string> whole =
      Faults([&] { ReadPinTableText(text, "t.csv", wholeWarnings.Sink()); });
  CInputLines lines("t.csv", SmallPieces(text, 1));
  const std::vector<std::string> pieces = Faults([&] { ReadPinTable(lines, pieceWarnings.Sink()); });
  EXPECT_THAT(whole, ElementsAre("t.csv:6:1: duplicate pin \"A1\", also on line 2 with other pin "
                                 "columns"));
  EXPECT_EQ(pieces, whole);
  // The same text without its last two rows: a table with a fault is thrown away with the
  // exception, so places can be compared only on one that reads through. The signal s follows
  // `lines",` on the record's second line, which gives 3:8.
  const std::string good = "Pin,Name,Signal\r\nA1,\"two\r\nlines\",s\r\n\r\nB2,,t\n";
  const CReadPinTable table = ReadPinTableText(good, "t.csv", wholeWarnings.Sink());
  CInputLines goodLines("t.csv", SmallPieces(good, 1));
  const CReadPinTable read = ReadPinTable(goodLines, pieceWarnings.Sink());
  ASSERT_EQ(read.signals.size(), 2u);
  EXPECT_EQ(read.pins[0].name, "two\r\nlines");
  EXPECT_EQ(PlaceText(read.PlaceOf(read.signals[0])), "t.csv:3:8");
  EXPECT_EQ(PlaceText(read.PlaceOf(read.signals[1])), "t.csv:5:5");
  EXPECT_EQ(PlaceText(table.PlaceOf(table.signals[1])), "t.csv:5:5");
}

// A pin table is read as a stream: memory follows the rows kept, not the file's length (the
// file, 64 MiB of blank lines between rows, comes through a FIFO).
TEST(PinTableReader, ReadsAFileAsAStream) {
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  CReadPinTable table;
  // The first function writes the stream and the second reads it. The 64 MiB of line feeds stand
  // between the two pins, so finding B2 proves that the reader went through all of them.
  const std::size_t growth = host::PeakMemoryGrowthOfStreamedRead(
      [&](std::ostream& out) {
        out << "Pin\nA1\n";
        const std::string blank(kBlock, '\n');
        for (int i = 0; i < 64; ++i) out.write(blank.data(), blank.size());
        out << "B2\n";
      },
      [&](const std::string& path) {
        table = ReadPinTableFile(path, [](auto&&...) {}, std::uint64_t{1} << 30);
      });
  ASSERT_EQ(table.pins.size(), 2u);
  EXPECT_EQ(table.pins[1].number, "B2");
  // The bound is 16 MiB, a quarter of the stream: wide enough for buffers and the allocator's
  // slack, yet a reader that held the whole file would exceed it.
  EXPECT_LT(growth, 16 * kBlock);
}

// A 6 by 5 grid: x 0..5, y 0..4.
const char* const kChipdb =
    "# a small chip database\n"
    ".device tiny 6 5 100\n"
    "\n"
    ".pins pkg\n"
    "T1 2 4 0\n"
    "R1 5 2 1\n"
    "B1 3 0 0\n"
    "L1 0 1 1\n"
    "\n"
    ".pins other\n"
    "X 1 0 0\n";

TEST(ChipdbReader, TakesTheBankFromTheEdgeOfTheTile) {
  // On the 6 by 5 grid, T1 at y = 4 is on the top edge (bank 0), R1 at x = 5 on the right (1), B1
  // at y = 0 on the bottom (2) and L1 at x = 0 on the left (3). Pin X of the package "other" must
  // not appear.
  const CReadPinTable table = ReadChipdbPackageText(kChipdb, "c.txt", "pkg").table;
  std::vector<std::string> pins;
  for (std::size_t i = 0; i < table.pins.size(); ++i) {
    pins.push_back(table.pins[i].number + ":" + table.libraryPins[i].bank);
  }
  EXPECT_THAT(pins, ElementsAre("T1:0", "R1:1", "B1:2", "L1:3"));
  EXPECT_TRUE(table.Has(EPinColumn::eBank));
  // The database gives no names. Leaving the column unset, and not filling it with empty text,
  // lets ImportDesign take the template's name or fall back on the number.
  EXPECT_FALSE(table.Has(EPinColumn::eName));
}

TEST(ChipdbReader, NamesTheFaults) {
  const auto withPins = [](const std::string& lines) {
    return std::string(".device tiny 6 5 100\n.pins pkg\n") + lines;
  };
  // Coordinates start at 0, so x = 6 is already off a grid 6 wide, while (2, 2) is on the grid but
  // touches no edge and so has no bank. The .device line must come before .pins because the far
  // edges are known only from its width and height.
  const std::pair<std::string, const char*> cases[] = {
      {withPins("A 2 2 0\n"), "c.txt:3:3: tile (2, 2) is not on the grid's edge: no bank"},
      {withPins("A 6 0 0\n"), "c.txt:3:3: tile (6, 0) is off the 6 by 5 grid"},
      {withPins("A 0 x 0\n"), "c.txt:3:5: cannot read the field: \"x\" is not a whole number"},
      {withPins("A 0 1\n"), "c.txt:3:1: expected PIN TILE_X TILE_Y PIO_NUM, found 3 fields"},
      {withPins("A 0 1 0\nA 0 2 0\n"), "c.txt:4:1: duplicate pin \"A\", also on line 3"},
      {withPins("\xb4 0 1 0\n"), "c.txt:3:1: cannot read the pin number: not valid UTF-8"},
      {".pins pkg\nA 0 1 0\n", "c.txt:1:1: a .pins section before the .device line"},
      {".device tiny six 5 1\n",
       "c.txt:1:1: cannot read the .device line: expected .device NAME "
       "WIDTH HEIGHT NETS"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(Fault([&] { ReadChipdbPackageText(text, "c.txt", "pkg"); }), message) << text;
  }
  EXPECT_EQ(Fault([] { ReadChipdbPackageText(kChipdb, "c.txt", "pgk"); }),
            "c.txt: no package \"pgk\" (the file lists pkg, other); did you mean pkg?");
}

// The database Debian installs, where it is: its best-known package, the iCEstick's.
TEST(ChipdbReader, ReadsTheInstalledDatabase) {
  const std::string path = "/usr/share/fpga-icestorm/chipdb/chipdb-1k.txt";
  // The test depends on a package of the system, so a machine without it skips the test and does
  // not fail.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
  const CReadPinTable table = ReadChipdbPackageFile(path, "tq144", 1 << 30).table;
  EXPECT_EQ(table.pins.size(), 96u);
  std::map<std::string, std::string> bankOf;
  for (std::size_t i = 0; i < table.pins.size(); ++i) {
    // Keyed by pin number, so the checks below do not depend on the order of the rows. A pin the
    // reader missed would look up as an empty bank and fail its check.
    bankOf[table.pins[i].number] = table.libraryPins[i].bank;
  }
  // The board's clock (21), an LED (99), the pins at the corners of the numbering.
  EXPECT_EQ(bankOf["1"], "3");
  EXPECT_EQ(bankOf["21"], "3");
  EXPECT_EQ(bankOf["44"], "2");
  EXPECT_EQ(bankOf["99"], "1");
  EXPECT_EQ(bankOf["144"], "0");
}

TEST(PlacementFile, KeepsWhatTheDesignHasAPlaceForAndReportsTheRestOnce) {
  CWarnings warnings;
  const std::vector<CPlacement> placements = ReadPlacementText(
      "# board\n"
      "set_io -nowarn led[0] 99   # a comment\n"
      "set_io -pullup yes -pullup_resistor 10K -io_std SB_LVCMOS clk 21\n"
      "\tset_frequency clk 12\n"
      "set_io led[1] 98 -nowarn\n"
      "set_frequency x 1\n",
      "top.pcf", warnings.Sink());
  ASSERT_EQ(placements.size(), 3u);
  EXPECT_EQ(placements[0].signal, "led[0]");
  EXPECT_EQ(placements[0].pin, "99");
  EXPECT_EQ(PlaceText(placements[0].pinPlace), "top.pcf:2:23");
  EXPECT_EQ(placements[1].ioStandard, "SB_LVCMOS");
  // An option that becomes a property loses its dash and is put in capitals, in the order written.
  // -io_std is not among them: it fills the placement's own ioStandard.
  EXPECT_EQ(placements[1].properties,
            (db::CAssignedProperties{{"PULLUP", "yes"}, {"PULLUP_RESISTOR", "10K"}}));
  EXPECT_EQ(placements[2].signal, "led[1]");
  EXPECT_THAT(warnings.lines,
              ElementsAre("top.pcf:2:8: -nowarn ignored: the design has no place for it "
                          "(further ones not reported)",
                          "top.pcf:4:2: set_frequency ignored: the design has no place for it "
                          "(further ones not reported)"));
}

TEST(PlacementFile, NamesTheFaults) {
  const std::string usage =
      "; expected set_io [-nowarn] [-pullup yes|no] [-pullup_resistor R] [-io_std STD] SIGNAL PIN";
  // A word that begins with a dash is not taken as an option's value. The place depends on what
  // follows: with `-io_std -nowarn` it is the word standing where the value should be, column 16;
  // with -io_std as the last word it is the option itself, column 12.
  const std::pair<const char*, std::string> cases[] = {
      {"set_location a 1\n",
       "p.pcf:1:1: unknown command \"set_location\"; expected set_io or "
       "set_frequency"},
      {"set_io -drive 8 a 1\n", "p.pcf:1:8: unknown option -drive" + usage},
      {"set_io a 1 -io_std\n", "p.pcf:1:12: option -io_std needs a value"},
      {"set_io -io_std -nowarn a 1\n", "p.pcf:1:16: option -io_std needs a value"},
      {"set_io -nowarn -nowarn a 1\n", "p.pcf:1:16: option -nowarn given twice"},
      {"set_io -pullup maybe a 1\n",
       "p.pcf:1:16: cannot read the field: -pullup \"maybe\"; expected yes or no"},
      {"set_io a\n", "p.pcf:1:1: missing SIGNAL or PIN" + usage},
      {"set_io a 1 2\n", "p.pcf:1:12: too many words" + usage},
      {"set_io \xff 1\n", "p.pcf:1:8: cannot read the word: not valid UTF-8"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(Fault([&] { ReadPlacementText(text, "p.pcf", [](auto&&...) {}); }), message) << text;
  }
}

// ---- making the design ----

host::CDesignDocument TemplateDesign() {
  // Library pin ids such as LA1 differ on purpose from the pin numbers, so a test can tell the
  // template's pins from imported ones, whose id is the number. LA1 and LA2 name each other's pin
  // as partner, and only A1 has a swap group and only clk a property, so a value carried to the
  // wrong item shows.
  host::CDesignDocument design;
  design.part = {"V", "T", "F", "D", "P"};
  // The hierarchy is built from the part, so the part must be set first.
  host::AddPartToHierarchy(design.part, &design.vendors);
  design.libraryPins = {{"LA1", "IO_L1P", "1", "A2", "VR1", {lib::ePinIo, lib::ePolarityP}},
                        {"LA2", "IO_L1N", "1", "A1", "VR1", {lib::ePinIo, lib::ePolarityN}},
                        {"LB1", "GND", "", "", "", {lib::ePinGround}}};
  design.pins = {{"A1", "IO_A1", "LA1", "g"}, {"A2", "IO_A2", "LA2", ""}, {"B1", "GND", "LB1", ""}};
  design.signals = {{"clk", "top/clk", "LVCMOS33", "", "in", "A1", {{"SLEW", "FAST"}}, {}, lib::ePolarityNone},
                    {"led", "top/led", "LVCMOS33", "", "out", "A2", {}, {}, lib::ePolarityNone}};
  design.ioStandardList = {"LVCMOS33"};
  design.types = {"DATA"};
  return design;
}

// Warnings are dropped, but a fault still throws, so a mistake in a test's own table does not go
// unnoticed. The name t.csv is what the expected places refer to.
CReadPinTable Table(const std::string& text) {
  return ReadPinTableText(text, "t.csv", [](auto&&...) {});
}

std::vector<CPlacement> Placements(const std::string& text) {
  return ReadPlacementText(text, "p.pcf", [](auto&&...) {});
}

std::vector<std::string> SignalPins(const host::CDesignDocument& design) {
  std::vector<std::string> pins;
  for (const host::CDocumentSignal& signal : design.signals) {
    pins.push_back(signal.name + "@" + signal.pin);
  }
  return pins;
}

TEST(DesignImport, AColumnTheTableLacksTakesTheTemplatesValueForThePin) {
  const host::CDesignDocument templateDesign = TemplateDesign();
  // The rows are in another order than the template's pins, so a match by position would give
  // wrong names. B1 is in the template but has no row, and the design therefore has three pins and
  // not four.
  CReadPinTable table = Table("Pin,Bank\nA2,7\nA1,8\nC9,9\n");
  CImportSources sources;
  sources.templateDesign = &templateDesign;
  sources.pins = &table;
  sources.part.package = "P2";
  const host::CDesignDocument design = ImportDesign(sources);
  EXPECT_EQ(design.part.package, "P2");
  // Steps down from the vendor through three levels to the packages under the device: the
  // template's P is kept and P2 is added beside it.
  EXPECT_EQ(design.vendors[0].children[0].children[0].children[0].children.size(), 2u);
  ASSERT_EQ(design.pins.size(), 3u);
  EXPECT_EQ(design.pins[0].number, "A2");
  EXPECT_EQ(design.pins[0].name, "IO_A2");   // the template's
  EXPECT_EQ(design.pins[1].swapGroup, "g");  // the template's
  EXPECT_EQ(design.pins[2].name, "C9");      // no template pin: the number
  EXPECT_EQ(design.pins[2].libraryPin, "C9");
  EXPECT_EQ(design.libraryPins[0].bank, "7");  // the table's
  EXPECT_EQ(design.libraryPins[0].function, "IO_L1N");
  EXPECT_EQ(design.libraryPins[0].use.polarity, lib::ePolarityN);
  EXPECT_EQ(design.libraryPins[2].function, "");
  // No placement source: the template's placements stay.
  EXPECT_THAT(SignalPins(design), ElementsAre("clk@A1", "led@A2"));
  EXPECT_EQ(design.types, templateDesign.types);
}

// A chip database gives numbers and banks only: the template's pin of the same number gives
// the rest, its partner and VREF group too; another pin is a plain I/O pin named by its number.
TEST(DesignImport, AChipDatabasePinKeepsTheTemplatesFactsButTheBank) {
  const host::CDesignDocument templateDesign = TemplateDesign();
  // On a 4 by 4 grid, A1 at x = 0 is on the left edge, bank 3, and Z9 at x = 3 on the right edge,
  // bank 1. The template has A1 in bank 1, so the check below shows which source wins.
  CReadPinTable table = ReadChipdbPackageText(".device d 4 4 1\n.pins p\nA1 0 1 0\nZ9 3 1 0\n",
                                              "c.txt", "p").table;
  CImportSources sources;
  sources.templateDesign = &templateDesign;
  sources.pins = &table;
  const host::CDesignDocument design = ImportDesign(sources);
  ASSERT_EQ(design.pins.size(), 2u);
  EXPECT_EQ(design.pins[0].name, "IO_A1");
  EXPECT_EQ(design.pins[0].swapGroup, "g");
  const host::CDocumentLibraryPin& a1 = design.libraryPins[0];
  EXPECT_EQ(a1.bank, "3");  // the database's: the left edge
  EXPECT_EQ(a1.function, "IO_L1P");
  EXPECT_EQ(a1.diffName, "A2");
  EXPECT_EQ(a1.vrefGroup, "VR1");
  EXPECT_EQ(a1.use.polarity, lib::ePolarityP);
  EXPECT_EQ(design.pins[1].name, "Z9");
  const host::CDocumentLibraryPin& z9 = design.libraryPins[1];
  EXPECT_EQ(z9.bank, "1");
  // Joined, the three texts are empty only if each one is, so a single check covers the function,
  // the partner and the VREF group.
  EXPECT_EQ(z9.function + z9.diffName + z9.vrefGroup, "");
  EXPECT_EQ(z9.use.kind, lib::ePinIo);
}

TEST(DesignImport, PlacementsReplaceTheTemplatesAndChangeTheSignals) {
  const host::CDesignDocument templateDesign = TemplateDesign();
  // The table puts led on A1, where the template has clk. This is no conflict only because the
  // template's placements are dropped once the table has a signal column.
  CReadPinTable table = Table("Pin,Signal,I/O Standard\nA1,led,SSTL15\nA2,,\nB1,,\n");
  CImportSources sources;
  sources.templateDesign = &templateDesign;
  sources.pins = &table;
  sources.placements.push_back(Placements("set_io -pullup no -io_std LVTTL clk B1\n"));
  const host::CDesignDocument design = ImportDesign(sources);
  // The order remains the template's, clk before led, though the table's placement of led is read
  // first.
  EXPECT_THAT(SignalPins(design), ElementsAre("clk@B1", "led@A1"));
  EXPECT_EQ(design.signals[1].ioStandard, "SSTL15");
  EXPECT_EQ(design.signals[1].hdlName, "top/led");  // the table has no HDL name column
  EXPECT_EQ(design.signals[0].ioStandard, "LVTTL");
  // A placement's properties are added to the signal's own: SLEW from the template stays and
  // PULLUP follows it.
  EXPECT_EQ(design.signals[0].properties,
            (db::CAssignedProperties{{"SLEW", "FAST"}, {"PULLUP", "no"}}));
}

TEST(DesignImport, WithoutATemplateEachPlacementMakesItsSignal) {
  CReadPinTable table = Table("Pin,Signal,I/O Standard\nA1,a,LVDS\nA2,,\nA3,,\n");
  CImportSources sources;
  sources.pins = &table;
  sources.part = {"V", "T", "F", "D", "P"};
  // b and c come from the file and so follow a, which the table made. No family facts are given,
  // so c ends up without a standard and adds nothing to the list, which holds LVDS and LVCMOS in
  // order of first use.
  sources.placements.push_back(Placements("set_io -io_std LVCMOS b A2\nset_io c A3\n"));
  const host::CDesignDocument design = ImportDesign(sources);
  EXPECT_THAT(SignalPins(design), ElementsAre("a@A1", "b@A2", "c@A3"));
  EXPECT_EQ(design.signals[2].direction, "inout");
  EXPECT_THAT(design.ioStandardList, ElementsAre("LVDS", "LVCMOS"));
}

// A fault drops its row or line and the reading goes on: one run reports them all.
TEST(Import, EveryFaultOfAFileIsReportedAtOnce) {
  const auto ignore = [](auto&&...) {};
  EXPECT_THAT(Faults([&] {
                ReadPinTableText(
                    "Pin,Signal,Direction\nA1,s,sideways\n,t,in\nA1,u,in\nA2,v,in\nA2,,\nA3,w,out\n",
                    "t.csv", ignore);
              }),
              ElementsAre("t.csv:2:6: cannot read the field: direction \"sideways\"; expected in, "
                          "out or inout",
                          "t.csv:3:1: the pin number is empty",
                          // Line 2 was dropped: A1 on line 4 is its first row.
                          "t.csv:6:1: duplicate pin \"A2\", also on line 5"));
  EXPECT_THAT(Faults([&] {
                ReadPlacementText("set_io a A1\nset_oi b B2\nset_io c\nset_io d D4\n", "p.pcf",
                                  ignore);
              }),
              ElementsAre("p.pcf:2:1: unknown command \"set_oi\"; expected set_io or set_frequency",
                          "p.pcf:3:1: missing SIGNAL or PIN; expected set_io [-nowarn] [-pullup "
                          "yes|no] [-pullup_resistor R] [-io_std STD] SIGNAL PIN"));
  // A typo and a duplicate in one placement file.
  CReadPinTable table = ReadPinTableText("Pin\nA1\nA2\n", "t.csv", ignore);
  CImportSources sources;
  sources.pins = &table;
  sources.part = {"V", "T", "F", "D", "P"};
  sources.placements.push_back(
      ReadPlacementText("set_io a A1\nset_io b A9\nset_io c A1\nset_io d A2\n", "p.pcf", ignore));
  // A pin the part does not have is reported at the pin's word, 2:10, but a pin placed twice at
  // the signal's word, 3:8. Signal b is dropped and d still goes through, so neither fault causes
  // another.
  EXPECT_THAT(Faults([&] { ImportDesign(sources); }),
              ElementsAre("p.pcf:2:10: pin \"A9\" is not a pin of the part D P; did you mean A1 or "
                          "A2?",
                          "p.pcf:3:8: pin \"A1\" placed twice: signal \"a\" is placed on it at "
                          "p.pcf:1:8"));
  // Past 20, the faults are counted.
  std::string many = "Pin\n";
  // Each round adds a blank line, which is skipped, and a row with an empty pin number and a field
  // past the header's single column. Such a row counts as one fault, so 25 rounds give 20 messages
  // and "and 5 more", 21 entries in all.
  for (int i = 0; i < 25; ++i) many += "\n,\"x\"\n";
  const std::vector<std::string> counted =
      Faults([&] { ReadPinTableText(many, "t.csv", ignore); });
  ASSERT_EQ(counted.size(), 21u);
  EXPECT_EQ(counted.back(), "and 5 more");
}

TEST(DesignImport, NamesTheFaultsWithThePlaceThatMadeThem) {
  const host::CDesignDocument templateDesign = TemplateDesign();
  const auto import = [&](const char* csv, const char* pcf, bool withTemplate) {
    return Fault([&] {
      // Made afresh for each case, since ImportDesign moves the rows out of the table and a second
      // import could not use it again.
      CReadPinTable table = Table(csv);
      CImportSources sources;
      if (withTemplate) {
        sources.templateDesign = &templateDesign;
        sources.templateFile = "board.json";
      }
      sources.pins = &table;
      sources.part = {"V", "T", "F", "D", "P"};
      sources.placements.push_back(Placements(pcf));
      ImportDesign(sources);
    });
  };
  EXPECT_EQ(import("Pin\nA1\nA2\n", "set_io clk A3\n", true),
            "p.pcf:1:12: pin \"A3\" is not a pin of the part D P; did you mean A1 or A2?");
  EXPECT_EQ(import("Pin\nA1\n", "set_io clock A1\n", true),
            "p.pcf:1:8: signal \"clock\" is not in the design board.json; did you mean clk?");
  EXPECT_EQ(import("Pin,Signal\nA1,led\nA2,\n", "set_io clk A1\n", true),
            "p.pcf:1:8: pin \"A1\" placed twice: signal \"led\" is placed on it at t.csv:2:4");
  EXPECT_EQ(import("Pin,Signal\nA1,led\nA2,\n", "set_io led A2\n", false),
            "p.pcf:1:8: signal \"led\" placed twice: it is on pin \"A1\" from t.csv:2:4");
  EXPECT_EQ(import("Pin,Signal\nA1,led\nA2,led\n", "", false),
            "t.csv:3:4: signal \"led\" placed twice: it is on pin \"A1\" from t.csv:2:4");
  EXPECT_EQ(import("Pin,Signal\nA1,led\nA1,led\n", "", false),
            "t.csv:3:4: signal \"led\" placed twice: it is on pin \"A1\" from t.csv:2:4");
  // Signals that share a pin by rows of the table are both placed (check reports the pin); a
  // placement file may not add one.
  EXPECT_EQ(import("Pin,Signal\nA1,led\nA1,clk\n", "", false), "");
  EXPECT_EQ(import("Pin,Signal\nA1,led\nA1,clk\n", "set_io rst A1\n", false),
            "p.pcf:1:8: pin \"A1\" placed twice: signal \"led\" is placed on it at t.csv:2:4");
  // A table with only a header reads without a fault; it is ImportDesign that refuses a design
  // with no pins. No single line is to blame, so the message names the file alone.
  EXPECT_EQ(import("Pin\n", "", false),
            "t.csv: no pins: the design would have none; a pin table needs a row for each pin of "
            "the part");
  // With nothing given, both the part and the pins are missing, and the part is reported first.
  // The next case has to name all five parts to reach the message about pins.
  EXPECT_EQ(Fault([] { ImportDesign({}); }),
            "the part's vendor is not named: give --vendor NAME or a template design "
            "(--template FILE)");
  CImportSources noPins;
  noPins.part = {"V", "T", "F", "D", "P"};
  EXPECT_EQ(Fault([&] { ImportDesign(noPins); }),
            "no pins: give a pin table (--pins FILE or --chipdb FILE --package NAME) or a "
            "template design (--template FILE)");
}

}  // namespace
}  // namespace app
