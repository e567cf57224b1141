// The pins and banks that a violation's message offers as a fix (internal to the rule manager):
// made once a check, on first use, from the check context's index. Each bank keeps its first
// free pins of each kind (plain, input-only, VREF, P pins of free pairs) and its supply (the
// design's, else that of its first placed signal that needs one), so that a suggestion walks
// the banks, never the pins, and the banks once for each standard, direction or voltage asked.
//
//   " Free pins that would do: " + ListText(c.Candidates().PinsFor(c, s))
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lib {
class KIoStandard;
}

namespace checks {

class CCheckContext;

class CCandidatePins {
 public:
  // Indexes the free pins and supplies of `c`'s banks.
  explicit CCandidatePins(const CCheckContext& c);

  // Indexes `banks` of `c` anew after a change of their pins or supplies; true when an answer
  // of PinsFor or BanksFor asked before may now differ.
  bool Refresh(const CCheckContext& c, const std::vector<std::uint32_t>& banks);

  // Up to three free pins, as "A3 (bank 1)", that a signal of `standard` (null: any) and
  // direction `drives` could take outside `exceptBank` (kNone: any bank): for a differential
  // standard the P pins of free pairs. In bank order, then pin order.
  std::vector<std::string> PinsFor(const CCheckContext& c, const lib::KIoStandard* standard,
                                   bool drives, std::uint32_t exceptBank) const;

  // Up to three banks, as "2 (2.5 V)" or "4 (no supply yet)", other than `exceptBank`, whose
  // supply is `voltage` or not yet fixed, and which have a free pin.
  std::vector<std::string> BanksFor(const CCheckContext& c, const std::string& voltage,
                                    std::uint32_t exceptBank) const;

 private:
  static constexpr std::size_t kKept = 3;
  struct CBank {
    std::string supply;  // empty: not yet fixed
    std::uint32_t supplyText = 0;  // the supply's place in supplyTexts_
    bool needsVref = false;
    std::vector<std::uint32_t> plain;
    std::vector<std::uint32_t> inputOnly;
    std::vector<std::uint32_t> vref;
    std::vector<std::uint32_t> pairs;  // P pins whose N pin is free too
    bool operator==(const CBank& other) const {
      return supply == other.supply && needsVref == other.needsVref && plain == other.plain &&
             inputOnly == other.inputOnly && vref == other.vref && pairs == other.pairs;
    }
  };
  struct CCandidate {
    std::uint32_t bank;
    std::uint32_t pin;
    bool operator==(const CCandidate& other) const {
      return bank == other.bank && pin == other.pin;
    }
  };
  // The supply and free pins of bank `b` of `c`.
  CBank BankOf(const CCheckContext& c, std::uint32_t b);
  // The place of `supply` among the banks' distinct supply texts, added if new.
  std::uint32_t SupplyTextOf(const std::string& supply);
  // Whether a bank of supply text `supply` (empty: not yet fixed) may take a signal needing
  // `voltage` (empty: any).
  bool SupplyFits(const std::string& supply, const std::string& voltage) const;
  // For each of the banks' distinct supply texts, whether it fits `voltage`.
  std::vector<bool> SuppliesFitting(const std::string& voltage) const;
  // The candidates PinsFor chooses from, for any bank left out; made once for each standard
  // and direction, so that a message does not walk the banks.
  const std::vector<CCandidate>& PinCandidates(const lib::KIoStandard* standard,
                                               bool drives) const;
  const std::vector<std::uint32_t>& BankCandidates(const std::string& voltage) const;
  std::vector<CBank> banks_;
  std::vector<std::string> supplyTexts_;  // the banks' distinct supply texts, "" among them
  mutable std::map<std::pair<const lib::KIoStandard*, bool>, std::vector<CCandidate>>
      pinCandidates_;
  mutable std::map<std::string, std::vector<std::uint32_t>> bankCandidates_;  // by voltage
  // Whether a bank's supply text and a voltage text name the same voltage, as asked so far.
  mutable std::map<std::pair<std::string, std::string>, bool> sameVoltages_;
};

// " Free pins that would do: A, B, C." for a non-empty list, "" otherwise.
std::string FreePinsText(const std::vector<std::string>& pins);

}  // namespace checks
