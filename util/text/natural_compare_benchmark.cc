#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "util/text/natural_sort.h"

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

// Sorts a fresh copy of the names with `sort` in each round; the copy is not measured.
template <typename Sort>
void SortNames(benchmark::State& state, Sort sort) {
  const std::vector<std::string>& names = GeneratedNames();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> copy = names;
    state.ResumeTiming();
    sort(copy);
    benchmark::DoNotOptimize(copy.data());
  }
}

// The subject sorts through util::SortNatural (keys, and NaturalCompare where keys are equal);
// the floor is std::sort with strverscmp, the C library's comparison of version texts.
void BM_SortNatural(benchmark::State& state) {
  SortNames(state, [](std::vector<std::string>& names) {
    util::SortNatural(names.begin(), names.end(), true);
  });
}
BENCHMARK(BM_SortNatural)->Name("natural_sort/subject")->Unit(benchmark::kMillisecond);

void BM_SortVersion(benchmark::State& state) {
  SortNames(state, [](std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return strverscmp(a.c_str(), b.c_str()) < 0;
    });
  });
}
BENCHMARK(BM_SortVersion)->Name("natural_sort/floor")->Unit(benchmark::kMillisecond);

}  // namespace
