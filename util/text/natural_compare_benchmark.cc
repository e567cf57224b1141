#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "util/text/natural_compare.h"

namespace {

// 1,000,000 names of letters and digit runs, some with leading zeros: "bus12_data007".
const std::vector<std::string>& GeneratedNames() {
  static const std::vector<std::string> names = [] {
    std::mt19937 random(7);
    const char* words[] = {"bus", "data", "clk", "addr", "io", "reg", "u_core", "lane", "DQ", "x"};
    std::vector<std::string> result;
    result.reserve(1000000);
    while (result.size() < 1000000) {
      std::string name;
      const int parts = 1 + static_cast<int>(random() % 3);
      for (int k = 0; k < parts; ++k) {
        name += words[random() % std::size(words)];
        std::string digits = std::to_string(random() % 1000);
        if (random() % 4 == 0) digits.insert(0, 1 + random() % 2, '0');
        name += digits;
        if (k + 1 < parts) name += '_';
      }
      result.push_back(name);
    }
    return result;
  }();
  return names;
}

template <typename Less>
void SortNames(benchmark::State& state, Less less) {
  const std::vector<std::string>& names = GeneratedNames();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> copy = names;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end(), less);
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_SortNatural(benchmark::State& state) {
  SortNames(state, [](const std::string& a, const std::string& b) {
    return util::NaturalCompare(a, b, true) < 0;
  });
}
BENCHMARK(BM_SortNatural)->Name("natural_sort/subject")->Unit(benchmark::kMillisecond);

void BM_SortVersion(benchmark::State& state) {
  SortNames(state, [](const std::string& a, const std::string& b) {
    return strverscmp(a.c_str(), b.c_str()) < 0;
  });
}
BENCHMARK(BM_SortVersion)->Name("natural_sort/floor")->Unit(benchmark::kMillisecond);

}  // namespace
