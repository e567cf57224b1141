#include "placer/solver.h"

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/successive_shortest_path_nonnegative_weights.hpp>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

#include "util/text/natural_compare.h"
#include "util/text/natural_sort.h"

namespace placer {

namespace {

using Traits = boost::adjacency_list_traits<boost::vecS, boost::vecS, boost::directedS>;
using FlowGraph = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS, boost::no_property,
    boost::property<boost::edge_capacity_t, long,
                    boost::property<boost::edge_residual_capacity_t, long,
                                    boost::property<boost::edge_reverse_t, Traits::edge_descriptor,
                                                    boost::property<boost::edge_weight_t, double>>>>>;

// A minimum-cost maximum flow over a small graph of classes. The costs are small whole numbers
// held as doubles: Boost's successive shortest paths add the infinite distances of vertices a
// round does not reach, which overflows an integer type but stays infinite in a double.
class CFlow {
 public:
  explicit CFlow(std::size_t nodes) : graph_(nodes) {}
  // Adds an edge and returns its index for FlowOf.
  std::size_t Add(std::size_t from, std::size_t to, long capacity, long cost) {
    const auto forward = boost::add_edge(from, to, graph_).first;
    const auto backward = boost::add_edge(to, from, graph_).first;
    boost::put(boost::edge_capacity, graph_, forward, capacity);
    boost::put(boost::edge_capacity, graph_, backward, 0);
    boost::put(boost::edge_weight, graph_, forward, static_cast<double>(cost));
    boost::put(boost::edge_weight, graph_, backward, -static_cast<double>(cost));
    boost::put(boost::edge_reverse, graph_, forward, backward);
    boost::put(boost::edge_reverse, graph_, backward, forward);
    edges_.push_back(forward);
    return edges_.size() - 1;
  }
  // Runs the flow from `source` to `sink`; returns its amount.
  long Run(std::size_t source, std::size_t sink) {
    boost::successive_shortest_path_nonnegative_weights(graph_, source, sink);
    long total = 0;
    for (const auto edge : edges_) {
      if (boost::source(edge, graph_) == source) total += FlowOf(edge);
    }
    return total;
  }
  long FlowOf(std::size_t edge) const { return FlowOf(edges_[edge]); }

 private:
  long FlowOf(Traits::edge_descriptor edge) const {
    return boost::get(boost::edge_capacity, graph_, edge) -
           boost::get(boost::edge_residual_capacity, graph_, edge);
  }
  FlowGraph graph_;
  std::vector<Traits::edge_descriptor> edges_;
};

struct CPinClass {
  std::uint32_t bank;  // kNone: no bank
  bool inputOnly;
  bool vref;
  bool global;
  std::vector<std::uint32_t> refusedBy;  // the refused sets that hold its pins, ascending
  std::vector<std::uint32_t> pins;       // in natural order
};

struct CPairClass {
  std::uint32_t bank;
  bool pInputOnly;
  bool nInputOnly;
  bool vref;  // either pin is a VREF pin
  bool global;  // the P pin drives a global clock buffer
  std::size_t pClass;
  std::size_t nClass;
  std::vector<std::uint32_t> pPins;  // in natural order
};

struct CUnitClass {
  std::string voltage;
  bool needsVref;
  bool drives;
  bool clock;
  bool differential;
  bool twoLegs;
  std::uint32_t refused;   // its refused set (a pair: its P leg's); 0: none
  std::uint32_t refusedN;  // its N leg's refused set; 0: none
  std::uint32_t bus;       // the bus whose bank its units share; kNone: none
  std::size_t kind;        // classes alike but for their bus share it
  std::vector<std::uint32_t> units;  // in the order of their interfaces and bits
};

// What the search knows of a bus: the pins its units take, the banks it may go to, and which
// buses are alike to every rule (they take banks in one order, so that no choice is tried
// twice under another name).
struct CBusPlan {
  long pins = 0;               // its units' pins (a pair: two)
  long drivers = 0;            // of them, those that must drive
  long singlePins = 0;         // the pins of its single-ended units
  long singleDrivers = 0;      // of them, those that must drive
  bool differential = false;   // it has differential units: its bank is chosen before the pairs
  std::string voltage;         // the supply its units need; empty: any
  bool mixedVoltages = false;  // its units need two supplies: only pins in no bank can take it
  bool needsVref = false;
  std::vector<std::uint32_t> banks;  // the banks it may take, in the search's order
  std::size_t kind = 0;
  // Its voltage's index and its size's among that voltage's bus sizes; SIZE_MAX: no voltage.
  std::size_t voltageIndex = SIZE_MAX;
  std::size_t sizeIndex = 0;
};

class CSearch {
 public:
  CSearch(const CProblem& problem, const CSolveOptions& options)
      : problem_(problem), options_(options) {
    IndexRefusals();
    IndexPins();
    IndexUnits();
    OrderBanks();
    IndexBuses();
  }

  CAssignment Run() {
    CAssignment result;
    result.unitPin.assign(problem_.units.size(), kNone);
    voltage_.assign(problem_.banks.size(), "");
    vrefOn_.assign(problem_.banks.size(), false);
    for (std::uint32_t b = 0; b < problem_.banks.size(); ++b) {
      if (problem_.banks[b].supply.empty()) continue;
      voltage_[b] = problem_.banks[b].supply;
      vrefOn_[b] = problem_.banks[b].vrefNeeded;
      Cover(b, +1);
    }
    result.found = !busImpossible_ && SearchBanks(0);
    result.gaveUp = !result.found && spent_ >= options_.budget;
    if (!result.found) return result;
    Build(result);
    // A chosen supply counts only where a placed unit needs it.
    std::vector<bool> needed(problem_.banks.size());
    for (std::uint32_t u = 0; u < problem_.units.size(); ++u) {
      const std::uint32_t bank = problem_.pins[result.unitPin[u]].bank;
      if (bank != kNone && !problem_.units[u].voltage.empty()) needed[bank] = true;
    }
    result.bankSupply = voltage_;
    for (std::uint32_t b = 0; b < problem_.banks.size(); ++b) {
      if (problem_.banks[b].supply.empty() && !needed[b]) result.bankSupply[b].clear();
    }
    return result;
  }

 private:
  // Numbers the distinct sets of pins that units must not take (from 1; 0: none) and notes
  // for each pin the sets that hold it, so that pin classes split where units see them apart.
  void IndexRefusals() {
    std::map<std::vector<std::uint32_t>, std::uint32_t> idOf;
    refusedSetOf_.assign(problem_.units.size(), {0, 0});
    setsOfPin_.assign(problem_.pins.size(), {});
    const auto idFor = [&](std::vector<std::uint32_t> pins) -> std::uint32_t {
      if (pins.empty()) return 0;
      std::sort(pins.begin(), pins.end());
      pins.erase(std::unique(pins.begin(), pins.end()), pins.end());
      const auto [entry, added] = idOf.emplace(pins, static_cast<std::uint32_t>(idOf.size() + 1));
      if (added) {
        for (const std::uint32_t p : pins) setsOfPin_[p].push_back(entry->second);
      }
      return entry->second;
    };
    for (std::uint32_t u = 0; u < problem_.units.size(); ++u) {
      refusedSetOf_[u] = {idFor(problem_.units[u].refused), idFor(problem_.units[u].refusedN)};
    }
  }

  void IndexPins() {
    std::map<std::tuple<std::uint32_t, bool, bool, bool, std::vector<std::uint32_t>>, std::size_t>
        pinClassOf;
    std::vector<std::uint32_t> order(problem_.pins.size());
    std::iota(order.begin(), order.end(), 0);
    // Designs mostly list their pins in this order already: then no sort is needed.
    const auto natural = [this](std::uint32_t a, std::uint32_t b) {
      return util::NaturalCompare(problem_.pins[a].number, problem_.pins[b].number, true) < 0;
    };
    if (!std::is_sorted(order.begin(), order.end(), natural)) {
      util::SortNatural(
          order.begin(), order.end(), true,
          [this](std::uint32_t p) -> const std::string& { return problem_.pins[p].number; });
    }
    classOfPin_.assign(problem_.pins.size(), SIZE_MAX);
    for (const std::uint32_t p : order) {
      const CPinFacts& pin = problem_.pins[p];
      if (!pin.free) continue;
      const auto key = std::make_tuple(pin.bank, pin.inputOnly, pin.vref, pin.global, setsOfPin_[p]);
      auto [entry, added] = pinClassOf.emplace(key, pinClasses_.size());
      if (added) {
        pinClasses_.push_back({pin.bank, pin.inputOnly, pin.vref, pin.global, setsOfPin_[p], {}});
      }
      pinClasses_[entry->second].pins.push_back(p);
      classOfPin_[p] = entry->second;
    }
    std::map<std::tuple<std::size_t, std::size_t>, std::size_t> pairClassOf;
    for (const std::uint32_t p : order) {
      const CPinFacts& pin = problem_.pins[p];
      if (!pin.free || !pin.isP || !problem_.pins[pin.partner].free) continue;
      const CPinFacts& n = problem_.pins[pin.partner];
      const auto key = std::make_tuple(classOfPin_[p], classOfPin_[pin.partner]);
      auto [entry, added] = pairClassOf.emplace(key, pairClasses_.size());
      if (added) {
        pairClasses_.push_back({pin.bank, pin.inputOnly, n.inputOnly, pin.vref || n.vref,
                                pin.global, classOfPin_[p], classOfPin_[pin.partner], {}});
      }
      pairClasses_[entry->second].pPins.push_back(p);
    }
    pinClassesOfBank_.assign(problem_.banks.size() + 1, {});
    for (std::size_t c = 0; c < pinClasses_.size(); ++c) {
      allPinClasses_.push_back(c);
      pinClassesOfBank_[Slot(pinClasses_[c].bank)].push_back(c);
    }
    capacity_.assign(problem_.banks.size(), 0);
    for (const CPinClass& c : pinClasses_) {
      (c.bank == kNone ? noBankCapacity_ : capacity_[c.bank]) += static_cast<long>(c.pins.size());
    }
  }

  void IndexUnits() {
    std::vector<std::uint32_t> order(problem_.units.size());
    std::iota(order.begin(), order.end(), 0);
    const auto interfaceOrder = [this](std::uint32_t a, std::uint32_t b) {
      const CUnit& x = problem_.units[a];
      const CUnit& y = problem_.units[b];
      if (x.group != y.group) return x.group < y.group;
      if (x.index != y.index) return x.index < y.index;
      return util::NaturalCompare(problem_.signalNames[x.signals[0]],
                                 problem_.signalNames[y.signals[0]], true) < 0;
    };
    if (!std::is_sorted(order.begin(), order.end(), interfaceOrder)) {
      std::stable_sort(order.begin(), order.end(), interfaceOrder);
    }
    std::map<std::tuple<std::string, bool, bool, bool, bool, bool, std::uint32_t, std::uint32_t>,
             std::size_t>
        kindOf;
    std::map<std::pair<std::size_t, std::uint32_t>, std::size_t> classOf;
    for (const std::uint32_t u : order) {
      const CUnit& unit = problem_.units[u];
      const bool twoLegs = unit.signals.size() == 2;
      const auto [refused, refusedN] = refusedSetOf_[u];
      const auto key = std::make_tuple(unit.voltage, unit.needsVref, unit.drives, unit.clock,
                                       unit.differential, twoLegs, refused, refusedN);
      const std::size_t kind = kindOf.emplace(key, kindOf.size()).first->second;
      auto [entry, added] = classOf.emplace(std::make_pair(kind, unit.bus), unitClasses_.size());
      if (added) {
        unitClasses_.push_back({unit.voltage,
                                unit.needsVref,
                                unit.drives,
                                unit.clock,
                                unit.differential,
                                twoLegs,
                                refused,
                                refusedN,
                                unit.bus,
                                kind,
                                {}});
      }
      unitClasses_[entry->second].units.push_back(u);
      if (!unit.voltage.empty()) {
        if (std::find(voltages_.begin(), voltages_.end(), unit.voltage) == voltages_.end()) {
          voltages_.push_back(unit.voltage);
          unmet_.push_back(0);
        }
        const auto v = std::find(voltages_.begin(), voltages_.end(), unit.voltage) -
                       voltages_.begin();
        unmet_[v] += unit.differential ? 2 : 1;
      }
    }
    for (std::size_t c = 0; c < unitClasses_.size(); ++c) {
      (unitClasses_[c].differential ? diffClasses_ : singleClasses_).push_back(c);
    }
  }

  // The banks in the order the search visits them: those with a supply, then the open ones,
  // largest first (with a seed, banks of one size in a shuffled order).
  void OrderBanks() {
    for (std::uint32_t b = 0; b < problem_.banks.size(); ++b) {
      if (problem_.banks[b].supply.empty()) openBanks_.push_back(b);
    }
    if (options_.seed != 0) {
      std::mt19937 random(options_.seed);
      std::shuffle(openBanks_.begin(), openBanks_.end(), random);
    }
    std::stable_sort(openBanks_.begin(), openBanks_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return capacity_[a] > capacity_[b]; });
    openCapacity_ = 0;
    for (const std::uint32_t b : openBanks_) openCapacity_ += capacity_[b];
    // The banks with a supply come first: the search chooses only their VREF use.
    std::vector<std::uint32_t> fixed;
    for (std::uint32_t b = 0; b < problem_.banks.size(); ++b) {
      if (!problem_.banks[b].supply.empty()) fixed.push_back(b);
    }
    openBanks_.insert(openBanks_.begin(), fixed.begin(), fixed.end());
    rank_.assign(problem_.banks.size() + 1, 0);
    for (std::size_t r = 0; r < openBanks_.size(); ++r) {
      rank_[openBanks_[r]] = static_cast<long>(r);
    }
    rank_[problem_.banks.size()] = static_cast<long>(openBanks_.size());  // pins in no bank last
  }

  // The plan of each bus, and the order the search gives them banks in: buses with
  // differential units first (their pairs are chosen after them), then the others; within
  // each, the largest first, alike buses side by side. A bus whose kept bits hold two banks, or
  // that no bank is large enough for, leaves no assignment.
  void IndexBuses() {
    plans_.assign(problem_.buses.size(), {});
    // Alike: the same kept bank (or none), the same classes but for the bus and as many units
    // in each; the banks a bus may take follow from its kept bank and its size.
    std::vector<std::vector<std::size_t>> keys(plans_.size());
    for (std::uint32_t b = 0; b < plans_.size(); ++b) {
      const std::vector<std::uint32_t>& kept = problem_.buses[b].keptBanks;
      keys[b].push_back(kept.empty() ? SIZE_MAX : kept[0]);
    }
    for (std::size_t c = 0; c < unitClasses_.size(); ++c) {
      const CUnitClass& unit = unitClasses_[c];
      if (unit.bus == kNone) continue;
      CBusPlan& plan = plans_[unit.bus];
      const long count = static_cast<long>(unit.units.size());
      keys[unit.bus].push_back(unit.kind);
      keys[unit.bus].push_back(unit.units.size());
      const long pins = count * (unit.differential ? 2 : 1);
      const long drivers = unit.drives ? count * (unit.differential && unit.twoLegs ? 2 : 1) : 0;
      plan.drivers += drivers;
      if (unit.differential) {
        plan.differential = true;
      } else {
        plan.singlePins += pins;
        plan.singleDrivers += drivers;
      }
      plan.needsVref = plan.needsVref || unit.needsVref;
    }
    for (std::uint32_t b = 0; b < plans_.size(); ++b) {
      const CBus& bus = problem_.buses[b];
      plans_[b].pins = bus.pins;
      plans_[b].mixedVoltages = bus.voltages.size() > 1;
      if (bus.voltages.size() == 1) plans_[b].voltage = bus.voltages[0];
    }
    std::map<std::vector<std::size_t>, std::size_t> kindOf;
    for (std::uint32_t b = 0; b < plans_.size(); ++b) {
      CBusPlan& plan = plans_[b];
      const std::vector<std::uint32_t>& kept = problem_.buses[b].keptBanks;
      if (kept.size() > 1) busImpossible_ = true;
      std::vector<std::uint32_t> banks = kept;
      if (kept.empty()) {
        banks = openBanks_;
        banks.push_back(kNone);
      }
      for (const std::uint32_t bank : banks) {
        if ((bank == kNone ? noBankCapacity_ : capacity_[bank]) >= plan.pins) {
          plan.banks.push_back(bank);
        }
      }
      if (plan.banks.empty()) busImpossible_ = true;
      plan.kind = kindOf.emplace(std::move(keys[b]), kindOf.size()).first->second;
      busOrder_.push_back(b);
    }
    std::sort(busOrder_.begin(), busOrder_.end(), [this](std::uint32_t a, std::uint32_t b) {
      const CBusPlan& x = plans_[a];
      const CBusPlan& y = plans_[b];
      return std::make_tuple(!x.differential, -x.pins, x.kind, a) <
             std::make_tuple(!y.differential, -y.pins, y.kind, b);
    });
    firstSingleBus_ = static_cast<std::size_t>(std::count_if(
        plans_.begin(), plans_.end(), [](const CBusPlan& plan) { return plan.differential; }));
    busBank_.assign(plans_.size(), kNone);
    busChoice_.assign(plans_.size(), 0);
    // The pieces each voltage's units come in: each bus whole, each other unit alone.
    pieces_.assign(voltages_.size(), {});
    busOfVoltage_.assign(voltages_.size(), false);
    const auto voltageIndex = [this](const std::string& voltage) {
      return static_cast<std::size_t>(std::find(voltages_.begin(), voltages_.end(), voltage) -
                                      voltages_.begin());
    };
    for (const CUnitClass& unit : unitClasses_) {
      if (unit.bus != kNone || unit.voltage.empty()) continue;
      pieces_[voltageIndex(unit.voltage)][unit.differential ? 2 : 1] +=
          static_cast<long>(unit.units.size());
    }
    busSizes_.assign(voltages_.size(), {});
    for (CBusPlan& plan : plans_) {
      if (plan.voltage.empty() || plan.mixedVoltages) continue;
      plan.voltageIndex = voltageIndex(plan.voltage);
      ++pieces_[plan.voltageIndex][plan.pins];
      busOfVoltage_[plan.voltageIndex] = true;
      busSizes_[plan.voltageIndex].push_back(plan.pins);
    }
    busesOfSize_.assign(voltages_.size(), {});
    for (std::size_t v = 0; v < voltages_.size(); ++v) {
      std::vector<long>& sizes = busSizes_[v];
      std::sort(sizes.begin(), sizes.end(), std::greater<long>());
      sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
      busesOfSize_[v].assign(sizes.size(), 0);
    }
    for (CBusPlan& plan : plans_) {
      if (plan.voltageIndex == SIZE_MAX) continue;
      const std::vector<long>& sizes = busSizes_[plan.voltageIndex];
      plan.sizeIndex = static_cast<std::size_t>(std::find(sizes.begin(), sizes.end(), plan.pins) -
                                                sizes.begin());
      ++busesOfSize_[plan.voltageIndex][plan.sizeIndex];
    }
    busesLeft_ = busesOfSize_;
    slots_.assign(voltages_.size(), {});
    for (std::size_t v = 0; v < voltages_.size(); ++v) slots_[v].assign(busSizes_[v].size(), 0);
  }

  // How many more buses of voltage `v` of some size or larger there are than the banks given
  // `v` have room for, one bus a size's pins (0: none).
  long SlotsShort(std::size_t v) const {
    long worst = 0;
    long count = 0;
    for (std::size_t k = 0; k < busSizes_[v].size(); ++k) {
      count += busesOfSize_[v][k];
      worst = std::max(worst, count - slots_[v][k]);
    }
    return worst;
  }

  // Whether the banks from `depth` on without a supply, and the pins in no bank, can still make
  // up what each voltage is short of: its pins (as Usable counts them) and room for its buses
  // whole (for each size, the buses of that size or larger). Without pins in no bank, each
  // voltage needs at least as many of those banks as the largest of them would take to make
  // up its shortfalls, and the voltages cannot share a bank.
  bool BanksLeftCanCover(std::size_t depth) {
    std::vector<std::uint32_t> open;  // largest first, as the search orders them
    for (std::size_t d = depth; d < openBanks_.size(); ++d) {
      if (problem_.banks[openBanks_[d]].supply.empty()) open.push_back(openBanks_[d]);
    }
    // The fewest banks of `open` that make up `needed`, each adding `worth(bank)`; SIZE_MAX:
    // even all of them do not.
    const auto banksFor = [&open](long needed, const auto& worth) -> std::size_t {
      std::size_t count = 0;
      while (needed > 0) {
        if (count == open.size()) return SIZE_MAX;
        needed -= worth(open[count++]);
      }
      return count;
    };
    std::size_t banksNeeded = 0;
    for (std::size_t v = 0; v < voltages_.size(); ++v) {
      std::size_t banks = noBankCapacity_ > 0 ? 0 : banksFor(unmet_[v], [this, v](std::uint32_t b) {
        return Usable(capacity_[b], v);
      });
      long count = 0;
      for (std::size_t k = 0; k < busSizes_[v].size(); ++k) {
        count += busesOfSize_[v][k];
        const long needed = count - slots_[v][k];
        if (needed <= 0) continue;
        const long size = busSizes_[v][k];
        if (noBankCapacity_ > 0) {
          long available = noBankCapacity_ / size;
          for (const std::uint32_t b : open) available += capacity_[b] / size;
          if (needed > available) return false;
          continue;
        }
        banks = std::max(
            banks, banksFor(needed, [this, size](std::uint32_t b) { return capacity_[b] / size; }));
      }
      if (banks == SIZE_MAX) return false;
      banksNeeded += banks;
    }
    return banksNeeded <= open.size();
  }

  // Whether the rooms left can still take the buses without a bank, each voltage's in its
  // banks (and the pins in no bank), counting how many of each size or larger fit.
  bool BusesLeftFit() const {
    for (std::size_t v = 0; v < voltages_.size(); ++v) {
      long count = 0;
      for (std::size_t k = 0; k < busSizes_[v].size(); ++k) {
        count += busesLeft_[v][k];
        if (count == 0) continue;
        const long size = busSizes_[v][k];
        long slots = room_[problem_.banks.size()] / size;
        for (std::uint32_t b = 0; b < problem_.banks.size(); ++b) {
          if (voltage_[b] == voltages_[v]) slots += std::max(0L, room_[b]) / size;
        }
        if (slots < count) return false;
      }
    }
    return true;
  }

  // The index of `bank`'s room (pins in no bank last).
  std::size_t Slot(std::uint32_t bank) const {
    return bank == kNone ? problem_.banks.size() : bank;
  }

  // The pins each bank has left for buses (and how many of them can drive) once the pairs
  // taken so far are out, and, `afterPairs`, the single-ended units of the buses placed before
  // the pairs.
  void Rooms(bool afterPairs) {
    room_.assign(problem_.banks.size() + 1, 0);
    driveRoom_.assign(problem_.banks.size() + 1, 0);
    const std::vector<long> left = PinsLeft();
    for (std::size_t c = 0; c < pinClasses_.size(); ++c) {
      const CPinClass& pins = pinClasses_[c];
      if (pins.vref && pins.bank != kNone && vrefOn_[pins.bank]) continue;
      room_[Slot(pins.bank)] += left[c];
      if (!pins.inputOnly) driveRoom_[Slot(pins.bank)] += left[c];
    }
    if (!afterPairs) return;
    for (std::size_t i = 0; i < firstSingleBus_; ++i) {
      const std::uint32_t bus = busOrder_[i];
      room_[Slot(busBank_[bus])] -= plans_[bus].singlePins;
      driveRoom_[Slot(busBank_[bus])] -= plans_[bus].singleDrivers;
    }
  }

  // Whether bus `plan` could go in `bank` with the room left there.
  bool BusFits(std::uint32_t bank, const CBusPlan& plan) const {
    if (bank != kNone) {
      if (plan.mixedVoltages) return false;
      if (!plan.voltage.empty() && plan.voltage != voltage_[bank]) return false;
      if (plan.needsVref && !vrefOn_[bank]) return false;
    }
    return room_[Slot(bank)] >= plan.pins && driveRoom_[Slot(bank)] >= plan.drivers;
  }

  // Gives the buses from the `i`th of busOrder_ on a bank each; the pairs are chosen between
  // the buses with differential units and the others, the single units last.
  bool SearchBuses(std::size_t i) {
    if (i == firstSingleBus_ && !pairsChosen_) {
      pairsChosen_ = true;
      const bool fits = SearchPairs(0, 0, diffClasses_.empty() ? 0 : DiffCount(0));
      pairsChosen_ = false;
      return fits;
    }
    // The choice that led here, of supplies, pairs or the last bus's bank, has been counted.
    if (i == busOrder_.size()) return FitSingles();
    if (!BusesLeftFit()) return false;
    const std::uint32_t bus = busOrder_[i];
    const CBusPlan& plan = plans_[bus];
    if (plan.voltageIndex != SIZE_MAX) --busesLeft_[plan.voltageIndex][plan.sizeIndex];
    const bool fits = GiveBusABank(i, plan);
    if (plan.voltageIndex != SIZE_MAX) ++busesLeft_[plan.voltageIndex][plan.sizeIndex];
    return fits;
  }

  // Tries each bank that bus `i` of busOrder_, of `plan`, could take, then the buses after it.
  bool GiveBusABank(std::size_t i, const CBusPlan& plan) {
    const std::uint32_t bus = busOrder_[i];
    // A bus alike to the one before takes a bank no earlier than it did.
    const bool alike = i > 0 && plans_[busOrder_[i - 1]].kind == plan.kind;
    for (std::size_t choice = alike ? busChoice_[busOrder_[i - 1]] : 0; choice < plan.banks.size();
         ++choice) {
      if (spent_ >= options_.budget) return false;
      const std::uint32_t bank = plan.banks[choice];
      if (!BusFits(bank, plan)) continue;
      ++spent_;
      busBank_[bus] = bank;
      busChoice_[bus] = choice;
      room_[Slot(bank)] -= plan.pins;
      driveRoom_[Slot(bank)] -= plan.drivers;
      const bool fits = SearchBuses(i + 1);
      room_[Slot(bank)] += plan.pins;
      driveRoom_[Slot(bank)] += plan.drivers;
      if (fits) return true;
    }
    return false;
  }

  // Counts bank `b`'s pins against the demand of its voltage (`sign` -1 to take them back).
  void Cover(std::uint32_t b, int sign) {
    const auto v = std::find(voltages_.begin(), voltages_.end(), voltage_[b]) - voltages_.begin();
    if (static_cast<std::size_t>(v) < voltages_.size()) {
      unmet_[v] -= sign * Usable(capacity_[b], static_cast<std::size_t>(v));
      for (std::size_t k = 0; k < busSizes_[v].size(); ++k) {
        slots_[v][k] += sign * (capacity_[b] / busSizes_[v][k]);
      }
    }
  }

  // The most of `capacity` free pins that the units of voltage `v` can fill with its buses
  // whole: the largest sum of its buses' sizes, pairs (two pins) and single units within it
  // (all of it when the voltage has no bus to place).
  long Usable(long capacity, std::size_t v) {
    if (!busOfVoltage_[v]) return capacity;
    const auto [entry, added] = usable_.emplace(std::make_pair(v, capacity), 0L);
    if (!added) return entry->second;
    std::vector<bool> reached(static_cast<std::size_t>(capacity) + 1);
    reached[0] = true;
    std::vector<long> used(reached.size());
    for (const auto& [size, count] : pieces_[v]) {
      std::fill(used.begin(), used.end(), 0);
      for (long x = size; x <= capacity; ++x) {
        if (!reached[x] && reached[x - size] && used[x - size] < count) {
          reached[x] = true;
          used[x] = used[x - size] + 1;
        }
      }
    }
    long usable = capacity;
    while (!reached[usable]) --usable;
    return entry->second = usable;
  }

  bool SearchBanks(std::size_t depth) {
    if (spent_ >= options_.budget) return false;
    long short_ = 0;
    for (const long unmet : unmet_) short_ += std::max(0L, unmet);
    if (short_ > openCapacity_ + noBankCapacity_ || !BanksLeftCanCover(depth)) return false;
    if (depth == openBanks_.size()) {
      ++spent_;
      if (short_ > noBankCapacity_) return false;
      pairLeft_.resize(pairClasses_.size());
      for (std::size_t k = 0; k < pairClasses_.size(); ++k) {
        pairLeft_[k] = static_cast<long>(pairClasses_[k].pPins.size());
      }
      pairUse_.assign(unitClasses_.size(), std::vector<long>(pairClasses_.size(), 0));
      if (!busOrder_.empty()) Rooms(false);  // the buses' rooms
      return SearchBuses(0);
    }
    const std::uint32_t b = openBanks_[depth];
    if (!problem_.banks[b].supply.empty()) {  // only its VREF pins are to choose
      for (const bool vref : VrefChoices(b, voltage_[b])) {
        vrefOn_[b] = vref;
        if (SearchBanks(depth + 1)) return true;
      }
      return false;
    }
    // Voltages still short first (most short first), then none, then the others.
    std::vector<std::size_t> order(voltages_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t x, std::size_t y) { return unmet_[x] > unmet_[y]; });
    // Short: of pins, or of room for its buses whole.
    std::vector<bool> isShort(voltages_.size());
    for (std::size_t v = 0; v < voltages_.size(); ++v) {
      isShort[v] = unmet_[v] > 0 || SlotsShort(v) > 0;
    }
    std::vector<std::string> options;
    for (const std::size_t v : order) {
      if (isShort[v]) options.push_back(voltages_[v]);
    }
    options.push_back("");
    for (const std::size_t v : order) {
      if (!isShort[v]) options.push_back(voltages_[v]);
    }
    openCapacity_ -= capacity_[b];
    for (const std::string& voltage : options) {
      voltage_[b] = voltage;
      Cover(b, +1);
      for (const bool vref : VrefChoices(b, voltage)) {
        vrefOn_[b] = vref;
        if (SearchBanks(depth + 1)) return true;
      }
      Cover(b, -1);
    }
    voltage_[b].clear();
    vrefOn_[b] = false;
    openCapacity_ += capacity_[b];
    return false;
  }

  // Whether bank `b` at `voltage` keeps its VREF pins for a reference: fixed by a kept
  // signal, else both ways when a unit that needs a reference could go there.
  std::vector<bool> VrefChoices(std::uint32_t b, const std::string& voltage) const {
    if (problem_.banks[b].vrefNeeded) return {true};
    if (problem_.banks[b].vrefTaken) return {false};
    for (const CUnitClass& c : unitClasses_) {
      if (c.needsVref && (c.voltage.empty() || c.voltage == voltage)) return {true, false};
    }
    return {false};
  }

  long DiffCount(std::size_t d) const {
    return static_cast<long>(unitClasses_[diffClasses_[d]].units.size());
  }

  bool BankFits(std::uint32_t bank, const CUnitClass& unit) const {
    if (bank == kNone) return true;
    if (!unit.voltage.empty() && unit.voltage != voltage_[bank]) return false;
    return !unit.needsVref || vrefOn_[bank];
  }

  bool PinClassFits(const CPinClass& pins, const CUnitClass& unit) const {
    if (!BankFits(pins.bank, unit)) return false;
    if (pins.vref && pins.bank != kNone && vrefOn_[pins.bank]) return false;
    if (unit.clock && !pins.global) return false;
    if (unit.bus != kNone && pins.bank != busBank_[unit.bus]) return false;
    if (Refuses(pins, unit.refused)) return false;
    return !(unit.drives && pins.inputOnly);
  }

  // Whether the refused set `set` (0: none) holds the pins of `pins`.
  static bool Refuses(const CPinClass& pins, std::uint32_t set) {
    return set != 0 && std::binary_search(pins.refusedBy.begin(), pins.refusedBy.end(), set);
  }

  bool PairClassFits(const CPairClass& pairs, const CUnitClass& unit) const {
    if (!BankFits(pairs.bank, unit)) return false;
    if (pairs.vref && pairs.bank != kNone && vrefOn_[pairs.bank]) return false;
    if (unit.drives && pairs.pInputOnly) return false;
    if (unit.clock && !pairs.global) return false;
    if (unit.bus != kNone && pairs.bank != busBank_[unit.bus]) return false;
    if (Refuses(pinClasses_[pairs.pClass], unit.refused)) return false;
    if (unit.twoLegs && Refuses(pinClasses_[pairs.nClass], unit.refusedN)) return false;
    return !(unit.drives && unit.twoLegs && pairs.nInputOnly);
  }

  // Gives the `left` units of differential class `d` still without a pair class to the pair
  // classes from `k` on, then the next classes, then the single units.
  bool SearchPairs(std::size_t d, std::size_t k, long left) {
    if (d == diffClasses_.size()) {
      if (!diffClasses_.empty()) ++spent_;  // one choice of pairs
      // Only buses of single units left to place need the rooms the pairs leave.
      if (firstSingleBus_ == busOrder_.size()) return SearchBuses(firstSingleBus_);
      const std::vector<long> room = room_;
      const std::vector<long> driveRoom = driveRoom_;
      Rooms(true);
      const bool fits = SearchBuses(firstSingleBus_);
      room_ = room;
      driveRoom_ = driveRoom;
      return fits;
    }
    if (left == 0) return SearchPairs(d + 1, 0, d + 1 < diffClasses_.size() ? DiffCount(d + 1) : 0);
    if (spent_ >= options_.budget) return false;
    const CUnitClass& unit = unitClasses_[diffClasses_[d]];
    for (; k < pairClasses_.size(); ++k) {
      if (pairLeft_[k] == 0 || !PairClassFits(pairClasses_[k], unit)) continue;
      long room = 0;
      for (std::size_t j = k; j < pairClasses_.size(); ++j) {
        if (PairClassFits(pairClasses_[j], unit)) room += pairLeft_[j];
      }
      if (room < left) return false;
      for (long take = std::min(left, pairLeft_[k]); take >= 1; --take) {
        pairLeft_[k] -= take;
        pairUse_[diffClasses_[d]][k] += take;
        const bool fits = SearchPairs(d, k + 1, left - take);
        if (fits) return true;
        pairLeft_[k] += take;
        pairUse_[diffClasses_[d]][k] -= take;
      }
    }
    return false;
  }

  // The free pins of each pin class once the pairs taken so far are out.
  std::vector<long> PinsLeft() const {
    std::vector<long> left(pinClasses_.size());
    for (std::size_t c = 0; c < pinClasses_.size(); ++c) {
      left[c] = static_cast<long>(pinClasses_[c].pins.size());
    }
    for (std::size_t k = 0; k < pairClasses_.size(); ++k) {
      const long used = static_cast<long>(pairClasses_[k].pPins.size()) - pairLeft_[k];
      left[pairClasses_[k].pClass] -= used;
      left[pairClasses_[k].nClass] -= used;
    }
    return left;
  }

  // The flow of the single units into the pins left; keeps its amounts in singleFlow_. Units
  // and pins that no chain of arcs joins (a bus reaches only the pins of its bank) are flows
  // of their own, each run apart.
  bool FitSingles() {
    const std::vector<long> left = PinsLeft();
    const std::size_t firstPin = singleClasses_.size();  // the node of pin class c: firstPin + c
    struct CArc {
      std::size_t unit;
      std::size_t pin;
      long cost;
    };
    std::vector<CArc> arcs;
    std::vector<std::size_t> root(firstPin + pinClasses_.size());
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&root](std::size_t node) {
      while (root[node] != node) node = root[node] = root[root[node]];
      return node;
    };
    for (std::size_t i = 0; i < singleClasses_.size(); ++i) {
      const CUnitClass& unit = unitClasses_[singleClasses_[i]];
      const std::vector<std::size_t>& candidates =
          unit.bus == kNone ? allPinClasses_ : pinClassesOfBank_[Slot(busBank_[unit.bus])];
      for (const std::size_t c : candidates) {
        if (left[c] == 0 || !PinClassFits(pinClasses_[c], unit)) continue;
        const CPinClass& pinClass = pinClasses_[c];
        // Lower banks first; inputs take input-only and VREF pins before the others, and
        // global clock pins are kept for clocks.
        const long cost = 8 * rank_[Slot(pinClass.bank)] +
                          (pinClass.inputOnly || pinClass.vref ? 0 : 1) +
                          (pinClass.global && !unit.clock ? 4 : 0);
        arcs.push_back({i, c, cost});
        root[find(i)] = find(firstPin + c);
      }
    }
    // The parts: each node's part and its place in that part's flow (after source and sink).
    std::vector<std::size_t> partOf(root.size());
    std::vector<std::size_t> place(root.size());
    std::vector<std::size_t> partOfRoot(root.size(), SIZE_MAX);
    std::vector<std::size_t> partSize;
    for (std::size_t node = 0; node < root.size(); ++node) {
      std::size_t& part = partOfRoot[find(node)];
      if (part == SIZE_MAX) {
        part = partSize.size();
        partSize.push_back(0);
      }
      partOf[node] = part;
      place[node] = 2 + partSize[part]++;
    }
    std::vector<std::vector<std::size_t>> arcsOfPart(partSize.size());
    for (std::size_t a = 0; a < arcs.size(); ++a) arcsOfPart[partOf[arcs[a].unit]].push_back(a);
    std::vector<long> demand(partSize.size(), 0);
    for (std::size_t i = 0; i < singleClasses_.size(); ++i) {
      demand[partOf[i]] += static_cast<long>(unitClasses_[singleClasses_[i]].units.size());
    }
    std::vector<std::vector<std::size_t>> pinsOfPart(partSize.size());
    for (std::size_t c = 0; c < pinClasses_.size(); ++c) {
      if (left[c] > 0) pinsOfPart[partOf[firstPin + c]].push_back(c);
    }
    std::vector<std::vector<std::size_t>> unitsOfPart(partSize.size());
    for (std::size_t i = 0; i < singleClasses_.size(); ++i) unitsOfPart[partOf[i]].push_back(i);
    singleFlow_.clear();
    for (std::size_t part = 0; part < partSize.size(); ++part) {
      if (demand[part] == 0) continue;
      const std::size_t source = 0;
      const std::size_t sink = 1;
      CFlow flow(2 + partSize[part]);
      for (const std::size_t i : unitsOfPart[part]) {
        flow.Add(source, place[i], static_cast<long>(unitClasses_[singleClasses_[i]].units.size()),
                 0);
      }
      std::vector<std::size_t> edges;
      for (const std::size_t a : arcsOfPart[part]) {
        edges.push_back(flow.Add(place[arcs[a].unit], place[firstPin + arcs[a].pin], demand[part],
                                 arcs[a].cost));
      }
      for (const std::size_t c : pinsOfPart[part]) flow.Add(place[firstPin + c], sink, left[c], 0);
      if (flow.Run(source, sink) < demand[part]) return false;
      for (std::size_t e = 0; e < edges.size(); ++e) {
        const long amount = flow.FlowOf(edges[e]);
        const CArc& arc = arcs[arcsOfPart[part][e]];
        if (amount > 0) singleFlow_.emplace_back(singleClasses_[arc.unit], arc.pin, amount);
      }
    }
    return true;
  }

  // The concrete pins: units in their order, pins of a class in natural order.
  void Build(CAssignment& result) const {
    std::vector<bool> used(problem_.pins.size());
    for (const std::size_t d : diffClasses_) {
      std::size_t next = 0;
      const std::vector<std::uint32_t>& units = unitClasses_[d].units;
      for (std::size_t k = 0; k < pairClasses_.size(); ++k) {
        for (long t = 0; t < pairUse_[d][k]; ++t) {
          const std::uint32_t p = TakePair(k, used);
          result.unitPin[units[next++]] = p;
        }
      }
    }
    std::vector<std::size_t> nextUnit(unitClasses_.size(), 0);
    std::vector<std::size_t> nextPin(pinClasses_.size(), 0);
    std::vector<std::tuple<long, std::size_t, std::size_t, long>> flows;
    for (const auto& [unit, pin, amount] : singleFlow_) {
      const CPinClass& c = pinClasses_[pin];
      flows.emplace_back(rank_[Slot(c.bank)], unit, pin,
                         amount);
    }
    std::sort(flows.begin(), flows.end());
    for (const auto& [rank, unit, pin, amount] : flows) {
      for (long t = 0; t < amount; ++t) {
        const std::vector<std::uint32_t>& pins = pinClasses_[pin].pins;
        while (used[pins[nextPin[pin]]]) ++nextPin[pin];
        used[pins[nextPin[pin]]] = true;
        result.unitPin[unitClasses_[unit].units[nextUnit[unit]++]] = pins[nextPin[pin]];
      }
    }
  }

  // The first pair of class `k` not yet used; marks both its pins.
  std::uint32_t TakePair(std::size_t k, std::vector<bool>& used) const {
    for (const std::uint32_t p : pairClasses_[k].pPins) {
      const std::uint32_t n = problem_.pins[p].partner;
      if (used[p] || used[n]) continue;
      used[p] = true;
      used[n] = true;
      return p;
    }
    return kNone;
  }

  const CProblem& problem_;
  const CSolveOptions& options_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> refusedSetOf_;  // per unit: P leg, N leg
  std::vector<std::vector<std::uint32_t>> setsOfPin_;
  std::vector<CPinClass> pinClasses_;
  std::vector<std::size_t> classOfPin_;
  std::vector<CPairClass> pairClasses_;
  std::vector<std::size_t> allPinClasses_;                  // 0, 1, ... each pin class
  std::vector<std::vector<std::size_t>> pinClassesOfBank_;  // for each bank (then no bank)
  std::vector<CUnitClass> unitClasses_;
  std::vector<std::size_t> diffClasses_;
  std::vector<std::size_t> singleClasses_;
  std::vector<std::string> voltages_;
  std::vector<long> unmet_;  // pins each voltage still needs beyond the banks given it
  std::vector<long> capacity_;
  std::vector<std::uint32_t> openBanks_;  // every bank, in the order of the search
  std::vector<long> rank_;
  long openCapacity_ = 0;
  long noBankCapacity_ = 0;  // free pins in no bank, which take any voltage
  std::vector<std::string> voltage_;
  std::vector<bool> vrefOn_;
  std::vector<long> pairLeft_;
  std::vector<std::vector<long>> pairUse_;  // unit class x pair class
  std::vector<std::tuple<std::size_t, std::size_t, long>> singleFlow_;
  std::vector<CBusPlan> plans_;          // for each bus of the problem
  std::vector<std::uint32_t> busOrder_;  // the buses in the order they are given banks
  std::size_t firstSingleBus_ = 0;       // the buses before it in busOrder_ are differential
  bool busImpossible_ = false;           // a bus no bank can take
  std::vector<std::uint32_t> busBank_;   // for each bus: the bank chosen (kNone: no bank)
  std::vector<std::size_t> busChoice_;   // for each bus: its bank's place in its plan's banks
  std::vector<long> room_;               // for each bank (then no bank): pins left for buses
  std::vector<long> driveRoom_;          // of them, those that can drive
  bool pairsChosen_ = false;
  std::vector<std::map<long, long>> pieces_;             // for each voltage: piece size => count
  std::vector<bool> busOfVoltage_;                       // for each voltage: whether a bus needs it
  std::map<std::pair<std::size_t, long>, long> usable_;  // (voltage, capacity) => Usable
  std::vector<std::vector<long>> busSizes_;     // for each voltage: its buses' sizes, largest first
  std::vector<std::vector<long>> busesOfSize_;  // for each voltage and size: its buses
  std::vector<std::vector<long>> busesLeft_;    // of them, those the bus search has not placed
  std::vector<std::vector<long>> slots_;  // for each voltage and size: buses its banks could take
  std::uint64_t spent_ = 0;
};

}  // namespace

CAssignment Solve(const CProblem& problem, const CSolveOptions& options) {
  return CSearch(problem, options).Run();
}

}  // namespace placer
