#include "host/db/design_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/design_builder.h"
#include "host/db/design_edit.h"
#include "host/db/fpga_database.h"

namespace {

constexpr std::uint32_t kNone = db::CDesignLinks::kNone;

// A part of two banks: a pair whose partners are named by library id (not the pin numbers),
// a pair named by pin number far apart in the pin walk, and a pin without a bank.
std::unique_ptr<db::CFpgaDatabase> Design() {
  db::CDesignBuilder b;  // the library of the design's (default) part
  b.AddIoStandard("LVCMOS33");
  b.AddLibraryPin("L1", "IO_L1P_1", "1", "L2", "");
  b.AddLibraryPin("L2", "IO_L1N_1", "1", "L1", "");
  b.AddLibraryPin("C1", "IO_L2P_2", "2", "C9", "");
  b.AddLibraryPin("C2", "IO_2", "2", "", "");
  b.AddLibraryPin("C3", "IO_1", "1", "", "");
  b.AddLibraryPin("C4", "IO_2", "2", "", "");
  b.AddLibraryPin("C9", "IO_L2N_2", "2", "C1", "");
  b.AddLibraryPin("G1", "GND", "", "", "");
  b.AddPin("A1", "IO_A1", "L1");
  b.AddPin("A2", "IO_A2", "L2");
  b.AddPin("C1", "IO_C1", "C1");
  b.AddPin("C2", "IO_C2", "C2");
  b.AddPin("C3", "IO_C3", "C3");
  b.AddPin("C4", "IO_C4", "C4");
  b.AddPin("C9", "IO_C9", "C9");
  b.AddPin("G1", "GND_G1", "G1");
  b.AddSignal("rx", "top/rx", "LVCMOS33", "", "in", "C9");
  b.AddSignal("led", "top/led", "LVCMOS33", "", "out", "A2");
  b.AddSignal("free", "top/free", "", "", "in");
  b.AddSignal("slip", "top/slip", "HSTL", "", "in", "A10");
  return b.Build();
}

TEST(DesignLinks, AreMadeWhenTheBuilderFinishes) {
  const auto design = Design();
  const db::CDesignLinks& links = design->DesignLinksGet();
  ASSERT_TRUE(links.Of(*design));
  EXPECT_EQ(links.banks, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(links.pinBank, (std::vector<std::uint32_t>{0, 0, 1, 1, 0, 1, 1, kNone}));
  EXPECT_EQ(links.bankPins, (std::vector<std::vector<std::uint32_t>>{{0, 1, 4}, {2, 3, 5, 6}}));
  EXPECT_EQ(links.pinPartner, (std::vector<std::uint32_t>{1, 0, 6, kNone, kNone, kNone, 2, kNone}));
  EXPECT_EQ(links.PinNumbered("C4"), 5u);
  EXPECT_EQ(links.PinNumbered("C"), kNone);

  // The signals in name order: free, led, rx, slip.
  EXPECT_EQ(links.signalNames, (std::vector<std::string_view>{"free", "led", "rx", "slip"}));
  EXPECT_EQ(links.signals[1]->NameGet(), "led");
  EXPECT_EQ(links.signalPin, (std::vector<std::uint32_t>{kNone, 1, 6, kNone}));
  EXPECT_EQ(links.placedCount, 3u);  // "slip" names a number that no pin has
  EXPECT_EQ(links.signalStandard, (std::vector<std::uint32_t>{kNone, 0, 0, 1}));
  ASSERT_EQ(links.standards.size(), 2u);
  EXPECT_EQ(links.standards[0].name, "LVCMOS33");
  EXPECT_NE(links.standards[0].library, nullptr);
  EXPECT_EQ(links.standards[1].name, "HSTL");
  EXPECT_EQ(links.standards[1].library, nullptr);  // the library does not describe it
}

TEST(DesignLinks, BelongToTheirDesignOnly) {
  const db::CFpgaDatabase empty;
  EXPECT_FALSE(empty.DesignLinksGet().Of(empty));
  const auto design = Design();
  EXPECT_FALSE(design->DesignLinksGet().Of(empty));
  // Links made afresh over any database are its own.
  const db::CDesignLinks fresh(empty);
  EXPECT_TRUE(fresh.Of(empty));
  EXPECT_TRUE(fresh.pins.empty());
  EXPECT_TRUE(fresh.signals.empty());
}

TEST(DesignLinks, HoldTheSignalsPinsUntilAPinIsSetInAnyDesign) {
  const auto design = Design();
  const auto other = Design();
  EXPECT_TRUE(design->DesignLinksGet().SignalPinsHold());
  const db::CSignalMap& signals = other->SignalContainerGet().SignalMapGet();
  db::CDesignEdit::SignalPinSet(*signals.at("led"), "A2");  // the same pin set again
  EXPECT_FALSE(design->DesignLinksGet().SignalPinsHold());
  EXPECT_FALSE(other->DesignLinksGet().SignalPinsHold());
  EXPECT_TRUE(Design()->DesignLinksGet().SignalPinsHold());  // made after the change
  EXPECT_FALSE(db::CFpgaDatabase().DesignLinksGet().SignalPinsHold());  // of no design
}

}  // namespace
