// The drawing's structure, read from its SVG text: one element per pin, every bank in the
// legend in the colour its pins have, every violation ringed and listed, labels and pairs.
#include "app/package_map/package_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/package_map/package_drawing.h"
#include "app/package_map/package_page.h"
#include "testing/map_test_design.h"
#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// A pin element of the SVG: its attributes and its inside.
struct CPinElement {
  // An attribute the drawing leaves out has no entry, so at() throws for it, while find() lets a
  // test treat its absence as a case of its own.
  std::map<std::string, std::string> attributes;
  // The markup up to the first closing g tag, so it is whole only while a pin's group holds no
  // nested group.
  std::string inside;
};

// Reads the name="value" pairs of one tag. Values keep their XML escapes, and a name ending in a
// digit, such as x1, is skipped because only letters and hyphens may stand before the equals sign.
std::map<std::string, std::string> Attributes(const std::string& tag) {
  static const boost::regex attribute(R"re(([-a-zA-Z]+)="([^"]*)")re");
  std::map<std::string, std::string> attributes;
  // A default-constructed sregex_iterator marks the end. The iterator refers to the searched
  // string, which must outlive the loop; the map holds copies.
  for (boost::sregex_iterator it(tag.begin(), tag.end(), attribute), end; it != end; ++it) {
    attributes[(*it)[1]] = (*it)[2];
  }
  return attributes;
}

// Returns the pins in document order, which the pin walk test relies on. The class must be the
// tag's first attribute, and the rest of the tag is what gets parsed.
std::vector<CPinElement> PinElements(const std::string& svg) {
  // Boost's dot also matches a newline, which is needed here because a pin's title spans several
  // lines. The lazy match stops at the pin's own closing tag instead of running on to the last
  // one.
  static const boost::regex pin(R"re(<g class="pin"([^>]*)>(.*?)</g>)re");
  std::vector<CPinElement> pins;
  for (boost::sregex_iterator it(svg.begin(), svg.end(), pin), end; it != end; ++it) {
    pins.push_back({Attributes((*it)[1]), (*it)[2]});
  }
  return pins;
}

// Each tag named `tag` with the class `className`, as its attributes.
std::vector<std::map<std::string, std::string>> Tags(const std::string& svg,
                                                     const std::string& pattern) {
  // Compiled on each call because the pattern varies by caller. It has to match a whole opening
  // tag, since the matched text itself is scanned for attributes.
  const boost::regex tag(pattern);
  std::vector<std::map<std::string, std::string>> tags;
  for (boost::sregex_iterator it(svg.begin(), svg.end(), tag), end; it != end; ++it) {
    tags.push_back(Attributes(it->str()));
  }
  return tags;
}

// Finds the fill of the pin's shape, not of a ring or label, by requiring the class first and
// staying within that one tag. The result is empty when there is no six-digit lower-case hex
// colour, so a comparison with a legend colour fails.
std::string Fill(const CPinElement& pin) {
  static const boost::regex fill(R"re(class="shape" [^>]*fill="(#[0-9a-f]{6})")re");
  boost::smatch match;
  return boost::regex_search(pin.inside, match, fill) ? match[1].str() : "";
}

// The label's text, its lines joined.
std::string Label(const CPinElement& pin) {
  static const boost::regex label(R"re(<text class="label"[^>]*>(.*?)</text>)re");
  static const boost::regex tag("<[^>]*>");
  boost::smatch match;
  if (!boost::regex_search(pin.inside, match, label)) return "";
  // A label on two lines has a tspan for each; dropping the tags turns "ddr3_dq" and "[12]" back
  // into "ddr3_dq[12]", still with its XML escapes.
  return boost::regex_replace(match[1].str(), tag, "");
}

// Shares one loaded design among its tests, as each of them only reads it, and draws a new SVG
// from it on every Svg() call.
class PackageDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The raw static pointer takes over ownership from the unique_ptr and keeps it until
    // TearDownTestSuite. The tests below count on these two numbers: 676 pins and 80 placed
    // signals.
    design_ = host::LoadDesignText(testing::MapTestDesignText(676, 80), "map.json").release();
  }
  static void TearDownTestSuite() {
    delete design_;
    design_ = nullptr;
  }
  static std::string Svg(std::vector<CMapViolation> violations = {}) {
    std::string svg;
    AppendPackageSvg(svg, PackageMapGet(*design_, std::move(violations), "map.json"));
    return svg;
  }
  static db::CFpgaDatabase* design_;
};
db::CFpgaDatabase* PackageDrawing::design_ = nullptr;

// Walks the design's pins and the drawn elements in step, so it checks the order as well as the
// values. Names are compared with the attribute text as written, which works while they hold
// nothing that XML escapes.
TEST_F(PackageDrawing, OneElementPerPinWithItsNumberNameBankAndKind) {
  const std::vector<CPinElement> pins = PinElements(Svg());
  std::vector<std::string> numbers;
  const db::CFPGAPinContainer& container = design_->PinContainerGet();
  std::size_t i = 0;
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it, ++i) {
    // An assertion rather than an expectation, because the next lines index pins[i]. Surplus
    // elements are caught by the count after the loop.
    ASSERT_LT(i, pins.size());
    EXPECT_EQ(pins[i].attributes.at("data-number"), (*it)->PinNumberGet());
    EXPECT_EQ(pins[i].attributes.at("data-name"), (*it)->PinNameGet());
    EXPECT_EQ(pins[i].attributes.at("data-bank"), (*it)->GetLibPin().BankGet());
  }
  EXPECT_EQ(pins.size(), 676u);
  std::map<std::string, std::size_t> kinds;
  for (const CPinElement& pin : pins) ++kinds[pin.attributes.at("data-kind")];
  EXPECT_EQ(kinds.size(), 4u) << "io, power, ground and config";
  // Shapes by kind.
  for (const CPinElement& pin : pins) {
    const std::string& kind = pin.attributes.at("data-kind");
    // Ground and configuration pins are both polygons that differ only in their points, so they
    // share the last case.
    const char* shape = kind == "io"      ? "<circle class=\"shape\""
                        : kind == "power" ? "<rect class=\"shape\""
                                          : "<polygon class=\"shape\"";
    EXPECT_THAT(pin.inside, HasSubstr(shape)) << pin.attributes.at("data-number");
  }
}

// Maps each bank to its swatch colour first, then holds every pin against that map.
TEST_F(PackageDrawing, EveryBankIsInTheLegendInTheColourOfItsPins) {
  const std::string svg = Svg();
  std::map<std::string, std::string> legend;
  std::set<std::string> colours;
  for (const auto& swatch : Tags(svg, R"re(<rect class="legend-bank"[^>]*>)re")) {
    EXPECT_TRUE(legend.emplace(swatch.at("data-bank"), swatch.at("fill")).second)
        << "bank " << swatch.at("data-bank") << " twice";
    // Two banks in one colour could not be told apart in the drawing, so a repeated fill fails as
    // well as a repeated bank.
    EXPECT_TRUE(colours.insert(swatch.at("fill")).second) << swatch.at("fill") << " twice";
  }
  std::set<std::string> banks;
  for (const CPinElement& pin : PinElements(svg)) {
    const std::string& bank = pin.attributes.at("data-bank");
    banks.insert(bank);
    // Stops the test before legend.at() would throw for a missing bank.
    ASSERT_EQ(legend.count(bank), 1u) << "bank \"" << bank << "\" not in the legend";
    EXPECT_EQ(Fill(pin), legend.at(bank)) << pin.attributes.at("data-number");
  }
  // Every pin's bank was found in the legend above, so equal sizes mean that both hold the same
  // banks.
  EXPECT_EQ(banks.size(), legend.size()) << "the legend holds only the banks drawn";
  EXPECT_GT(banks.size(), 10u);
  EXPECT_EQ(banks.count(""), 1u) << "the supply pins are outside any bank";
}

// Covers the ways a violation can name its place: by pin, by signals only, by a signal without a
// pin, and by a pin the design lacks.
TEST_F(PackageDrawing, EveryViolationIsRingedAndListed) {
  const std::vector<CMapViolation> violations = {
      {"BANK_VCCO", "error", "ddr3_dq[0]", "B3", "bank 12 mixes 1.5 V and 3.3 V"},
      {"BANK_VCCO", "error", "led[1]", "C7", "bank 12 mixes 1.5 V and 3.3 V"},
      {"DIFF_PAIR", "warning", "sys_clk_p", "B3", "a second violation on one pin"},
      {"BANK_VOLTAGE", "error", "btn[0], btn[1]", "", "names signals but no pin"},
      {"UNPLACED", "error", "not_placed", "", "the signal has no pin"},
      {"UNKNOWN_PIN", "error", "x<&>", "ZZ99", "placed on a pin the design lacks"},
  };
  const std::string svg = Svg(violations);
  std::set<std::string> ringed;
  for (const CPinElement& pin : PinElements(svg)) {
    if (pin.inside.find("class=\"ring\"") != std::string::npos) {
      ringed.insert(pin.attributes.at("data-number"));
    }
  }
  const db::CSignalMap& signals = design_->SignalContainerGet().SignalMapGet();
  // B3 has two violations but counts once in the set. The BANK_VOLTAGE entry names no pin, so its
  // rings are expected where btn[0] and btn[1] are placed; not_placed and ZZ99 add none.
  EXPECT_EQ(ringed, (std::set<std::string>{"B3", "C7", signals.at("btn[0]")->PinGet(),
                                           signals.at("btn[1]")->PinGet()}));
  const auto listed = Tags(svg, R"re(<text class="violation"[^>]*>)re");
  ASSERT_EQ(listed.size(), violations.size());
  for (std::size_t i = 0; i < violations.size(); ++i) {
    // The list keeps the order given, and data-pin is expected even where the pin is empty, since
    // at() would throw without it.
    EXPECT_EQ(listed[i].at("data-pin"), violations[i].pin);
  }
  // The expected text ends in a tag right after "design", so the message's last word does not
  // follow in the same run of text.
  EXPECT_THAT(svg,
              HasSubstr(">error UNKNOWN_PIN pin ZZ99 x&lt;&amp;&gt;: placed on a pin the design<"));
  EXPECT_THAT(svg, HasSubstr("Check violations (6)"));
}

TEST_F(PackageDrawing, PlacedSignalsLabelTheirPinsAndCarryTheirPinTableRow) {
  std::size_t placed = 0;
  for (const CPinElement& pin : PinElements(Svg())) {
    const auto signals = pin.attributes.find("data-signals");
    // Only a pin with a signal carries data-signals; any other pin falls back to its number as the
    // label.
    if (signals == pin.attributes.end()) {
      EXPECT_EQ(Label(pin), pin.attributes.at("data-number"));
      continue;
    }
    ++placed;
    EXPECT_EQ(Label(pin), signals->second);
    EXPECT_THAT(pin.inside, HasSubstr("<title>Pin Number: " + pin.attributes.at("data-number")));
    EXPECT_THAT(pin.inside, HasSubstr("\nSignal: " + signals->second + "\n"));
    EXPECT_THAT(pin.inside, HasSubstr("\nI/O Standard: "));
  }
  EXPECT_EQ(placed, 80u);
}

TEST_F(PackageDrawing, DifferentialPairsAreJoinedOnce) {
  std::size_t pairs = 0;
  const db::CFPGAPinContainer& container = design_->PinContainerGet();
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) {
    const lib::KPin& pin = (*it)->GetLibPin();
    // The bool adds 0 or 1. Counting only the P side makes a pair of two pins count once.
    pairs += pin.PolarityGet() == lib::ePolarityP && !pin.DiffNameGet().empty();
  }
  EXPECT_GT(pairs, 100u);
  // One line per pair, plus the legend's.
  EXPECT_EQ(Tags(Svg(), R"re(<(poly)?line class="pair( far)?"[^>]*>)re").size(), pairs + 1);
}

TEST(PackageDrawingText, MarkupInNamesIsEscapedAndThePageIsSelfContained) {
  // Puts markup, quotes and a control character into the bank, pin and signal names, which the
  // page writes into attributes as well as text.
  const std::string text = R"({"version": 2, "library": {"vendors": [{"name": "V", "tools": [
      {"name": "T", "families": [{"name": "F", "devices": [{"name": "D", "packages": ["P"]}]}]}]}],
      "pins": [{"id": "1", "function": "IO", "bank": "<b>"}, {"id": "2", "function": "GND",
      "kind": "ground"}]},
    "design": {"part": {"vendor": "V", "tool": "T", "family": "F", "device": "D", "package": "P"},
      "pins": [{"number": "1", "name": "a\"&'", "libraryPin": "1"},
               {"number": "2", "name": "GND\u0001", "libraryPin": "2"}],
      "signals": [{"name": "</title><script>x</script>", "direction": "in", "pin": "1"}]}})";
  const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(text, "t.json");
  std::string page;
  AppendPackagePage(page, PackageMapGet(*design, {}, "t<.json"));
  EXPECT_THAT(page, HasSubstr("data-bank=\"&lt;b&gt;\""));
  EXPECT_THAT(page, HasSubstr("data-name=\"a&quot;&amp;&apos;\""));
  // U+0001 is not allowed in XML 1.0 even as a character reference, so it is expected as the
  // visible text \x01.
  EXPECT_THAT(page, HasSubstr("data-name=\"GND\\x01\""));
  EXPECT_THAT(page, HasSubstr("&lt;/title&gt;&lt;script&gt;x&lt;/script&gt;"));
  EXPECT_THAT(page, HasSubstr("<title>t&lt;.json - package</title>"));
  EXPECT_EQ(page.find("<script>x"), std::string::npos);
  // Nothing from elsewhere: no address but the SVG namespace, and a policy that forbids any.
  static const boost::regex address(R"re((src|href)="(?!data:)[^"]*")re");
  EXPECT_FALSE(boost::regex_search(page, address));
  EXPECT_THAT(page, HasSubstr("content=\"default-src 'none';"));
  // Two numbered pins: around a square.
  EXPECT_THAT(page, HasSubstr("<rect class=\"body\""));
}

// Neither bank has a placed signal, so the 2.5 V can come only from bankSupplies; bank 0 has no
// entry there and shows its name alone.
TEST(PackageDrawingText, TheLegendGivesEachBanksSupplyWhereTheDesignSaysIt) {
  const std::string text = R"({"version": 2, "library": {"vendors": [{"name": "V", "tools": [
      {"name": "T", "families": [{"name": "F", "devices": [{"name": "D", "packages": ["P"]}]}]}]}],
      "pins": [{"id": "1", "function": "IO", "bank": "0"}, {"id": "2", "function": "IO",
      "bank": "1"}]},
    "design": {"part": {"vendor": "V", "tool": "T", "family": "F", "device": "D", "package": "P"},
      "pins": [{"number": "1", "name": "IO1", "libraryPin": "1"},
               {"number": "2", "name": "IO2", "libraryPin": "2"}],
      "bankSupplies": {"1": "2.5"}}})";
  const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignText(text, "t.json");
  std::string svg;
  AppendPackageSvg(svg, PackageMapGet(*design, {}, "t.json"));
  EXPECT_THAT(svg, HasSubstr(">Bank 0</text>"));
  EXPECT_THAT(svg, HasSubstr(">Bank 1, 2.5 V</text>"));
}

}  // namespace
}  // namespace app
