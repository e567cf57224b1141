// RelativePath over generated pairs of folders and paths, against Boost.Filesystem's
// lexically_relative on the same pairs.
#include <benchmark/benchmark.h>

#include <boost/filesystem/path.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "util/system/relative_paths.h"

namespace {

constexpr int kPairs = 100000;

// A random absolute path of 2 to 6 names from a small set, so that pairs share leading folders.
std::string GeneratedPath(std::mt19937& random) {
  static const char* const kNames[] = {"proj", "src", "lib", "rtl", "top", "sim", "x.v", "b"};
  std::string path;
  const int depth = 2 + static_cast<int>(random() % 5);
  for (int i = 0; i < depth; ++i) path += std::string("/") + kNames[random() % 8];
  return path;
}

// Pairs of (folder, path), the same for the subject and the floor.
const std::vector<std::pair<std::string, std::string>>& Pairs() {
  static const auto pairs = [] {
    std::mt19937 random(17);
    std::vector<std::pair<std::string, std::string>> generated;
    generated.reserve(kPairs);
    for (int i = 0; i < kPairs; ++i) {
      std::string folder = "/proj" + GeneratedPath(random);
      std::string path = i % 2 ? folder + GeneratedPath(random) : "/proj" + GeneratedPath(random);
      generated.emplace_back(std::move(folder), std::move(path));
    }
    return generated;
  }();
  return pairs;
}

void RelativePathSubject(benchmark::State& state) {
  const auto& pairs = Pairs();
  std::vector<std::string> references;
  for (const auto& [folder, path] : pairs) references.push_back(folder + "/design.xml");
  for (auto _ : state) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      benchmark::DoNotOptimize(util::RelativePath(pairs[i].second, references[i], false));
    }
  }
}
BENCHMARK(RelativePathSubject)->Name("relative_path/subject")->Unit(benchmark::kMillisecond);

void RelativePathFloor(benchmark::State& state) {
  const auto& pairs = Pairs();
  for (auto _ : state) {
    for (const auto& [folder, path] : pairs) {
      benchmark::DoNotOptimize(
          boost::filesystem::path(path).lexically_relative(boost::filesystem::path(folder)));
    }
  }
}
BENCHMARK(RelativePathFloor)->Name("relative_path/floor")->Unit(benchmark::kMillisecond);

}  // namespace
