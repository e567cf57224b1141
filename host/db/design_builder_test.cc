/*
 * Checks the builder through its public calls: each test fills a builder, calls Build and reads
 * the result back from the database. Most tests start from the same small part, whose two library
 * pins are all that a design pin can refer to, and add what the case needs on top. Between them
 * they check the order and texts that come out, the state of the builder after Build and after a
 * refused call, and the look-ups by pin number, hierarchy path and signal name.
 */
#include "host/db/design_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/db/fpga_database.h"

namespace {

// A builder holding one part with two library pins.
void AddPart(db::CDesignBuilder& b) {
  // The calls go from the vendor down, because each level is refused when its parent was not added
  // before.
  b.AddVendor("Acme");
  b.AddTool("Acme", "Studio");
  b.AddFamily("Acme", "Studio", "AX7");
  b.AddDevice("Acme", "Studio", "AX7", "AX7-100");
  b.AddPackage("Acme", "Studio", "AX7", "AX7-100", "FG484");
  b.SetPart("Acme", "Studio", "AX7", "AX7-100", "FG484");
  // The two pins name each other as differential partners, and only A1 has a VREF group. Tests
  // rely on A1 and A2 being the only valid library pin ids.
  b.AddLibraryPin("A1", "IO_L1P", "34", "A2", "V1");
  b.AddLibraryPin("A2", "IO_L1N", "34", "A1", "");
}

// The pin numbers in the order of the container's walk, so that comparing them with a literal list
// checks order and count as well as the texts.
std::vector<std::string> PinNumbers(const db::CFpgaDatabase& design) {
  std::vector<std::string> numbers;
  const auto& pins = design.PinContainerGet();
  for (auto it = pins.PinBegin(), end = pins.PinEnd(); it != end; ++it) {
    numbers.push_back((*it)->PinNumberGet());
  }
  return numbers;
}

TEST(DesignBuilder, BuildsPinsSignalsAndListsAsGiven) {
  db::CDesignBuilder b;
  AddPart(b);
  // B7 comes first and stands on library pin A2, so the expected order B7, A1 is neither the order
  // of the numbers nor that of the library pin ids.
  b.AddPin("B7", "IO_B7", "A2");
  b.AddPin("A1", "IO_A1", "A1");
  b.SetPinSwapGroup("A1", "sg1");
  // Added before alpha, so that the map's ascending order differs from the order of adding.
  b.AddSignal("zeta", "top/zeta", "LVCMOS33", "g1", "out");
  b.AddSignal("alpha", "top/alpha", "", "", "inout");
  // A name too long to be kept inside its key: the key's own memory is freed with the design
  // (the sanitizer builds check that nothing leaks).
  const std::string longName = "signal_named_at_some_length_" + std::string(40, 'x');
  b.AddSignal(longName, "top/long", "", "", "in");
  // The empty text and the second LVDS must come out again: the list is neither sorted nor
  // stripped of duplicates.
  b.SetIoStandardList({"LVDS", "", "LVDS"});
  b.SetTypeList({"io", "clock"});
  auto design = b.Build();

  EXPECT_EQ(PinNumbers(*design), (std::vector<std::string>{"B7", "A1"}));
  const auto& pins = design->PinContainerGet();
  // The first pin is B7 on library pin A2, hence the function IO_L1N and not IO_L1P.
  auto first = pins.FPGAPinBegin();
  EXPECT_EQ((*first)->PinNameGet(), "IO_B7");
  EXPECT_EQ((*first)->GetLibPin().FunctionGet(), "IO_L1N");
  EXPECT_EQ(design->PinSwapGroupGet("A1"), "sg1");
  // A pin without a swap group and a number that no pin has both read as an empty text.
  EXPECT_EQ(design->PinSwapGroupGet("B7"), "");
  EXPECT_EQ(design->PinSwapGroupGet("nowhere"), "");

  const db::CSignalMap& signals = design->SignalContainerGet().SignalMapGet();
  // Ends the test on a wrong count, since begin() is dereferenced next and an empty map has no
  // first entry.
  ASSERT_EQ(signals.size(), 3u);
  EXPECT_EQ(signals.begin()->first, "alpha");  // keyed by name, ascending
  EXPECT_EQ(signals.at(longName)->NameGet(), longName);
  EXPECT_EQ(signals.begin()->second->NameGet(), "alpha");
  const db::CSignal& zeta = *signals.at("zeta");
  EXPECT_EQ(zeta.HdlNameGet(), "top/zeta");
  EXPECT_EQ(zeta.IoStandardGet().get(), "LVCMOS33");
  EXPECT_EQ(zeta.SwapGroupGet(), "g1");
  EXPECT_EQ(zeta.DirectionGet(), db::eDirOut);

  EXPECT_EQ(design->IoStandardListGet(), (std::vector<std::string>{"LVDS", "", "LVDS"}));
  EXPECT_EQ(design->TypeListSourceGet().TypeListGet(), (std::vector<std::string>{"io", "clock"}));
  EXPECT_EQ(design->PartIdGet(), lib::KPartId("Acme", "Studio", "AX7", "AX7-100", "FG484"));
}

TEST(DesignBuilder, ASignalsPropertyIsFoundAmongFewOrMany) {
  // A few properties are walked and many searched: both ways find each name and only it.
  db::CDesignBuilder b;
  AddPart(b);
  db::CAssignedProperties many;
  // 7 and 20 share no factor, so i * 7 % 20 takes each value from 0 to 19 once: P0, P7, P14, P1
  // and so on. The names are distinct, as AddSignal demands, and come unsorted.
  for (int i = 0; i < 20; ++i)
    many.emplace_back("P" + std::to_string(i * 7 % 20), std::to_string(i));
  b.AddSignal("few", "", "", "", "in", "", {{"SLEW", "FAST"}, {"PULLUP", "yes"}});
  b.AddSignal("many", "", "", "", "in", "", many);
  auto design = b.Build();
  const db::CSignalMap& signals = design->SignalContainerGet().SignalMapGet();
  const db::CSignal& few = *signals.at("few");
  EXPECT_EQ(few.AssignedPropertyGet("PULLUP"), "yes");
  EXPECT_EQ(few.AssignedPropertyGet("SLEW"), "FAST");
  // PULL is the start of PULLUP, and PULLUP_RESISTOR goes on after it: a comparison over the
  // shorter length alone would wrongly answer "yes" to both.
  EXPECT_EQ(few.AssignedPropertyGet("PULL"), "");
  EXPECT_EQ(few.AssignedPropertyGet("PULLUP_RESISTOR"), "");
  const db::CSignal& lots = *signals.at("many");
  for (const auto& [name, value] : many) EXPECT_EQ(lots.AssignedPropertyGet(name), value) << name;
  // P20 would sort between P2 and P3, and P before all twenty names, so a search that took the
  // nearest entry without comparing it in full would return a value here.
  EXPECT_EQ(lots.AssignedPropertyGet("P20"), "");
  EXPECT_EQ(lots.AssignedPropertyGet("P"), "");
}

TEST(DesignBuilder, BuildHandsOutTheDesignAndStartsAfresh) {
  db::CDesignBuilder b;
  AddPart(b);
  b.AddPin("A1", "IO_A1", "A1");
  auto first = b.Build();
  // Nothing was added since the first Build, so this design must be empty while the first one
  // keeps its pin.
  auto second = b.Build();
  EXPECT_EQ(PinNumbers(*first), std::vector<std::string>{"A1"});
  EXPECT_TRUE(PinNumbers(*second).empty());
  std::vector<std::string> vendors;
  std::string error;
  // An empty library answers with success and an empty list, not with an error.
  EXPECT_TRUE(second->LibManagerGet().VendorListGet(&vendors, &error));
  EXPECT_TRUE(vendors.empty());
  // The first design's library was handed out with it; the builder may reuse every name.
  b.AddVendor("Acme");
  // An index of ids or numbers left over from the first design would make these calls throw and
  // fail the test. The library pin comes first because AddPin looks up its id.
  b.AddLibraryPin("A1", "", "", "", "");
  b.AddPin("A1", "", "A1");
}

// Each case gets a fresh builder with the same base: the part, pin P1 on library pin A1 and signal
// s. The call must throw with the expected message, and Build must then yield that base and
// nothing more.
TEST(DesignBuilder, RefusesUnknownAndRepeatedNamesAndStaysUnchanged) {
  struct Case {
    const char* what;
    std::function<void(db::CDesignBuilder&)> add;
    // Searched for anywhere in what(), so it may be just a part of the whole text.
    const char* message;
  };
  // Where a hierarchy name is unknown, the levels above it exist, so the refusal can come from
  // that level alone.
  const Case cases[] = {
      {"vendor twice", [](auto& b) { b.AddVendor("Acme"); }, "Vendor \"Acme\" added twice"},
      {"unknown vendor", [](auto& b) { b.AddTool("Nope", "T"); }, "Unknown vendor \"Nope\""},
      {"tool twice", [](auto& b) { b.AddTool("Acme", "Studio"); }, "Tool \"Studio\" added twice"},
      {"unknown tool", [](auto& b) { b.AddFamily("Acme", "Nope", "F"); },
       "Unknown tool \"Nope\" of vendor \"Acme\""},
      {"unknown family", [](auto& b) { b.AddDevice("Acme", "Studio", "Nope", "D"); },
       "Unknown family \"Nope\" of vendor \"Acme\", tool \"Studio\""},
      {"unknown device", [](auto& b) { b.AddPackage("Acme", "Studio", "AX7", "Nope", "P"); },
       "Unknown device \"Nope\" of vendor \"Acme\", tool \"Studio\", family \"AX7\""},
      {"package twice", [](auto& b) { b.AddPackage("Acme", "Studio", "AX7", "AX7-100", "FG484"); },
       "Package \"FG484\" added twice"},
      {"unknown package", [](auto& b) { b.SetPart("Acme", "Studio", "AX7", "AX7-100", "Nope"); },
       "Unknown package \"Nope\""},
      {"library pin twice", [](auto& b) { b.AddLibraryPin("A1", "", "", "", ""); },
       "Library pin \"A1\" added twice"},
      {"unknown library pin", [](auto& b) { b.AddPin("C3", "n", "Z9"); },
       "Unknown library pin \"Z9\" of pin \"C3\""},
      {"pin twice", [](auto& b) { b.AddPin("P1", "other", "A2"); }, "Pin \"P1\" added twice"},
      {"swap group of unknown pin", [](auto& b) { b.SetPinSwapGroup("Q9", "g"); },
       "Unknown pin \"Q9\""},
      {"signal twice", [](auto& b) { b.AddSignal("s", "", "", "", "in"); },
       "Signal \"s\" added twice"},
      {"unknown direction", [](auto& b) { b.AddSignal("t", "", "", "", "sideways"); },
       "Unknown direction \"sideways\" of signal \"t\""},
      {"property twice",
       [](auto& b) {
         // The signal's name, direction and pin are acceptable, which leaves the repeated property
         // as the only cause. The signal count checked below shows that t did not stay in the map.
         b.AddSignal("t", "", "", "", "in", "P1", {{"SLEW", "FAST"}, {"SLEW", "SLOW"}});
       },
       "Property \"SLEW\" of signal \"t\" given twice"},
      {"property without a name",
       [](auto& b) {
         // The value is not empty, as an empty one would count as not assigned; only the missing
         // name is wrong.
         b.AddSignal("t", "", "", "", "in", "", {{"", "x"}});
       },
       "A property of signal \"t\" has no name"},
      {"standard described twice",
       [](auto& b) {
         // The first description is accepted, and the throw has to come from the second.
         b.DescribeIoStandard("LVDS", {});
         b.DescribeIoStandard("LVDS", {});
       },
       "I/O standard \"LVDS\" described twice"},
      {"unknown direction of a standard",
       [](auto& b) {
         // The first direction is valid and the second is not, so looking at the first alone would
         // let this pass.
         b.DescribeIoStandard("LVDS", {"2.5", false, true, {"in", "both"}});
       },
       "Unknown direction \"both\" of I/O standard \"LVDS\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db::CDesignBuilder b;
    AddPart(b);
    b.AddPin("P1", "IO_P1", "A1");
    b.AddSignal("s", "top/s", "LVDS", "", "in");
    // CDuplicateName derives from the type caught here, so repeated names arrive here too; an
    // exception of an unrelated type escapes and fails the test.
    try {
      c.add(b);
      // Does not end the test, so the checks on the built design still run.
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    auto design = b.Build();
    EXPECT_EQ(PinNumbers(*design), std::vector<std::string>{"P1"});
    EXPECT_EQ(design->SignalContainerGet().SignalMapGet().size(), 1u);
    EXPECT_EQ(design->PartIdGet(), lib::KPartId("Acme", "Studio", "AX7", "AX7-100", "FG484"));
    std::vector<std::string> packages;
    std::string error;
    ASSERT_TRUE(design->LibManagerGet().PackageListGet(&packages, "Acme", "Studio", "AX7",
                                                       "AX7-100", &error));
    // Neither the repeated FG484 nor the package meant for an unknown device may have reached this
    // list.
    EXPECT_EQ(packages, std::vector<std::string>{"FG484"});
  }
}

// A pin number is unique whether or not it is its library pin's id: each way round, the
// second pin is refused with the first one's position, and a swap group finds either pin.
TEST(DesignBuilder, FindsAPinNumberGivenTwiceWhetherOrNotItNamesItsLibraryPin) {
  // The library pins given for the first and the second attempt to add pin number A1.
  struct Case {
    const char* firstLibraryPin;
    const char* secondLibraryPin;
  };
  // The number "A1" is the id of library pin A1, not that of A2.
  for (const Case c : {Case{"A1", "A2"}, Case{"A2", "A1"}, Case{"A2", "A2"}}) {
    SCOPED_TRACE(std::string(c.firstLibraryPin) + " then " + c.secondLibraryPin);
    db::CDesignBuilder b;
    AddPart(b);
    // Takes position 0, so that the first A1 stands at 1 and cannot be mistaken for a default of
    // 0. In two of the three cases it shares library pin A2 with A1, which the builder allows.
    b.AddPin("P0", "IO_P0", "A2");
    b.AddPin("A1", "IO_A1", c.firstLibraryPin);
    try {
      b.AddPin("A1", "again", c.secondLibraryPin);
      ADD_FAILURE() << "no exception";
    } catch (const db::CDuplicateName& e) {
      EXPECT_EQ(e.NameGet(), "A1");
      EXPECT_EQ(e.FirstPositionGet(), 1u);
    }
    // Must land right behind A1, which shows that the refused pin left no gap.
    b.AddPin("B2", "IO_B2", "A1");
    // B2 stands on library pin A1, but the group belongs to the pin numbered A1, whichever library
    // pin that one has.
    b.SetPinSwapGroup("A1", "g");
    b.SetPinSwapGroup("P0", "h");
    const auto design = b.Build();
    EXPECT_EQ(PinNumbers(*design), (std::vector<std::string>{"P0", "A1", "B2"}));
    EXPECT_EQ(design->PinSwapGroupGet("A1"), "g");
    EXPECT_EQ(design->PinSwapGroupGet("P0"), "h");
  }
}

// The hierarchy is looked up by each entry's whole path of names: the same name under two
// parents is two entries, names that would run together when joined stay apart, and a name
// given twice under one parent names the first one's place.
TEST(DesignBuilder, FindsHierarchyEntriesByTheirWholePath) {
  db::CDesignBuilder b;
  // Joined with a colon, vendor "a" with tool "b:c" and vendor "a:b" with tool "c" would both read
  // "a:b:c". "1:a" looks like "a" with its length in front, and the empty text is a name like the
  // others.
  for (const char* vendor : {"a", "a:b", "1:a", ""}) b.AddVendor(vendor);
  b.AddTool("a", "b:c");
  b.AddTool("a:b", "c");
  b.AddTool("1:a", "b");
  b.AddTool("", "b");
  for (const char* tool : {"b:c", "b"}) {
    // The character at index 1 is the colon in "b:c" and the terminating null in "b", so the first
    // tool goes with vendor "a" and the second with "1:a".
    const char* vendor = tool[1] == ':' ? "a" : "1:a";
    b.AddFamily(vendor, tool, "F");
    b.AddDevice(vendor, tool, "F", "D");
    b.AddPackage(vendor, tool, "F", "D", "P");
  }
  b.SetPart("1:a", "b", "F", "D", "P");
  try {
    b.AddTool("a:b", "c");
    ADD_FAILURE() << "no exception";
  } catch (const db::CDuplicateName& e) {
    // Positions count within one parent: "c" is the first tool of "a:b", though another vendor's
    // tool was added earlier.
    EXPECT_EQ(e.FirstPositionGet(), 0u);
  }
  try {
    b.AddVendor("1:a");
    ADD_FAILURE() << "no exception";
  } catch (const db::CDuplicateName& e) {
    // "1:a" was the third vendor added, after "a" and "a:b".
    EXPECT_EQ(e.FirstPositionGet(), 2u);
  }
  const auto design = b.Build();
  const lib::KManager& manager = design->LibManagerGet();
  std::string error;
  const auto tools = [&](const std::string& vendor) {
    std::vector<std::string> list;
    EXPECT_TRUE(manager.ToolListGet(&list, vendor, &error)) << error;
    return list;
  };
  EXPECT_EQ(tools("a"), std::vector<std::string>{"b:c"});
  EXPECT_EQ(tools("a:b"), std::vector<std::string>{"c"});
  EXPECT_EQ(tools(""), std::vector<std::string>{"b"});
  std::vector<std::string> packages;
  EXPECT_TRUE(manager.PackageListGet(&packages, "a", "b:c", "F", "D", &error)) << error;
  EXPECT_EQ(packages, std::vector<std::string>{"P"});
  std::vector<std::string> none;
  // Tool "b" exists under "1:a" and under the empty vendor, but not under "a".
  EXPECT_FALSE(manager.FamilyListGet(&none, "a", "b", &error));
  EXPECT_EQ(error, "Unknown tool \"b\" of vendor \"a\"");
  // Family "F" was added under two other tools, never under "c" of "a:b".
  EXPECT_FALSE(manager.DeviceListGet(&none, "a:b", "c", "F", &error));
  EXPECT_EQ(error, "Unknown family \"F\" of vendor \"a:b\", tool \"c\"");
}

// A leg's partner by the name convention is found however far apart the two stand in name order
// (a bus's N legs all sort before its P legs) and in whatever order the signals come; a name
// whose partner is missing, first or last in name order, stays unpaired.
TEST(DesignBuilder, PairsLegsByNameWhateverTheirDistanceAndOrder) {
  // Each name with its polarity (- P N) and other leg.
  std::vector<std::pair<std::string, std::string>> legs = {
      {"a_p", "-"}, {"q_N", "Nq_P"}, {"q_P", "Pq_N"}, {"rst_n", "-"}, {"z_n", "-"}};
  // All forty d_n names sort before the first d_p name, and both halves have the same order of
  // suffixes, so in ascending order the legs of a pair stand 40 places apart.
  for (int i = 0; i < 40; ++i) {
    const std::string n = "d_n[" + std::to_string(i) + "]";
    const std::string p = "d_p[" + std::to_string(i) + "]";
    legs.emplace_back(n, "N" + p);
    legs.emplace_back(p, "P" + n);
  }
  std::vector<std::string> names;
  for (const auto& entry : legs) names.push_back(entry.first);
  std::vector<std::string> ascending = names;
  std::sort(ascending.begin(), ascending.end());
  std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  // The table's own order is the third one: there the two legs of each bus bit come one right
  // after the other.
  for (const std::vector<std::string>* order : {&ascending, &descending, &names}) {
    db::CDesignBuilder b;
    // SetSignalPairing is not called, so whatever pairing is found below was made by Build from
    // the names.
    for (const std::string& name : *order) b.AddSignal(name, "", "", "", "in");
    const auto design = b.Build();
    const db::CSignalMap& signals = design->SignalContainerGet().SignalMapGet();
    for (const auto& [name, leg] : legs) {
      const db::CSignal& signal = *signals.at(name);
      // The polarity indexes "-PN", which relies on none, positive and negative being 0, 1 and 2.
      // With the other leg's name behind it, d_n[3] reads "Nd_p[3]" and the unpaired a_p just "-".
      EXPECT_EQ("-PN"[signal.PolarityGet()] + signal.DiffNameGet(), leg) << name;
    }
  }
}

}  // namespace
