// The check context's look-ups: a signal by name (or by its own key) from any starting point.
#include "checks/check_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/db/design_builder.h"
#include "host/rdp/data_provider.h"
#include "util/text/nearest_names.h"

namespace checks {
namespace {

TEST(CheckContext, FindsASignalByNameFromAnyStartingPoint) {
  db::CDesignBuilder b;
  std::vector<std::string> names = {"clk", "rst", "a"};
  for (int i = 0; i < 12; ++i) {
    names.push_back("d_n[" + std::to_string(i) + "]");
    names.push_back("d_p[" + std::to_string(i) + "]");
  }
  for (const std::string& name : names) b.AddSignal(name, name, "", "", "in");
  const std::unique_ptr<db::CFpgaDatabase> design = b.Build();
  const rdp::CDataProvider provider;
  const CCheckContext c(*design, provider);

  std::vector<std::string> asked = names;
  for (const char* absent : {"", "0", "b", "d_n[5]x", "d_o", "zz", "d_p[12]"}) {
    asked.push_back(absent);
  }
  for (const std::string& name : asked) {
    const auto at = std::find(c.signalNames.begin(), c.signalNames.end(), name);
    const std::uint32_t expected = at == c.signalNames.end()
                                       ? CCheckContext::kNone
                                       : static_cast<std::uint32_t>(at - c.signalNames.begin());
    EXPECT_EQ(c.SignalNamed(name), expected) << name;
    for (std::uint32_t near = 0; near < c.signals.size(); ++near) {
      EXPECT_EQ(c.SignalNamed(name, near), expected) << name << " from " << near;
    }
  }
  // Asked by the signal map's own keys (as a leg names its other leg), near and far.
  std::uint32_t expected = 0;
  for (const auto& [key, signal] : design->SignalContainerGet().SignalMapGet()) {
    for (std::uint32_t near = 0; near < c.signals.size(); ++near) {
      EXPECT_EQ(c.SignalNamed(key, near), expected) << key << " from " << near;
    }
    ++expected;
  }
}

// A design of I/O pins with `numbers`, each named "IO_" and its number, of no part: the
// suggestions need only the numbers.
std::unique_ptr<db::CFpgaDatabase> DesignOfPins(const std::vector<std::string>& numbers) {
  db::CDesignBuilder b;
  for (const std::string& number : numbers) {
    b.AddLibraryPin(number, "IO", "1", "", "");
    b.AddPin(number, "IO_" + number, number);
  }
  return b.Build();
}

TEST(CheckContext, SuggestsThePinNumbersTheSuggesterWouldFromEveryPin) {
  const std::vector<std::string> numbers = {"A1",    "a2", "A10", "B12",    "AB1", "C3",  "c30",
                                            "GH117", "G1", "XY",  "Q99999", "b1",  "ZQ1", "ZR10",
                                            "IOB-1234567", "iob-7654321"};
  const std::unique_ptr<db::CFpgaDatabase> design = DesignOfPins(numbers);
  const rdp::CDataProvider provider;
  CCheckContext c(*design, provider);
  // One edit away in the first half, in the second, two numbers each near through one half
  // only (ZQ1 by its beginning, ZR10 by its ending), case apart, ties, none near (the wider
  // search), a pin's name, texts given twice, and long numbers edited past their first bytes
  // (a byte deleted, inserted at the end, replaced by one that only another place holds).
  const std::vector<std::string> texts = {"A100",   "XA1",   "gh1170", "B1",   "C", "zz",  "Q9999",
                                          "q99x99", "IO_C3", "A100",   "ab12", "x", "ZQ10",
                                          "iob-123457", "IOB-76543210", "IOB-1234561", "IOB_1234567"};
  const util::CNameSuggester every(numbers);
  const std::vector<std::vector<std::string>> nearest = c.NearestPins(texts);
  ASSERT_EQ(nearest.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::vector<std::string> expected =
        texts[i] == "IO_C3" ? std::vector<std::string>{"C3"} : every.Nearest(texts[i], 3);
    EXPECT_EQ(nearest[i], expected) << texts[i];
  }
  EXPECT_EQ(c.NearestPins({"C", "c3"}),
            (std::vector<std::vector<std::string>>{every.Nearest("C", 3), every.Nearest("c3", 3)}));
}

TEST(CheckContext, SuggestsWhatTheSuggesterWouldForRandomNumbersAndSlips) {
  // Numbers of few bytes in both cases, so that many are near one another and a text has many
  // spellings; texts that are numbers with one or two slips, and random ones.
  std::mt19937 random(11);
  const std::string bytes = "aAbB1-";
  const auto randomText = [&](std::size_t longest) {
    std::string text(1 + random() % longest, ' ');
    for (char& byte : text) byte = bytes[random() % bytes.size()];
    return text;
  };
  std::set<std::string> distinct;
  while (distinct.size() < 300) distinct.insert(randomText(10));
  const std::vector<std::string> numbers(distinct.begin(), distinct.end());
  const std::unique_ptr<db::CFpgaDatabase> design = DesignOfPins(numbers);
  const rdp::CDataProvider provider;
  CCheckContext c(*design, provider);
  std::vector<std::string> texts;
  for (int i = 0; i < 300; ++i) {
    std::string text = numbers[random() % numbers.size()];
    for (unsigned slips = 1 + random() % 2; slips > 0; --slips) {
      const std::size_t at = random() % (text.size() + 1);
      const char byte = (bytes + "cZ")[random() % (bytes.size() + 2)];
      const unsigned slip = random() % 3;  // a byte inserted, deleted or replaced
      if (slip == 0) {
        text.insert(at, 1, byte);
      } else if (at < text.size()) {
        if (slip == 1) {
          text.erase(at, 1);
        } else {
          text[at] = byte;
        }
      }
    }
    texts.push_back(text);
    texts.push_back(randomText(12));
  }
  const util::CNameSuggester every(numbers);
  const std::vector<std::vector<std::string>> nearest = c.NearestPins(texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(nearest[i], every.Nearest(texts[i], 3)) << texts[i];
  }
}

}  // namespace
}  // namespace checks
