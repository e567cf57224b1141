/*
 * Checks the part library manager through a small catalogue that the design builder fills before
 * each test. The tests read it back by way of the finished database: name lists down the vendor,
 * tool, family, device and package levels, the error texts for unknown names, and property values
 * for the design's part.
 */
#include "host/lib/lib_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/design_builder.h"
#include "host/db/fpga_database.h"

namespace {

using Texts = std::vector<std::string>;

class LibManagerTest : public testing::Test {
 protected:
  LibManagerTest() {
    db::CDesignBuilder b;
    b.AddVendor("Acme");
    b.AddVendor("Zen");
    b.AddTool("Acme", "Studio");
    b.AddTool("Acme", "Lab");
    b.AddFamily("Acme", "Studio", "AX7");
    b.AddDevice("Acme", "Studio", "AX7", "AX7-100");
    b.AddDevice("Acme", "Studio", "AX7", "AX7-050");
    b.AddPackage("Acme", "Studio", "AX7", "AX7-100", "FG484");
    b.AddPackage("Acme", "Studio", "AX7", "AX7-100", "CS324");
    b.SetPart("Acme", "Studio", "AX7", "AX7-100", "FG484");
    // LVCMOS33 is given SLEW values twice with LVDS in between, and LVDS repeats "SLOW" and has an
    // empty value, so that the order and the duplicates show in the joined list.
    b.AddIoStandardPropertyValues("LVCMOS33", "SLEW", {"SLOW", "FAST"});
    b.AddIoStandardPropertyValues("LVDS", "SLEW", {"", "SLOW"});
    b.AddIoStandardPropertyValues("LVCMOS33", "SLEW", {"MEDIUM"});
    b.AddIoStandardPropertyValues("LVDS", "DELAY", {"1"});
    b.AddGlobalPropertyValues("PULLMODE", {"UP", "", "UP"});
    design_ = b.Build();
  }
  const lib::KManager& Manager() const { return design_->LibManagerGet(); }

  // Owns the manager that Manager() refers to, so it has to live as long as the test uses that
  // reference.
  std::unique_ptr<db::CFpgaDatabase> design_;
};

TEST_F(LibManagerTest, ListsAppendInOrderAndLeaveTheErrorText) {
  Texts list{"kept"};
  std::string error = "earlier";
  EXPECT_TRUE(Manager().VendorListGet(&list, &error));
  EXPECT_TRUE(Manager().ToolListGet(&list, "Acme", &error));
  // A known tool without families is a success that adds nothing, unlike an unknown tool, which
  // fails.
  EXPECT_TRUE(Manager().FamilyListGet(&list, "Acme", "Lab", &error));  // a tool without families
  EXPECT_TRUE(Manager().DeviceListGet(&list, "Acme", "Studio", "AX7", &error));
  EXPECT_TRUE(Manager().PackageListGet(&list, "Acme", "Studio", "AX7", "AX7-100", &error));
  EXPECT_EQ(list, (Texts{"kept", "Acme", "Zen", "Studio", "Lab", "AX7-100", "AX7-050", "FG484",
                         "CS324"}));
  EXPECT_EQ(error, "earlier");
}

TEST_F(LibManagerTest, UnknownNamesFailNamingTheFirstOne) {
  struct Case {
    // With two bad names, as in "Nope", "Nope", the message is about the outer one.
    Texts names;  // vendor, tool, family, device: as many as the operation takes
    const char* message;
  };
  const Case cases[] = {
      {{"acme"}, "Unknown vendor \"acme\""},
      {{""}, "Unknown vendor \"\""},
      {{"Nope", "Nope"}, "Unknown vendor \"Nope\""},
      {{"Acme", "Nope"}, "Unknown tool \"Nope\" of vendor \"Acme\""},
      {{"Acme", "Studio", "Nope"}, "Unknown family \"Nope\" of vendor \"Acme\", tool \"Studio\""},
      {{"Acme", "Nope", "Nope"}, "Unknown tool \"Nope\" of vendor \"Acme\""},
      {{"Acme", "Studio", "AX7", "Nope"},
       "Unknown device \"Nope\" of vendor \"Acme\", tool \"Studio\", family \"AX7\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Texts list{"kept"};
    std::string error;
    const Texts& n = c.names;
    // The count of names picks the operation: one name lists tools, two list families, three
    // devices and four packages.
    bool ok = n.size() == 1   ? Manager().ToolListGet(&list, n[0], &error)
              : n.size() == 2 ? Manager().FamilyListGet(&list, n[0], n[1], &error)
              : n.size() == 3 ? Manager().DeviceListGet(&list, n[0], n[1], n[2], &error)
                              : Manager().PackageListGet(&list, n[0], n[1], n[2], n[3], &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, c.message);
    // A failed call must leave the entries that the caller already had, and add none.
    EXPECT_EQ(list, Texts{"kept"});
  }
}

TEST_F(LibManagerTest, PropertyValuesJoinStandardsInFirstGivenOrder) {
  const lib::KPartId& part = design_->PartIdGet();
  // Values are grouped by standard, so "MEDIUM", added after the LVDS values, still comes before
  // them; the "SLOW" of LVDS stays as a duplicate.
  EXPECT_EQ(Manager().IoStandardAllPropertyValuesGet(part, "SLEW"),
            (Texts{"SLOW", "FAST", "MEDIUM", "", "SLOW"}));
  EXPECT_EQ(Manager().IoStandardAllPropertyValuesGet(part, "DELAY"), Texts{"1"});
  // Standard and global properties are kept apart: each name is found only by the operation for
  // its own kind.
  EXPECT_TRUE(Manager().IoStandardAllPropertyValuesGet(part, "PULLMODE").empty());
  EXPECT_EQ(Manager().GlobalPropertyValues(part, "PULLMODE"), (Texts{"UP", "", "UP"}));
  EXPECT_TRUE(Manager().GlobalPropertyValues(part, "SLEW").empty());

  // Differs from the design's part in the package alone, which is enough to get no values.
  const lib::KPartId other("Acme", "Studio", "AX7", "AX7-100", "CS324");
  EXPECT_TRUE(Manager().IoStandardAllPropertyValuesGet(other, "SLEW").empty());
  EXPECT_TRUE(Manager().GlobalPropertyValues(other, "PULLMODE").empty());
}

}  // namespace
