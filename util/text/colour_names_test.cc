/*
 * Checks ColourName and ParseColour against each other and against a separately written copy of
 * the name table. One test walks the names, and another sends a large set of ordinary colours
 * through text and back, which covers both the named and the numeric form. The remaining tests pin
 * down exact texts: what is written for colours outside the table, and which inputs are read or
 * refused. Refused inputs must also leave the output colour as it was.
 */
#include "util/text/colour_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

struct NamedColour {
  std::string name;
  RgbColour colour;
};

// The name table as the interface gives it.
const std::vector<NamedColour>& TableRows() {
  // Written out by hand instead of shared with the code under test, so that a renamed or altered
  // row there makes a test fail. A new colour has to be entered in both tables for its name to be
  // checked here.
  static const std::vector<NamedColour> rows = {
      {"Black", {0, 0, 0}},
      {"Gray10", {20, 20, 20}},
      {"Gray20", {40, 40, 40}},
      {"Gray30", {60, 60, 60}},
      {"Gray40", {80, 80, 80}},
      {"Gray50", {100, 100, 100}},
      {"Gray55", {120, 120, 120}},
      {"Gray60", {140, 140, 140}},
      {"Gray65", {160, 160, 160}},
      {"Gray70", {180, 180, 180}},
      {"Gray75", {200, 200, 200}},
      {"Gray80", {220, 220, 220}},
      {"Gray90", {240, 240, 240}},
      {"White", {255, 255, 255}},
      {"Yellow", {255, 255, 0}},
      {"Gold", {255, 215, 0}},
      {"Khaki", {240, 230, 140}},
      {"Wheat", {245, 222, 179}},
      {"Tan", {210, 180, 140}},
      {"Goldenrod", {218, 165, 32}},
      {"Orange", {255, 165, 0}},
      {"Coral", {255, 127, 80}},
      {"Salmon", {250, 128, 114}},
      {"Orange Red", {255, 69, 0}},
      {"Red", {255, 0, 0}},
      {"Indian Red", {205, 92, 92}},
      {"Firebrick", {178, 34, 34}},
      {"Brown", {165, 42, 42}},
      {"Sienna", {160, 82, 45}},
      {"Maroon", {176, 48, 96}},
      {"Medium Violet Red", {199, 21, 133}},
      {"Violet Red", {208, 32, 144}},
      {"Pink", {255, 192, 203}},
      {"Green", {0, 255, 0}},
      {"Spring Green", {0, 255, 127}},
      {"Medium Spring Green", {0, 250, 154}},
      {"Green Yellow", {173, 255, 47}},
      {"Pale Green", {152, 251, 152}},
      {"Yellow Green", {154, 205, 50}},
      {"Lime Green", {50, 205, 50}},
      {"Medium Sea Green", {60, 179, 113}},
      {"Sea Green", {46, 139, 87}},
      {"Forest Green", {34, 139, 34}},
      {"Olive Drab", {107, 142, 35}},
      {"Dark Olive Green", {85, 107, 47}},
      {"Dark Green", {0, 100, 0}},
      {"Dark Slate Gray", {47, 79, 79}},
      {"Cadet Blue", {95, 158, 160}},
      {"Medium Aquamarine", {102, 205, 170}},
      {"Aquamarine", {127, 255, 212}},
      {"Turquoise", {64, 224, 208}},
      {"Cyan", {0, 255, 255}},
      {"Blue", {0, 0, 255}},
      {"Medium Blue", {0, 0, 205}},
      {"Medium Slate Blue", {123, 104, 238}},
      {"Cornflower Blue", {100, 149, 237}},
      {"Sky Blue", {135, 206, 235}},
      {"Light Blue", {173, 216, 230}},
      {"Light Steel Blue", {176, 196, 222}},
      {"Steel Blue", {70, 130, 180}},
      {"Dark Slate Blue", {72, 61, 139}},
      {"Navy", {0, 0, 128}},
      {"Midnight Blue", {25, 25, 112}},
      {"Dark Orchid", {153, 50, 204}},
      {"Medium Orchid", {186, 85, 211}},
      {"Orchid", {218, 112, 214}},
      {"Magenta", {255, 0, 255}},
      {"Violet", {238, 130, 238}},
      {"Plum", {221, 160, 221}},
      {"Thistle", {216, 191, 216}},
      {"Blue Violet", {138, 43, 226}},
      {"Slate Blue", {106, 90, 205}},
      {"Dark Red", {132, 0, 0}},
      {"Dark Cyan", {0, 130, 132}},
      {"Dark Magenta", {132, 0, 132}},
      {"Dark Blue", {0, 0, 132}},
      {"Mid Green", {0, 130, 0}},
      {"Mid Brown", {132, 130, 0}},
      {"Light Grey", {198, 195, 198}},
      {"Dark Grey", {132, 130, 132}},
  };
  return rows;
}

// Gives failure messages a form that does not depend on ColourName, which is itself under test.
std::string Text(const RgbColour& c) {
  return std::to_string(c.red) + "/" + std::to_string(c.green) + "/" + std::to_string(c.blue);
}

TEST(ColourNamesTest, EveryTableNameAndDefaultRoundTrip) {
  std::vector<NamedColour> rows = TableRows();
  // The default colour is added to this copy only. As a base in the next test it would produce
  // mixtures such as (0, -1, -1), whose text ParseColour refuses.
  rows.push_back({"default", {-1, -1, -1}});
  for (const NamedColour& row : rows) {
    SCOPED_TRACE(row.name);
    // No table row has the components 7, 7, 7, so a parse that returned true without storing a
    // colour would show.
    RgbColour parsed{7, 7, 7};
    ASSERT_TRUE(ParseColour(row.name, parsed));
    EXPECT_EQ(parsed, row.colour) << Text(parsed);
    EXPECT_EQ(ColourName(row.colour), row.name);
  }
}

TEST(ColourNamesTest, EveryOrdinaryColourRoundTrips) {
  // Each component takes every value, the others those of a table colour or a few others:
  // that passes through every name and the numeric form next to it.
  std::vector<RgbColour> bases;
  // The 80 table rows and the 100 pairs below make 180 bases; with 256 values in each of three
  // positions, 138240 colours are tried, some of them repeatedly.
  for (const NamedColour& row : TableRows()) bases.push_back(row.colour);
  const std::vector<std::int32_t> few = {0, 1, 9, 10, 99, 100, 127, 128, 254, 255};
  for (std::int32_t x : few) {
    // The few values lie around changes in digit count and at the ends and middle of the range.
    // Red and blue share x, so x = 0 and y = 255 give (0, 255, 0), which is "Green".
    for (std::int32_t y : few) bases.push_back({x, y, x});
  }
  for (const RgbColour& base : bases) {
    for (std::int32_t value = 0; value <= 255; ++value) {
      for (const RgbColour& colour :
           {RgbColour{value, base.green, base.blue}, RgbColour{base.red, value, base.blue},
            RgbColour{base.red, base.green, value}}) {
        // Negative start values cannot equal any colour tried here, so a missing store is always
        // noticed.
        RgbColour parsed{-7, -7, -7};
        // ASSERT ends the test at the first mismatch; with this many colours, EXPECT could flood
        // the output with messages.
        ASSERT_TRUE(ParseColour(ColourName(colour), parsed)) << ColourName(colour);
        ASSERT_EQ(parsed, colour) << ColourName(colour);
      }
    }
  }
}

TEST(ColourNamesTest, NamesOtherColoursByTheirComponents) {
  EXPECT_EQ(ColourName({255, 69, 0}), "Orange Red");
  EXPECT_EQ(ColourName({-1, -1, -1}), "default");
  EXPECT_EQ(ColourName({1, 2, 3}), "1, 2, 3");
  EXPECT_EQ(ColourName({255, 0, -5}), "255, 0, -5");
  // One step from "Orange Red", and in the next line two of the three default components: a
  // partial match must not yield a name.
  EXPECT_EQ(ColourName({255, 69, 1}), "255, 69, 1");
  EXPECT_EQ(ColourName({-1, -1, 0}), "-1, -1, 0");
  // The lowest 32-bit value is written as a difference because 2147483648 does not fit in a 32-bit
  // int.
  EXPECT_EQ(ColourName({-2147483647 - 1, 2147483647, 256}), "-2147483648, 2147483647, 256");
}

TEST(ColourNamesTest, ParsesNamesAndComponentTexts) {
  struct Row {
    std::string text;
    bool parses;
    // Compared only when the text parses; the empty braces in the other rows are placeholders.
    RgbColour colour;
  };
  // Several rows would land in the range if read in 32 unsigned bits: -4294967295 would become 1,
  // -4294967041 would become 255 and 4294967296 would become 0. They guard the wide signed reading
  // in ParseComponent.
  const std::vector<Row> rows = {
      {"Red", true, {255, 0, 0}},
      {"  Red", true, {255, 0, 0}},
      {"\tOrange Red", true, {255, 69, 0}},
      {"red", false, {}},
      {"Red ", false, {}},
      {"Orange  Red", false, {}},
      {"default", true, {-1, -1, -1}},
      {"-1,-1,-1", false, {}},
      {"1,2,3", true, {1, 2, 3}},
      {" 1 , 2 , 3 ", true, {1, 2, 3}},
      {"1, 2, 3", true, {1, 2, 3}},
      {"255,255,255", true, {255, 255, 255}},
      {"256,0,0", false, {}},
      {"1,2", false, {}},
      {"1,2,3,4", false, {}},
      {"1,,3", false, {}},
      {"1,2,3,", false, {}},
      {"+5,0,0", true, {5, 0, 0}},
      {"-0,0,0", true, {0, 0, 0}},
      {"007,0,0", true, {7, 0, 0}},
      // Every component outside 0 to 255 fails, whatever its digits.
      {"-1,0,0", false, {}},
      {"-4294967295,0,0", false, {}},
      {"-4294967041,0,0", false, {}},
      {"0,0,-4294967041", false, {}},
      {"99999999999999999999999,0,0", false, {}},
      {"-4294967296,0,0", false, {}},
      {"4294967296,0,0", false, {}},
      {"1 2,0,0", false, {}},
      {"0x1,0,0", false, {}},
      {"+,0,0", false, {}},
      {"", false, {}},
      {"   ", false, {}},
      {"#FF0000", false, {}},
      {"1;2;3", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // No row expects 11, 22, 33, so this value reveals both a parse that stored nothing and a
    // failed one that wrote a component.
    const RgbColour untouched{11, 22, 33};
    RgbColour colour = untouched;
    EXPECT_EQ(ParseColour(row.text, colour), row.parses);
    EXPECT_EQ(colour, row.parses ? row.colour : untouched) << Text(colour);
  }
}

}  // namespace
}  // namespace util
