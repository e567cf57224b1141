// Made-up designs in the design format: the shipped sample design and the large designs that
// the load benchmarks read. Every text is invented; the part library follows how FPGA parts
// are commonly described (ball-grid pin numbers, I/O banks of differential pairs, VREF groups,
// power and configuration pins).
#pragma once

#include <cstddef>
#include <string>

namespace host {

// The sample's size: a 676-ball part (26 by 26) and 80 signals.
inline constexpr std::size_t kSamplePinCount = 676;
inline constexpr std::size_t kSampleSignalCount = 80;

// What a generated pin plan breaks on purpose.
enum class EDesignFaults {
  eNone,           // a sound plan: each signal sits in a bank of its supply voltage, differential
                   // signals on pairs, VREF and input-only pins free; signals beyond the banks'
                   // room stay unplaced
  eSample,         // the sample's few deliberate violations (README: "The sample's violations")
  eEveryThousand,  // in each run of 1,000 signals, one signal breaks each built-in rule
};

// The text of a design with `pinCount` FPGA pins (each with a library pin of its own) and
// `signalCount` signals, over a part library of two vendors, in the current format version:
// the signals placed and given property values, with the faults `faults` asks for. The same
// arguments always give the same text, one pin or signal a line.
std::string GenerateDesignText(std::size_t pinCount, std::size_t signalCount,
                               EDesignFaults faults = EDesignFaults::eNone);

}  // namespace host
