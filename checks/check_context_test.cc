// The check context's look-ups: a signal by name from any starting point.
#include "checks/check_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/db/design_builder.h"
#include "host/rdp/data_provider.h"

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
}

}  // namespace
}  // namespace checks
