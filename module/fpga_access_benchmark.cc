// The collecting data sources against their floor: the plain way to the same answer, walking
// the same containers through the same iterators and getters, copying every text into a
// vector, then std::sort, std::unique and append.
//
// Pairs, each for few and for many distinct values:
//   get_pins_banks     100,000 pins in 64 banks (few) or in 100,000 banks (many)
//   get_pins_numbers   64 (few) or 100,000 (many) pins, numbers all distinct
//   get_signals_names  64 (few) or 100,000 (many) signals, names all distinct
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "host/db/design_builder.h"
#include "module/testing/design_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// A BGA-like ball name for pin `i`: row letters and a column number ("A1", "BC37").
std::string BallName(std::size_t i) {
  std::string row;
  for (std::size_t r = i / 40 + 1; r > 0; r = (r - 1) / 26)
    row.insert(row.begin(), char('A' + (r - 1) % 26));
  return row + std::to_string(i % 40 + 1);
}

// `pins` pins spread over `banks` banks and `signals` signals, each added in shuffled order.
std::unique_ptr<db::CFpgaDatabase> Design(std::size_t pins, std::size_t banks,
                                          std::size_t signals) {
  std::mt19937 random(20261222);
  std::vector<std::size_t> order(std::max(pins, signals));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  db::CDesignBuilder b;
  for (std::size_t i : order) {
    if (i >= pins) continue;
    const std::string ball = BallName(i);
    b.AddLibraryPin(ball, "IO_L" + std::to_string(i) + "P", std::to_string(i % banks), "", "");
    b.AddPin(ball, "IO_" + ball, ball);
  }
  for (std::size_t i : order) {
    if (i < signals)
      b.AddSignal("u_core/bus_" + std::to_string(i), "top/u_core/bus", "LVCMOS18", "", "in");
  }
  return b.Build();
}

void SortUniqueAppend(Texts texts, Texts* values) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  values->insert(values->end(), texts.begin(), texts.end());
}

void FloorPinsBanks(const db::CFpgaDatabase& design, Texts* values) {
  const db::CFPGAPinContainer& pins = design.PinContainerGet();
  Texts texts;
  for (auto it = pins.FPGAPinBegin(), end = pins.FPGAPinEnd(); it != end; ++it) {
    const std::string& bank = (*it)->GetLibPin().BankGet();
    if (!bank.empty()) texts.push_back(bank);
  }
  SortUniqueAppend(std::move(texts), values);
}

void FloorPinsNumbers(const db::CFpgaDatabase& design, Texts* values) {
  const db::CFPGAPinContainer& pins = design.PinContainerGet();
  Texts texts;
  for (auto it = pins.PinBegin(), end = pins.PinEnd(); it != end; ++it) {
    const std::string& number = (*it)->PinNumberGet();
    if (!number.empty()) texts.push_back(number);
  }
  SortUniqueAppend(std::move(texts), values);
}

void FloorSignalsNames(const db::CFpgaDatabase& design, Texts* values) {
  const db::CSignalMap& signals = design.SignalContainerGet().SignalMapGet();
  Texts texts;
  for (const auto& entry : signals) {
    std::string name = entry.second->NameGet();
    if (!name.empty()) texts.push_back(std::move(name));
  }
  SortUniqueAppend(std::move(texts), values);
}

const db::CFpgaDatabase& FewBanks() {
  static auto design = Design(100000, 64, 0);
  return *design;
}
const db::CFpgaDatabase& ManyBanks() {
  static auto design = Design(100000, 100000, 0);
  return *design;
}
const db::CFpgaDatabase& Small() {
  static auto design = Design(64, 8, 64);
  return *design;
}
const db::CFpgaDatabase& Large() {
  static auto design = Design(100000, 64, 100000);
  return *design;
}

void Subject(benchmark::State& state, const db::CFpgaDatabase& (*design)(), const char* source) {
  const rmi::testing::CModule module(design());
  for (auto _ : state) {
    rmi::testing::CAnswer answer = module.Call(source);
    benchmark::DoNotOptimize(answer.values.data());
  }
}

void Floor(benchmark::State& state, const db::CFpgaDatabase& (*design)(),
           void (*floor)(const db::CFpgaDatabase&, Texts*)) {
  const db::CFpgaDatabase& d = design();
  for (auto _ : state) {
    Texts values;
    floor(d, &values);
    benchmark::DoNotOptimize(values.data());
  }
}

using DesignGetter = const db::CFpgaDatabase& (*)();
using FloorFunction = void (*)(const db::CFpgaDatabase&, Texts*);

// Registers "<source>/<size>/subject" and "<source>/<size>/floor".
void RegisterPair(const std::string& source, const char* size, DesignGetter design,
                  FloorFunction floor) {
  const std::string pair = source + "/" + size;
  benchmark::RegisterBenchmark((pair + "/subject").c_str(), [=](benchmark::State& state) {
    Subject(state, design, source.c_str());
  });
  benchmark::RegisterBenchmark((pair + "/floor").c_str(),
                               [=](benchmark::State& state) { Floor(state, design, floor); });
}

[[maybe_unused]] const bool kRegistered = [] {
  RegisterPair("get_pins_banks", "few", FewBanks, FloorPinsBanks);
  RegisterPair("get_pins_banks", "many", ManyBanks, FloorPinsBanks);
  RegisterPair("get_pins_numbers", "few", Small, FloorPinsNumbers);
  RegisterPair("get_pins_numbers", "many", Large, FloorPinsNumbers);
  RegisterPair("get_signals_names", "few", Small, FloorSignalsNames);
  RegisterPair("get_signals_names", "many", Large, FloorSignalsNames);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
