// The links between a design's signals, pins and banks that its checks follow, made once when
// the builder finishes the design: each pin's bank and differential partner, each bank's pins,
// each signal's I/O standard and the pin it names, and an index of the pin numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/fpga_pin.h"
#include "host/db/signal.h"
#include "host/db/signal_container.h"
#include "host/lib/io_standard.h"
#include "host/lib/lib_pin.h"

namespace db {

class CFPGAPinContainer;
class CFpgaDatabase;

// Plain data, read-only once made, held side by side so that a walk over every signal or pin
// reads a few dense arrays. The links of a database stay right for what never changes after
// the builder (pins, banks, signals, their standards and properties); a signal's pin may change
// (CDesignEdit::SignalPinSet), so `signalPin` is the pin the signal named when the links were
// made, which a reader compares with the signal's pin text before it follows it, unless
// SignalPinsHold() tells that no pin has been set since.
class CDesignLinks {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // An I/O standard as the signals name it.
  struct CStandard {
    std::string name;
    const lib::KIoStandard* library = nullptr;  // null: the library does not describe it
  };

  // The links of no design: Of() holds for no database.
  CDesignLinks();
  // The links of `design` as it is now, walked through its public operations.
  explicit CDesignLinks(const CFpgaDatabase& design);
  CDesignLinks(const CDesignLinks&) = delete;
  CDesignLinks& operator=(const CDesignLinks&) = delete;

  // Whether these links were made from the pin container and signal map that `design` gives
  // (false for a database that forwards to another one's, or for links of no design).
  bool Of(const CFpgaDatabase& design) const;

  // The index of the first pin, in pin order, numbered `number`; kNone when none is.
  std::uint32_t PinNumbered(std::string_view number) const;

  // Whether every signal still names the pin it named when the links were made: true while
  // no signal's pin has been set since (CDesignEdit::SignalPinSet, in any design), so that a
  // reader may follow `signalPin` without comparing each signal's pin text.
  bool SignalPinsHold() const;

  // Pins in the order of the pin walk, and for each: its library pin and what that says of its
  // use, its bank (kNone: none) and its differential partner (the pin whose number or library
  // id its library pin names as its partner; kNone: none in the design, or itself).
  std::vector<const CFPGAPin*> pins;
  std::vector<const lib::KPin*> libraryPins;
  std::vector<lib::KPinUse> pinUse;
  std::vector<std::uint32_t> pinBank;
  std::vector<std::uint32_t> pinPartner;
  // The distinct bank texts in the order of the pin walk, and each bank's pins in pin order.
  std::vector<std::string> banks;
  std::vector<std::vector<std::uint32_t>> bankPins;

  // Signals in the order of the signal map, and for each: its name (a view of the map's key),
  // direction, polarity and assigned properties, its I/O standard (an index in `standards`;
  // kNone: none) and the pin it named when the links were made (kNone: not placed, or on a
  // number that names no pin).
  std::vector<const CSignal*> signals;
  std::vector<std::string_view> signalNames;
  std::vector<EDir> signalDirection;
  std::vector<lib::EPinPolarity> signalPolarity;
  std::vector<const CAssignedProperties*> signalProperties;
  std::vector<std::uint32_t> signalStandard;
  std::vector<std::uint32_t> signalPin;
  std::size_t placedCount = 0;  // the signals whose pin text was not empty
  std::vector<CStandard> standards;  // distinct, in the order signals first name them

 private:
  // The pin numbers => the first pin with each, in 8 bytes a slot (the hash and the pin), so
  // that the index of a large design stays small; the texts are the pins' own. Built and
  // searched many texts at a time, each a few texts ahead of the one it is at, so that the
  // cache misses of the slots and pins overlap.
  class CPinNumberIndex {
   public:
    void Build(const std::vector<const CFPGAPin*>& pins);
    std::uint32_t Find(std::string_view number) const;
    // Find of the pin text of each signal `signals[placed[i]]`, into `found[i]`: the same
    // answers, the lookups overlapping. `hashes[i]` is that text's CTextIndex::HashOf.
    void FindAll(const std::vector<const CSignal*>& signals,
                 const std::vector<std::uint32_t>& placed,
                 const std::vector<std::uint32_t>& hashes,
                 std::vector<std::uint32_t>& found) const;

   private:
    const std::vector<const CFPGAPin*>* pins_ = nullptr;
    std::vector<std::uint64_t> slots_;  // hash << 32 | pin + 1; 0: free
  };

  void LinkPins(const CFpgaDatabase& design);
  void FindPartners();
  void LinkSignals(const CFpgaDatabase& design);

  const CFPGAPinContainer* pinContainer_ = nullptr;
  const CSignalMap* signalMap_ = nullptr;
  std::uint64_t pinEdits_ = 0;  // CDesignEdit::SignalPinEditsGet() before the signals were read
  CPinNumberIndex pinNumbers_;
};

}  // namespace db
