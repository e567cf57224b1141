// CollapseDots over generated paths full of "." and ".." elements, against Boost.Filesystem's
// lexically_normal on the same paths.
#include <benchmark/benchmark.h>

#include <boost/filesystem/path.hpp>
#include <random>
#include <string>
#include <vector>

#include "util/path/path_text.h"

namespace {

constexpr int kPaths = 100000;

// Builds the paths on the first call and returns the same vector afterwards, so both benchmarks
// work on identical input. The fixed seed repeats the sequence from run to run.
const std::vector<std::string>& Paths() {
  static const auto paths = [] {
    static const char* const kNames[] = {"proj", "src", "..", ".", "rtl", "top.v", "..", "lib"};
    std::mt19937 random(29);
    std::vector<std::string> generated;
    generated.reserve(kPaths);
    for (int i = 0; i < kPaths; ++i) {
      std::string path;
      // Gives 3 to 10 elements per path. The `% 8` below must match the length of kNames, where
      // ".." stands twice and so makes up about a quarter of the elements.
      const int depth = 3 + static_cast<int>(random() % 8);
      for (int j = 0; j < depth; ++j) path += std::string("/") + kNames[random() % 8];
      generated.push_back(path);
    }
    return generated;
  }();
  return paths;
}

void CollapseDotsSubject(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : Paths()) benchmark::DoNotOptimize(util::CollapseDots(path));
  }
}
BENCHMARK(CollapseDotsSubject)->Name("collapse_dots/subject")->Unit(benchmark::kMillisecond);

// Converting the string to a Boost path is timed together with the normalising.
void CollapseDotsFloor(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : Paths()) {
      benchmark::DoNotOptimize(boost::filesystem::path(path).lexically_normal());
    }
  }
}
BENCHMARK(CollapseDotsFloor)->Name("collapse_dots/floor")->Unit(benchmark::kMillisecond);

}  // namespace
