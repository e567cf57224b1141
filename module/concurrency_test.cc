// Every data source called from eight threads at once on one shared, filled design gives the
// answer it gives on one thread.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "module/testing/design_fixture.h"

namespace rmi::testing {
namespace {

TEST(Concurrency, EightThreadsGetTheSingleThreadedAnswers) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  auto design = RichDesign();
  const CModule module(*design);
  const rdp::ParameterMap parameters = PartParameters();
  const std::vector<std::string> held = {"held"};

  std::map<std::string, CAnswer> expected;
  for (const std::string& name : kSourceNames) expected[name] = module.Call(name, parameters, held);

  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Each thread starts at another source, so that different sources overlap.
        for (std::size_t i = 0; i < kSourceNames.size(); ++i) {
          const std::string& name = kSourceNames[(i + t * 5) % kSourceNames.size()];
          const CAnswer answer = module.Call(name, parameters, held);
          const CAnswer& want = expected.at(name);
          if (answer.ok != want.ok || answer.values != want.values || answer.error != want.error) {
            ++mismatches;
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace rmi::testing
