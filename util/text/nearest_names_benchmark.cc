#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "util/text/nearest_names.h"

namespace {

// `count` pin numbers of a large ball grid, of the same lengths whatever the count: two row
// letters, then a column from 1.
std::vector<std::string> GridNumbers(std::size_t count) {
  const std::string letters = "ABCDEFGHJKLMNPRTUVWY";
  const std::size_t rows = letters.size() * letters.size();
  std::vector<std::string> numbers;
  numbers.reserve(count);
  for (std::size_t i = 0; numbers.size() < count; ++i) {
    const std::size_t row = i % rows;
    numbers.push_back(std::string{letters[row / letters.size()], letters[row % letters.size()]} +
                      std::to_string(i / rows + 1));
  }
  return numbers;
}

// One suggestion for a mistyped pin number over an index of `count` names; the subject reads
// twice the floor's names, so a suggestion that reads each name once gives a ratio near 2.
void Suggest(benchmark::State& state, std::size_t count) {
  const util::CNameSuggester suggester(GridNumbers(count));
  for (auto _ : state) benchmark::DoNotOptimize(suggester.Nearest("ab3o", 3));
}
void BM_Suggest200000(benchmark::State& state) { Suggest(state, 200000); }
void BM_Suggest100000(benchmark::State& state) { Suggest(state, 100000); }
BENCHMARK(BM_Suggest200000)->Name("suggestion_growth/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Suggest100000)->Name("suggestion_growth/floor")->Unit(benchmark::kMillisecond);

}  // namespace
