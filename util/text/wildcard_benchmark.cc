/*
 * Times WildcardMatch in two pairs of benchmarks, each pair sharing a name prefix and ending in
 * "subject" and "floor" so that the two times can be set against each other. The scaling pair runs
 * one pattern on names of two lengths. The other pair sends the same names and patterns through
 * WildcardMatch and through fnmatch, with MatchTable supplying the loop that both share.
 */
#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <string>
#include <vector>

#include "util/text/wildcard.h"

namespace {

// The worst case of a backtracking matcher: each '*' could take any share of the name.
// The subject runs on a name twice as long as the floor's.
void ManyStars(benchmark::State& state, std::size_t length) {
  std::string name;
  name.reserve(1 << 20);  // the same kind of block for both lengths, so placement does not differ
  name.assign(length, 'a');
  for (auto _ : state) {
    // The name holds no 'b', so the match must fail, and only after every split among the stars is
    // ruled out. Doubling the length should about double the time if growth is linear; quadratic
    // growth would give about four times.
    benchmark::DoNotOptimize(util::WildcardMatch("a*a*a*a*a*a*a*a*b", name, true));
  }
}
void BM_WildcardManyStarsLong(benchmark::State& state) { ManyStars(state, 200000); }
void BM_WildcardManyStarsShort(benchmark::State& state) { ManyStars(state, 100000); }
BENCHMARK(BM_WildcardManyStarsLong)->Name("wildcard_scaling/subject");
BENCHMARK(BM_WildcardManyStarsShort)->Name("wildcard_scaling/floor");

// 1,000 pin and signal names of the kinds a design has.
std::vector<std::string> DesignNames() {
  std::vector<std::string> names;
  // Each pass adds exactly one name and nothing is random, so every run sees the same list. For
  // example, i = 10 gives "IO_L10P_T2_22".
  for (int i = 0; names.size() < 1000; ++i) {
    const std::string n = std::to_string(i % 48);
    const std::string bank = std::to_string(12 + i % 23);
    switch (i % 10) {
      case 0:
        names.push_back("IO_L" + n + (i % 3 ? "P" : "N") + "_T" + std::to_string(i % 4) + "_" +
                        bank);
        break;
      case 1:
        names.push_back(std::string(1, static_cast<char>('A' + i % 22)) + n);
        break;
      case 2:
        names.push_back("DATA[" + n + "]");
        break;
      case 3:
        names.push_back("ddr3_dq[" + n + "]");
        break;
      case 4:
        names.push_back("clk_" + n + "mhz_p");
        break;
      case 5:
        names.push_back("VCCO_" + bank);
        break;
      case 6:
        names.push_back("MGTXRXP" + std::to_string(i % 4) + "_" + bank);
        break;
      case 7:
        names.push_back("u_core/u_fifo_" + n + "/rd_en");
        break;
      case 8:
        names.push_back("addr_bus_" + n);
        break;
      default:
        names.push_back("IO_" + n + "_VRN_" + bank);
        break;
    }
  }
  return names;
}

// Both matchers must read these alike, so no pattern holds a ',' (a separator only to
// WildcardMatch) or a backslash (an escape only to fnmatch). In "DATA[[]1?]" the class "[[]"
// stands for a literal '[', so "DATA[12]" matches.
const std::vector<std::string> kPatterns = {
    "IO_L*P_T?_3[0-9]", "*clk*",          "DATA[[]1?]", "A?",          "*_p", "V*",
    "*[0-9]",           "u_core/*/rd_en", "ddr3_dq*",   "MGT*_1[12]?",
};

template <typename Match>
void MatchTable(benchmark::State& state, Match match) {
  // Built before the timed loop, so only matching is measured: 10 patterns by 1,000 names, or
  // 10,000 calls per iteration.
  const std::vector<std::string> names = DesignNames();
  for (auto _ : state) {
    int hits = 0;
    for (const std::string& pattern : kPatterns) {
      for (const std::string& name : names) {
        hits += match(pattern, name);
      }
    }
    benchmark::DoNotOptimize(hits);
  }
}

void BM_WildcardNames(benchmark::State& state) {
  MatchTable(state, [](const std::string& pattern, const std::string& name) {
    return util::WildcardMatch(pattern, name, true);
  });
}
BENCHMARK(BM_WildcardNames)->Name("wildcard_vs_fnmatch/subject");

void BM_FnmatchNames(benchmark::State& state) {
  MatchTable(state, [](const std::string& pattern, const std::string& name) {
    // With flags 0, '*' also runs across '/', as it does in WildcardMatch.
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
  });
}
BENCHMARK(BM_FnmatchNames)->Name("wildcard_vs_fnmatch/floor");

}  // namespace
