// Building a part library of many vendors, each with one tool, family, device and package:
// 200,000 vendors against 100,000, so that a hierarchy whose look-ups walk their siblings
// shows as a ratio near 4 rather than 2.
#include <benchmark/benchmark.h>

#include <string>

#include "host/db/design_builder.h"
#include "host/db/fpga_database.h"

namespace {

void BuildVendors(benchmark::State& state, int count) {
  for (auto _ : state) {
    db::CDesignBuilder b;
    for (int i = 0; i < count; ++i) {
      const std::string vendor = "vendor" + std::to_string(i);
      b.AddVendor(vendor);
      b.AddTool(vendor, "tool");
      b.AddFamily(vendor, "tool", "family");
      b.AddDevice(vendor, "tool", "family", "device");
      b.AddPackage(vendor, "tool", "family", "device", "package");
    }
    benchmark::DoNotOptimize(b.Build());
  }
}

void HierarchyGrowthSubject(benchmark::State& state) { BuildVendors(state, 200000); }
BENCHMARK(HierarchyGrowthSubject)->Name("hierarchy_growth/subject")->Unit(benchmark::kMillisecond);

void HierarchyGrowthFloor(benchmark::State& state) { BuildVendors(state, 100000); }
BENCHMARK(HierarchyGrowthFloor)->Name("hierarchy_growth/floor")->Unit(benchmark::kMillisecond);

}  // namespace
