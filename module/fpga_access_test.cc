// The module through its real boundary: rmi::CFpgaAccess over a database, registered with a
// provider, each data source called by name.
#include "module/fpga_access.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/db/design_builder.h"
#include "module/testing/design_fixture.h"
#include "module/testing/stand_ins.h"

namespace rmi::testing {
namespace {

using Texts = std::vector<std::string>;

// Takes the front list by value, so that a shared list such as kSourceNames can be passed without
// being changed.
Texts Concat(Texts front, const Texts& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

// Tells the sources answered by the library's list operations. "get_vendors" is among them
// although it needs no key, so a caller interested in missing keys has to except it.
bool IsLibrarySource(const std::string& name) {
  return name == "get_vendors" || name == "get_tools" || name == "get_families" ||
         name == "get_devices" || name == "get_packages";
}

bool IsPropertySource(const std::string& name) {
  for (const CPropertySource& source : kPropertySources) {
    if (name == source.source) return true;
  }
  return false;
}

TEST(Registry, RegistersTheSourcesInTheirOrderEvenWhenEveryOneIsRefused) {
  auto design = RichDesign();
  CFpgaAccess access(*design);
  CRecordingProvider provider;
  // The provider now answers false to each registration. The full list is still expected, so
  // stopping at the first refusal would fail.
  provider.refuse = true;
  access.RegisterCommands(provider);
  EXPECT_EQ(provider.names, kSourceNames);
  // The literal count also guards kSourceNames: a name lost from both the module and that list
  // would pass the comparison above.
  EXPECT_EQ(provider.names.size(), 44u);
}

TEST(Registry, RegisteringTwiceHandsEveryNameOverAgain) {
  auto design = RichDesign();
  CFpgaAccess access(*design);
  CRecordingProvider provider;
  access.RegisterCommands(provider);
  access.RegisterCommands(provider);
  // The recorder notes each attempt, accepted or not, so two rounds of 44 give 88 names here and
  // 44 in the provider's own list.
  EXPECT_EQ(provider.names, Concat(kSourceNames, kSourceNames));
  EXPECT_EQ(provider.NameListGet(), kSourceNames);  // the provider keeps the first of each
}

TEST(Registry, TwoProvidersEachGetEverySourceOverTheSameModule) {
  auto design = RichDesign();
  CFpgaAccess access(*design);
  rdp::CDataProvider first, second;
  access.RegisterCommands(first);
  access.RegisterCommands(second);
  // This check has to be fatal: if a source were missing from both providers, both calls would
  // return false with empty lists, and the comparisons below would agree.
  ASSERT_EQ(second.NameListGet(), kSourceNames);
  for (const std::string& name : kSourceNames) {
    SCOPED_TRACE(name);
    Texts a, b;
    std::string errorA, errorB;
    const rdp::ParameterMap parameters = PartParameters();
    EXPECT_EQ(first.CallDataSource(name, parameters, &a, &errorA),
              second.CallDataSource(name, parameters, &b, &errorB));
    EXPECT_EQ(a, b);
  }
}

TEST(Lifetime, ConstructionRegistrationAndDestructionReadNothing) {
  auto design = RichDesign();
  CCountingDatabase counting(*design);
  CRecordingProvider provider;
  { CFpgaAccess access(counting); }
  // The object above is already destroyed at the end of its block, so this zero covers
  // construction and destruction without a registration between them.
  EXPECT_EQ(counting.CallsGet(), 0);
  EXPECT_TRUE(provider.names.empty());

  CFpgaAccess access(counting);
  access.RegisterCommands(provider);
  EXPECT_EQ(counting.CallsGet(), 0);
  // The manager has a counter of its own, so the database's zero alone would not show that the
  // part library was left alone.
  EXPECT_EQ(counting.CountingManagerGet().CallsGet(), 0);

  Texts values;
  std::string error;
  EXPECT_TRUE(provider.CallDataSource("get_pins_banks", {}, &values, &error));
  EXPECT_GT(counting.CallsGet(), 0);  // the count does see the calls of a data source
}

TEST(Lifetime, EachCallReadsTheDatabaseAsItIsThen) {
  auto empty = db::CDesignBuilder().Build();
  auto rich = RichDesign();
  // The module keeps the address of this wrapper. Exchanging the inner design later therefore
  // changes what the handlers read, with no new registration.
  CCountingDatabase design(*empty);
  CModule module(design);  // constructed and registered over a design still empty
  EXPECT_EQ(module.Call("get_pins_banks").values, Texts{});
  EXPECT_EQ(module.Call("get_vendors").values, Texts{});
  design.InnerSet(*rich);
  // Byte order puts capitals before small letters. The last text is a UTF-8 letter whose first
  // byte, 0xC3, lies above all of ASCII.
  EXPECT_EQ(module.Call("get_pins_banks").values, (Texts{"A", "B", "a", "\xC3\xA9"}));
  EXPECT_EQ(module.Call("get_vendors").values, (Texts{"Acme", "Zen"}));
  EXPECT_EQ(module.Call("get_signals_slew").values, (Texts{"SLEW_A", "SLEW_B", "SLEW_A"}));
}

TEST(LibraryQueries, CheckTheirKeysInOrderAndOtherwiseGiveTheManagersAnswer) {
  const rdp::ParameterMap kTool = {{"vendor_name", "Acme"}, {"tool_name", "Studio"}};
  struct Case {
    const char* source;
    rdp::ParameterMap parameters;
    bool ok;
    Texts appended;     // after "held"
    const char* error;  // the error text afterwards; it starts as "earlier"
    // Whether the call should get as far as the part library manager. When a key is missing, the
    // handler has to answer before it touches the host.
    bool managerAsked;
  };
  // The rows fix both the order and the spelling of the keys. With only a vendor given,
  // "get_packages" reports the tool, although family and device are missing too. "Vendor_name",
  // "vendor" and "vendor_name " with a trailing space do not count as "vendor_name".
  const Case cases[] = {
      {"get_vendors", {}, true, {"Acme", "Zen"}, "earlier", true},
      {"get_vendors", {{"vendor", "x"}, {"tool_name", ""}}, true, {"Acme", "Zen"}, "earlier", true},
      {"get_tools", {}, false, {}, "Vendor parameter missing", false},
      {"get_families", {}, false, {}, "Vendor parameter missing", false},
      {"get_devices", {}, false, {}, "Vendor parameter missing", false},
      {"get_packages", {}, false, {}, "Vendor parameter missing", false},
      {"get_packages",
       {{"tool_name", "Studio"}, {"family_name", "AX7"}, {"device_name", "AX7-100"}},
       false,
       {},
       "Vendor parameter missing",
       false},
      {"get_packages", {{"vendor_name", "Acme"}}, false, {}, "Tool parameter missing", false},
      {"get_packages", kTool, false, {}, "Family parameter missing", false},
      {"get_packages",
       {{"vendor_name", "Acme"}, {"tool_name", "Studio"}, {"family_name", "AX7"}},
       false,
       {},
       "Device parameter missing",
       false},
      {"get_devices",
       {{"vendor_name", "Acme"}, {"tool_name", "Studio"}, {"device_name", "AX7-100"}},
       false,
       {},
       "Family parameter missing",
       false},
      {"get_tools", {{"Vendor_name", "Acme"}}, false, {}, "Vendor parameter missing", false},
      {"get_tools", {{"vendor", "Acme"}}, false, {}, "Vendor parameter missing", false},
      {"get_tools", {{"vendor_name ", "Acme"}}, false, {}, "Vendor parameter missing", false},
      {"get_tools", PartParameters(), true, {"Studio", "Lab"}, "earlier", true},
      {"get_families", kTool, true, {"AX7", "AX9"}, "earlier", true},
      {"get_devices", PartParameters(), true, {"AX7-100", "AX7-050"}, "earlier", true},
      {"get_packages", PartParameters(), true, {"FG484", "CS324"}, "earlier", true},
      // An empty value counts as present; the manager judges it.
      {"get_tools", {{"vendor_name", ""}}, false, {}, "Unknown vendor \"\"", true},
      {"get_families",
       {{"vendor_name", "Acme"}, {"tool_name", "Nope"}},
       false,
       {},
       "Unknown tool \"Nope\" of vendor \"Acme\"",
       true},
  };
  auto design = RichDesign();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " expecting " + c.error);
    // A new counter for each case makes the counts below belong to this one call.
    CCountingDatabase counting(*design);
    CModule module(counting);
    CAnswer answer = module.Call(c.source, c.parameters, {"held"}, "earlier");
    EXPECT_EQ(answer.ok, c.ok);
    // For the failing rows nothing is appended, so this also checks that a failure leaves "held"
    // in place.
    EXPECT_EQ(answer.values, Concat({"held"}, c.appended));
    EXPECT_EQ(answer.error, c.error);
    // The result alone cannot tell a missing key from a value the manager rejects, since both give
    // false. The count can: 0 for an absent vendor, 1 for an empty one.
    EXPECT_EQ(counting.CountingManagerGet().CallsGet(), c.managerAsked ? 1 : 0);
    if (!c.managerAsked) {
      // Not even the manager may be fetched from the database before the keys are checked.
      EXPECT_EQ(counting.CallsGet(), 0);
    }
  }
}

TEST(CollectingSources, AppendDistinctNonEmptyValuesInByteOrderAfterWhatTheListHeld) {
  struct Case {
    const char* source;
    Texts appended;
  };
  // Values are compared as text, not as numbers: "A10" comes before "A2" because '1' is less than
  // '2'. A single space is not empty, so it is kept and sorts first.
  const Case cases[] = {
      {"get_pins_numbers", {" ", "A1", "A10", "A2", "A3", "B1", "a1"}},
      {"get_pins_names",
       {"IO_A10", "IO_A2", "IO_B1", "PREFIX_COMMON_TO_SIXTEEN", "PREFIX_COMMON_TO_SIXTEEN_x"}},
      {"get_pins_functions", {"GND", "IO_L1N", "IO_L1P", "IO_L2P"}},
      {"get_pins_banks", {"A", "B", "a", "\xC3\xA9"}},
      {"get_pins_swapgroups", {"SG1", "SG2"}},
      {"get_pins_diffnames", {"L1", "L2"}},
      {"get_pins_vrefgroups", {" ", "VR1"}},
      {"get_signals_names", {"Beta", "alpha", "delta", "gamma", "zeta"}},
      {"get_signals_hdl_names", {"top/alpha", "top/delta", "top/gamma", "top/zeta"}},
      {"get_signals_iostandards", {"DIFF_HSTL_II_18_DCI_LONG_NAME", "LVCMOS33"}},
      {"get_signals_swapgroups", {"G1", "G2"}},
      {"get_signals_directions", {"in", "out", "inout"}},  // every text, not the signals'
  };
  auto design = RichDesign();
  CModule module(*design);
  // The held entries are out of byte order with what follows, so a handler that sorted or thinned
  // out the whole list instead of its own values would fail.
  const Texts held = {"held", "B"};  // "B" is appended again where it is a value
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CAnswer answer = module.Call(c.source, {}, held, "earlier");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.values, Concat(held, c.appended));
    EXPECT_EQ(answer.error, "earlier");
    // These sources ignore their parameters, so a full set of part keys must not narrow the
    // answer.
    const CAnswer withParameters = module.Call(c.source, PartParameters(), held, "earlier");
    EXPECT_EQ(withParameters.values, answer.values);
  }
  // Calling again appends again: nothing is remembered between calls.
  const CAnswer twice = module.Call("get_signals_directions", {}, {"in", "out", "inout"});
  EXPECT_EQ(twice.values, (Texts{"in", "out", "inout", "in", "out", "inout"}));
}

TEST(ReplacingSources, ReplaceTheListWithTheDatabasesListAsItIs) {
  auto design = RichDesign();
  auto empty = db::CDesignBuilder().Build();
  CModule module(*design), emptyModule(*empty);
  // The empty text and the second "io" are expected back, which sets these sources apart from the
  // collecting ones: nothing is filtered, sorted or made distinct.
  const Texts types = {"io", "clock", "", "io"};
  const Texts ioStandards = {"LVDS", "", "LVCMOS33", "LVDS"};
  // Only the first element spells out the pair type. The type of the list is deduced from it, and
  // the bare braces after it are converted to it.
  for (const auto& [source, expected] : {std::pair<const char*, Texts>{"get_pins_types", types},
                                         {"get_signals_types", types},
                                         {"get_pins_iostandards", ioStandards}}) {
    SCOPED_TRACE(source);
    // "io" is both held and part of one expected list, so a handler that skipped entries already
    // present would also fail.
    const CAnswer answer = module.Call(source, {{"x", "y"}}, {"held", "io"}, "earlier");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.values, expected);
    EXPECT_EQ(answer.error, "earlier");
    // An empty database list still replaces, so "held" has to disappear rather than stay for want
    // of new values.
    EXPECT_EQ(emptyModule.Call(source, {}, {"held"}).values, Texts{});
  }
}

TEST(EmptyDesign, EverySourceSucceedsAndAddsNothingButTheDirections) {
  auto design = db::CDesignBuilder().Build();
  CModule module(*design);
  const std::set<std::string> replacing = {"get_pins_types", "get_signals_types",
                                           "get_pins_iostandards"};
  for (const std::string& name : kSourceNames) {
    // The other four library sources need at least a vendor and would fail on the empty parameters
    // used here.
    if (IsLibrarySource(name) && name != "get_vendors") continue;
    SCOPED_TRACE(name);
    const CAnswer answer = module.Call(name, {}, {"held"}, "earlier");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.error, "earlier");
    if (replacing.count(name)) {
      EXPECT_EQ(answer.values, Texts{});
    } else if (name == "get_signals_directions") {
      // The directions come from the texts the database code knows, not from the signals, so a
      // design without signals still gives all three.
      EXPECT_EQ(answer.values, (Texts{"held", "in", "out", "inout"}));
    } else {
      EXPECT_EQ(answer.values, Texts{"held"});
    }
  }
}

TEST(PropertySources, EachAsksForItsOwnPropertyAndPrefersTheIoStandardValues) {
  auto design = RichDesign();
  for (const CPropertySource& source : kPropertySources) {
    SCOPED_TRACE(source.source);
    CCountingDatabase counting(*design);
    CModule module(counting);
    // The expected values carry the property's name, for example "SLEW_A" for "SLEW", so a source
    // bound to another source's property would fail.
    const std::string p = source.property;
    const CAnswer answer = module.Call(source.source, {{"x", "y"}}, {"held"}, "earlier");
    EXPECT_TRUE(answer.ok);
    // Empty values skipped, duplicates and the library's order kept, global values not asked.
    EXPECT_EQ(answer.values, (Texts{"held", p + "_A", p + "_B", p + "_A"}));
    EXPECT_EQ(answer.error, "earlier");
    // One call is enough because the I/O standards have values; a second would mean that the
    // global ones were asked for as well.
    EXPECT_EQ(counting.CountingManagerGet().CallsGet(), 1);
  }
}

TEST(PropertySources, FallBackToTheGlobalValuesOnlyWhenNoIoStandardListsAny) {
  auto global = GlobalValuesDesign();
  auto empty = db::CDesignBuilder().Build();
  for (const CPropertySource& source : kPropertySources) {
    SCOPED_TRACE(source.source);
    CCountingDatabase counting(*global);
    CModule module(counting), emptyModule(*empty);
    // The global values keep their duplicates too, as the I/O-standard values do.
    EXPECT_EQ(module.Call(source.source, {}, {"held"}).values, (Texts{"held", "ON", "ON"}));
    // The first call finds no I/O-standard values and the second asks for the global ones.
    EXPECT_EQ(counting.CountingManagerGet().CallsGet(), 2);
    const CAnswer none = emptyModule.Call(source.source, {}, {"held"});
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.values, Texts{"held"});
  }
}

TEST(PropertySources, NeverInterfereWithEachOther) {
  auto design = RichDesign();
  CModule module(*design);
  // The names are nearly alike, and two of them come round again after another source was called.
  // On one shared module, a property remembered from an earlier call would show up here.
  for (const char* source : {"get_signals_slew", "get_signals_slew_rate", "get_signals_slew",
                             "get_signals_slow_slew_rate", "get_signals_slew_rate"}) {
    SCOPED_TRACE(source);
    std::string property;
    for (const CPropertySource& s : kPropertySources) {
      // Making one side a std::string ensures that the texts are compared and not two pointers.
      if (s.source == std::string(source)) property = s.property;
    }
    EXPECT_EQ(module.Call(source).values.front(), property + "_A");
  }
}

TEST(StrengthSource, AppendsWhatTheStrengthCheckReportsForEachAcceptedValue) {
  db::CDesignBuilder rejecting;
  // None of these values passes the strength check, yet the global "8" below must not appear. The
  // fallback depends on the I/O standards listing no values at all, not on none being accepted.
  rejecting.AddIoStandardPropertyValues("LVDS", "STRENGTH", {"fast", "", "0", "24 A"});
  rejecting.AddGlobalPropertyValues("STRENGTH", {"8"});
  struct Case {
    const char* what;
    std::unique_ptr<db::CFpgaDatabase> design;
    Texts appended;
  };
  Case cases[] = {
      {"I/O-standard values, rewritten, duplicates kept", RichDesign(), {"8", "12", "8"}},
      {"global values", GlobalValuesDesign(), {"4"}},
      {"every value rejected", rejecting.Build(), {}},
      {"no values", db::CDesignBuilder().Build(), {}},
  };
  // The cases own their designs, so each design outlives the module built over it in the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CModule module(*c.design);
    const CAnswer answer = module.Call("get_signals_strengths", {{"x", "y"}}, {"held"}, "earlier");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.values, Concat({"held"}, c.appended));
    EXPECT_EQ(answer.error, "earlier");
  }
}

TEST(HostFailures, PassThroughEverySourceUnchangedAndLeaveTheList) {
  CThrowingDatabase design;
  CFpgaAccess access(design);
  rdp::CDataProvider provider;
  access.RegisterCommands(provider);
  for (const std::string& name : kSourceNames) {
    if (name == "get_signals_directions") continue;  // reads no host object
    SCOPED_TRACE(name);
    // The failure's text tells which object threw. Library, property and strength sources get as
    // far as the manager, while the pin and signal sources already fail at the database.
    const bool fromManager =
        IsLibrarySource(name) || IsPropertySource(name) || name == "get_signals_strengths";
    Texts values = {"held"};
    std::string error = "earlier";
    try {
      // All part keys are supplied, because without them the library sources would return false
      // before reaching the host that throws.
      provider.CallDataSource(name, PartParameters(), &values, &error);
      // Reached only if the call returns normally. An exception of another type is not caught
      // below, so it fails the test as well.
      ADD_FAILURE() << "no exception";
    } catch (const CHostFailure& failure) {
      EXPECT_STREQ(failure.what(), fromManager ? "manager" : "database");
    }
    // This holds for the replacing sources too: they may not clear the list before the database
    // has answered.
    EXPECT_EQ(values, Texts{"held"});
    EXPECT_EQ(error, "earlier");
  }
}

TEST(HostFailures, AWalkThatFailsMidwayAppendsNothing) {
  auto inner = RichDesign();
  CBrokenWalkDatabase design(*inner);
  CFpgaAccess access(design);
  rdp::CDataProvider provider;
  access.RegisterCommands(provider);
  // These sources walk the pins and meet the failure partway. They have to gather their values
  // apart from the caller's list and append them only once the walk is complete, or some would
  // already stand after "held".
  for (const char* name : {"get_pins_numbers", "get_pins_names", "get_pins_swapgroups"}) {
    SCOPED_TRACE(name);
    Texts values = {"held"};
    std::string error;
    EXPECT_THROW(provider.CallDataSource(name, {}, &values, &error), CHostFailure);
    EXPECT_EQ(values, Texts{"held"});
  }
}

}  // namespace
}  // namespace rmi::testing
