/*
 * Tests the pin table from the database to the written text, mostly on one design of three pins.
 * SmallDesign gives a free pin, a pin with two signals and a ground pin, plus a signal on a pin
 * that does not exist. The tests check the rows built from it, whole and streamed, and their CSV
 * and JSON forms. The property text, the CSV quoting and the header search are tested on their own
 * with lists of cases.
 */
#include "app/pin_table/pin_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/pin_table/pin_table_columns.h"
#include "app/pin_table/pin_table_output.h"
#include "host/db/design_builder.h"
#include "host/db/fpga_database.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Its entries are deliberately out of order: B2 comes before A1, zeta before alpha and SLEW before
// DRIVE. A result in pin order or name order therefore shows that the code under test, or the
// database, put it so.
std::unique_ptr<db::CFpgaDatabase> SmallDesign() {
  db::CDesignBuilder b;
  b.AddVendor("V");
  b.AddTool("V", "T");
  b.AddFamily("V", "T", "F");
  b.AddDevice("V", "T", "F", "D");
  b.AddPackage("V", "T", "F", "D", "P");
  b.SetPart("V", "T", "F", "D", "P");
  b.AddLibraryPin("L2", "IO_L1N_34", "34", "L1", "VREF_34", {lib::ePinIo, lib::ePolarityN});
  b.AddLibraryPin("L1", "IO_L1P_34", "34", "L2", "VREF_34", {lib::ePinIo, lib::ePolarityP});
  b.AddLibraryPin("G", "GND", "", "", "", {lib::ePinGround});
  // Only bank 34 has a supply; the ground pin has no bank, so its supply text stays empty.
  b.SetBankSupply("34", "3.3");
  // Design order, not number order.
  b.AddPin("B2", "IO_L1N", "L2");
  b.AddPin("A1", "IO_L1P", "L1");
  b.AddPin("C1", "GND_C1", "G");
  b.SetPinSwapGroup("A1", "byte0");
  b.AddSignal("zeta", "top/zeta", "LVCMOS33", "sg", "out", "A1",
              {{"SLEW", "FAST"}, {"DRIVE", "8"}});
  b.AddSignal("alpha", "top/alpha", "LVCMOS33", "", "in", "A1");
  // Z9 is no pin of the design, so this signal ends up in signalsOnUnknownPins. The next one names
  // no pin at all and appears nowhere in the table.
  b.AddSignal("lost", "", "", "", "inout", "Z9");
  b.AddSignal("free", "", "", "", "in");
  return b.Build();
}

TEST(PinTable, OneRowPerPinInDesignOrderWithItsLibraryFactsAndSignals) {
  // The design is gone after this statement; the table can still be read because its rows own
  // their texts.
  const CPinTable table = PinTableGet(*SmallDesign());
  ASSERT_EQ(table.rows.size(), 3u);
  const CPinTableRow& b2 = table.rows[0];
  EXPECT_EQ(b2.number, "B2");
  EXPECT_EQ(b2.function, "IO_L1N_34");
  // The partner is given as its library id L1, not as the pin number A1.
  EXPECT_EQ(b2.diffPartner, "L1");
  EXPECT_EQ(b2.use.polarity, lib::ePolarityN);
  EXPECT_THAT(b2.signals, IsEmpty());
  const CPinTableRow& a1 = table.rows[1];
  EXPECT_EQ(a1.swapGroup, "byte0");
  EXPECT_EQ(a1.vrefGroup, "VREF_34");
  // Two signals on one pin: both kept, in name order.
  ASSERT_EQ(a1.signals.size(), 2u);
  EXPECT_EQ(a1.signals[0].name, "alpha");
  EXPECT_EQ(a1.signals[1].direction, "out");
  EXPECT_EQ(a1.signals[1].properties, (db::CAssignedProperties{{"DRIVE", "8"}, {"SLEW", "FAST"}}));
  EXPECT_EQ(table.rows[2].use.kind, lib::ePinGround);
  ASSERT_EQ(table.signalsOnUnknownPins.size(), 1u);
  EXPECT_EQ(table.signalsOnUnknownPins[0].name, "lost");
}

// Compares the streamed path with the kept table. The callback copies what it needs from the row,
// because the same row object is filled again for the next pin.
TEST(PinTable, RowsMadeOneAtATimeAreTheTablesRowsAndWriteTheSameText) {
  const std::unique_ptr<db::CFpgaDatabase> design = SmallDesign();
  const CPinTable table = PinTableGet(*design);
  std::vector<std::string> numbers;
  std::vector<std::size_t> signalCounts;
  std::ostringstream streamed;
  CPinTableWriter writer(streamed, EPinTableForm::eCsv);
  const std::vector<CPinTableSignal> unknown =
      PinTableRowsVisit(*design, [&](const CPinTableRow& row) {
        numbers.push_back(row.number);
        signalCounts.push_back(row.signals.size());
        writer.Write(row);
      });
  writer.Finish();
  // A row made in the place of one with two signals has none left over, and the reverse.
  EXPECT_THAT(numbers, ElementsAre("B2", "A1", "C1"));
  EXPECT_THAT(signalCounts, ElementsAre(0u, 2u, 0u));
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].name, "lost");
  std::ostringstream whole;
  WritePinTable(whole, table, EPinTableForm::eCsv);
  // Equal text shows that WritePinTable and a writer fed from the callback give the same header
  // and records.
  EXPECT_EQ(streamed.str(), whole.str());
}

// The cases put separators and a backslash into names and values, and blanks around a value. None
// has an empty value, since the reader drops those and the list would not come back equal.
TEST(PinTable, PropertiesTextReadsBackWhateverTheNamesAndValuesHold) {
  const std::vector<db::CAssignedProperties> cases = {
      {},
      {{"SLEW", "FAST"}},
      {{"A", "1"}, {"B", "x=y;z"}, {"C;D", "\\"}, {"E=", " spaced "}},
  };
  for (const db::CAssignedProperties& properties : cases) {
    db::CAssignedProperties read;
    std::string error;
    ASSERT_TRUE(PropertiesFromText(PropertiesText(properties), &read, &error)) << error;
    EXPECT_EQ(read, properties);
  }
  // Only the ';' that belongs to the name gets a backslash; the one between the two entries stays
  // bare.
  EXPECT_EQ(PropertiesText({{"A", "1"}, {"B;", "2"}}), "A=1;B\\;=2");
}

TEST(PinTable, PropertiesTextThatCannotBeRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"SLEW", "property \"SLEW\" has no '='; expected NAME=value"},
      {"=FAST", "a property name is empty; expected NAME=value"},
      {"A=1;A=2", "property \"A\" is given twice"},
      {"A=1\\", "the properties end in a lone backslash"},
  };
  for (const auto& [text, message] : cases) {
    // Starts with one entry so that a failed read can be seen to leave the caller's list alone. In
    // the "A=1;A=2" case an entry has already been read when the error is found.
    db::CAssignedProperties read = {{"kept", "x"}};
    std::string error;
    EXPECT_FALSE(PropertiesFromText(text, &read, &error)) << text;
    EXPECT_EQ(error, message);
    EXPECT_EQ(read.size(), 1u) << "changed on failure: " << text;
  }
  // Empty entries and empty values assign nothing.
  db::CAssignedProperties read;
  std::string error;
  // A is kept, the empty entry between the two semicolons is skipped, B is dropped for its empty
  // value, and the last semicolon leaves one more empty entry. The read succeeds with A alone.
  EXPECT_TRUE(PropertiesFromText("A=1;;B=;", &read, &error));
  EXPECT_EQ(read, (db::CAssignedProperties{{"A", "1"}}));
}

TEST(PinTable, CsvFieldsAreQuotedOnlyWhenTheyNeedIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"A1", "A1"},
      {"", ""},
      {" lead", " lead"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  // A leading blank does not call for quotes, but a lone CR does, just as LF does.
  for (const auto& [field, written] : cases) EXPECT_EQ(CsvField(field), written);
}

TEST(PinTable, WritesARecordPerSignalAndTheSameRecordsInBothForms) {
  const CPinTable table = PinTableGet(*SmallDesign());
  std::ostringstream csv;
  WritePinTable(csv, table, EPinTableForm::eCsv);
  // Three pins give four records, as A1 is repeated for alpha and zeta. Free pins end in a comma
  // because their last field, the properties, is empty.
  EXPECT_EQ(csv.str(),
            "Pin Number,Pin Name,Function,Bank,Bank Supply,Differential Pair,VREF Group,"
            "Pin Swap Group,Signal,I/O Standard,Direction,Signal Swap Group,HDL Name,"
            "Properties\r\n"
            "B2,IO_L1N,IO_L1N_34,34,3.3,L1,VREF_34,,,,,,,\r\n"
            "A1,IO_L1P,IO_L1P_34,34,3.3,L2,VREF_34,byte0,alpha,LVCMOS33,in,,top/alpha,\r\n"
            "A1,IO_L1P,IO_L1P_34,34,3.3,L2,VREF_34,byte0,zeta,LVCMOS33,out,sg,top/zeta,"
            "DRIVE=8;SLEW=FAST\r\n"
            "C1,GND_C1,GND,,,,,,,,,,,\r\n");
  std::ostringstream json;
  WritePinTable(json, table, EPinTableForm::eJson);
  const nlohmann::json records = nlohmann::json::parse(json.str());
  ASSERT_EQ(records.size(), 4u);
  // Record 0 is B2, 1 is A1 with alpha, 2 is A1 with zeta and 3 is C1.
  EXPECT_EQ(records[2]["signal"], "zeta");
  EXPECT_EQ(records[2]["bankSupply"], "3.3");
  EXPECT_EQ(records[2]["properties"], nlohmann::json({{"DRIVE", "8"}, {"SLEW", "FAST"}}));
  // A free pin keeps the "properties" key with an empty object, so a reader finds the same keys in
  // each record.
  EXPECT_EQ(records[3]["properties"], nlohmann::json::object());
  // Parsing merges equal keys, so a JSON key used for two columns would make this count too small.
  EXPECT_EQ(records[0].size(), PinColumnsGet().size());
  std::ostringstream empty;
  // With no record written, the opening bracket is still due and Finish writes both.
  WritePinTable(empty, CPinTable{}, EPinTableForm::eJson);
  EXPECT_EQ(empty.str(), "[]\n");
}

// The cases mix headers, JSON keys and aliases. "Swap Group" goes to the pin's column, while the
// signal's needs its full header; the last case ends in a no-break space.
TEST(PinColumns, HeadersAreFoundWhateverTheirCaseAndBlanks) {
  const std::pair<const char*, EPinColumn> cases[] = {
      {"Pin Number", EPinColumn::eNumber},
      {"  BALL ", EPinColumn::eNumber},
      {"pin", EPinColumn::eNumber},
      {"PinName", EPinColumn::eName},
      {"name", EPinColumn::eName},
      {"I/O\tStandard", EPinColumn::eIoStandard},
      {"Differential Pair", EPinColumn::eDiffPartner},
      {"vref group", EPinColumn::eVrefGroup},
      {"Swap Group", EPinColumn::ePinSwapGroup},
      {"signal swap group", EPinColumn::eSignalSwapGroup},
      {"hdlName", EPinColumn::eHdlName},
      {"Bank\xc2\xa0", EPinColumn::eBank},
  };
  for (const auto& [header, column] : cases) {
    EXPECT_EQ(PinColumnFind(header), column) << header;
  }
  EXPECT_EQ(PinColumnFind("Comment"), std::nullopt);
  // An empty header gives an empty key, which no listed spelling has.
  EXPECT_EQ(PinColumnFind(""), std::nullopt);
}

}  // namespace
}  // namespace app
