// What one run of the rule manager's checks shares (internal to the rule manager): the design's
// links (signals with their standards, pins with their banks and partners) and what follows
// from the signals' placements (their pins, the pins' occupants, the banks' signals), the
// answers of the data sources, each called once, and the violations found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checks/candidate_pins.h"
#include "checks/check_report.h"
#include "host/db/design_links.h"
#include "host/db/fpga_database.h"
#include "host/rdp/data_provider.h"
#include "util/text/nearest_names.h"

namespace checks {

// One answer of a data source.
struct CSourceAnswer {
  bool ok = false;
  std::vector<std::string> values;
  std::string error;
};

// What a violation is found at: the whole design (a rule that could not run, a rules file's
// name that matches nothing), or one signal, pin or bank, whose index is its order.
enum class EFoundAt : std::uint8_t { eDesign, eSignal, ePin, eBank };

// A violation found, with its place in design order among those of its rule: a rule's
// findings at the whole design come first, then the others by order.
struct CFoundViolation {
  CViolation violation;
  EFoundAt at = EFoundAt::eDesign;
  std::uint64_t order = 0;
};

// The objects a check looks at: all of the design's, or those a change touched (each list
// ascending, without repeats).
struct CCheckScope {
  bool all = true;
  std::vector<std::uint32_t> signals;
  std::vector<std::uint32_t> pins;
  std::vector<std::uint32_t> banks;
};

// The indexes of the objects in a scope, ascending: 0 to a count (the whole design), or a list
// (those a change touched), walked alike.
class CScopeIndexes {
 public:
  class CIterator {
   public:
    CIterator(const std::uint32_t* list, std::uint32_t at) : list_(list), at_(at) {}
    std::uint32_t operator*() const { return list_ ? list_[at_] : at_; }
    CIterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const CIterator& other) const { return at_ != other.at_; }

   private:
    const std::uint32_t* list_;  // null: the index itself
    std::uint32_t at_;
  };

  // 0 to `count`.
  explicit CScopeIndexes(std::size_t count) : size_(static_cast<std::uint32_t>(count)) {}
  // Those of `list`, which must outlive the walk.
  explicit CScopeIndexes(const std::vector<std::uint32_t>& list)
      : list_(list.data()), size_(static_cast<std::uint32_t>(list.size())) {}

  CIterator begin() const { return CIterator(list_, 0); }
  CIterator end() const { return CIterator(list_, size_); }

 private:
  const std::uint32_t* list_ = nullptr;
  std::uint32_t size_;
};

class CNumbersNear;

class CCheckContext {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static_assert(kNone == db::CDesignLinks::kNone);

  using CStandard = db::CDesignLinks::CStandard;

  // Indexes `design` from the links it holds (its own links made afresh when it holds none of
  // its own); nothing is called yet.
  CCheckContext(const db::CFpgaDatabase& design, const rdp::CDataProvider& provider);
  ~CCheckContext();

  const db::CFpgaDatabase& design;
  const rdp::CDataProvider& provider;

 private:
  std::unique_ptr<const db::CDesignLinks> ownLinks_;  // when the design holds none of its own

 public:
  // The links of the design: what no change of a placement alters.
  const db::CDesignLinks& links;

  // Signals in the order of the signal map (with their names, directions, polarities and
  // assigned properties), and for each: its pin (kNone when not placed or placed on a pin the
  // design does not have) and its I/O standard (kNone when it has none).
  const std::vector<const db::CSignal*>& signals;
  const std::vector<std::string_view>& signalNames;
  const std::vector<db::EDir>& signalDirection;
  const std::vector<lib::EPinPolarity>& signalPolarity;
  const std::vector<const db::CAssignedProperties*>& signalProperties;
  std::vector<std::uint32_t> signalPin;
  const std::vector<std::uint32_t>& signalStandard;
  // What the rules ask of a signal's pin, gathered in one walk so that each rule reads them in
  // signal order: its bank (kNone: none, or not placed) and its use (a plain I/O pin's when not
  // placed).
  std::vector<std::uint32_t> signalBank;
  std::vector<lib::KPinUse> signalPinUse;
  const std::vector<CStandard>& standards;  // distinct, in the order signals first name them

  // Pins in the order of the pin walk, and for each: its library pin and its use, its bank
  // (kNone: none), its differential partner (kNone: none in the design) and its first occupant
  // (kNone: free).
  const std::vector<const db::CFPGAPin*>& pins;
  const std::vector<const lib::KPin*>& libraryPins;
  const std::vector<lib::KPinUse>& pinUse;
  const std::vector<std::uint32_t>& pinBank;
  const std::vector<std::uint32_t>& pinPartner;
  std::vector<std::uint32_t> pinOccupant;
  // The pins that carry more than one signal, each with all its signals in signal order.
  std::map<std::uint32_t, std::vector<std::uint32_t>> sharedPins;
  const std::vector<std::string>& banks;  // distinct bank texts, in the order of the pin walk
  // For each bank: its pins in pin order, and its placed signals in signal order.
  const std::vector<std::vector<std::uint32_t>>& bankPins;
  std::vector<std::vector<std::uint32_t>> bankSignals;
  bool anyPlaced = false;

  // What the rules look at: every object, unless a change narrows it.
  CCheckScope scope;
  // The signals, pins and banks of the scope, ascending (for the whole design, all of them).
  CScopeIndexes SignalsInScope() const;
  CScopeIndexes PinsInScope() const;
  CScopeIndexes BanksInScope() const;

  // Every signal on `pin`, in signal order.
  std::vector<std::uint32_t> SignalsOn(std::uint32_t pin) const;
  // The index of the signal named `name`; kNone when the design has none. The search starts
  // at `near` (a signal whose other leg `name` may be: the legs of a pair sort close together)
  // and widens from there.
  std::uint32_t SignalNamed(const std::string& name, std::uint32_t near = kNone) const;
  // The index of the pin numbered `number`; kNone when the design has none.
  std::uint32_t PinNumbered(const std::string& number) const { return links.PinNumbered(number); }
  // Takes the pin of signal `s` anew from the design, after it changed from `oldText` (the
  // pin number it named before, empty: none): the signal's pin, bank and use, the pins'
  // occupants and the banks' signals follow.
  void SignalPinChanged(std::uint32_t s, const std::string& oldText);

  // Whether each pin drives a global clock buffer (lib::DrivesGlobalBuffer of its function),
  // and those pins in pin order; found on first use.
  const std::vector<bool>& GlobalClockPins();
  const std::vector<std::uint32_t>& GlobalClockPinList();

  // The answer of the data source `name` called with `parameters`: called through the
  // provider the first time, kept for the rest of the run.
  const CSourceAnswer& Answer(const std::string& name, const rdp::ParameterMap& parameters = {});
  // Calls the data source `name` with `parameters` again, as the next check of a changed design
  // would; true when it answers otherwise than the kept answer, which it then replaces.
  bool AnswerChanged(const std::string& name, const rdp::ParameterMap& parameters);

  // Records a violation of `ruleId` found at `at`, at `order` in design order (the index of
  // the signal, pin or bank; 0 for the whole design).
  void Report(const std::string& ruleId, EFoundAt at, std::uint64_t order, std::string signal,
              std::string pin, std::string bank, std::string message);
  // Records that the data source `name` failed, so the rule could not be checked.
  void ReportFailedSource(const std::string& ruleId, const std::string& name,
                          const CSourceAnswer& answer);

  // The pin texts of a violation: the pin's number and its bank's text ("" for kNone).
  std::string PinNumberOf(std::uint32_t pin) const;
  std::string BankOf(std::uint32_t pin) const;
  // The signal's own pin text (as placed, even when it names no pin) and its bank.
  const std::string& SignalPinText(std::uint32_t signal) const { return signals[signal]->PinGet(); }

  // For each of `texts`, placements that name no pin: up to three pin numbers near it, the
  // pin whose name it is, else the nearest pin numbers (util::CNameSuggester's choice over
  // every pin number), ties in pin order; each text's answer kept for the rest of the check.
  std::vector<std::vector<std::string>> NearestPins(const std::vector<std::string>& texts);

  // The free pins and banks that messages offer as fixes, indexed on first use.
  const CCandidatePins& Candidates();
  // Takes the free pins and supplies of `banks` anew after a change; true when a message that
  // offers fixes may now read otherwise.
  bool CandidatesRefresh(const std::vector<std::uint32_t>& banks);

  std::vector<CFoundViolation> found;

 private:
  // The links of `design`: its own, else made afresh into `own`.
  static const db::CDesignLinks& LinksOf(const db::CFpgaDatabase& design,
                                         std::unique_ptr<const db::CDesignLinks>& own);
  void IndexSignals();
  void FollowSignalPins();
  CSourceAnswer Call(const std::string& name, const rdp::ParameterMap& parameters) const;
  // `narrowed` for a narrowed scope, else 0 to `count`.
  CScopeIndexes InScope(const std::vector<std::uint32_t>& narrowed, std::size_t count) const;
  void PinTake(std::uint32_t pin, std::uint32_t s);
  void PinLeave(std::uint32_t pin, std::uint32_t s);

  // Answers NearestPins for `texts`, distinct and not answered before, into nearestPins_.
  void FindNearestPins(const std::vector<std::string>& texts);

  std::unordered_map<std::string, std::vector<std::string>> nearestPins_;  // by text
  // The look-up of the pin numbers near a text, made on the first NearestPins.
  std::unique_ptr<const CNumbersNear> numbersNear_;
  // Over every pin number, made for the first text with no number one edit away or nearer.
  std::unique_ptr<util::CNameSuggester> pinNumberSuggester_;
  std::map<std::pair<std::string, rdp::ParameterMap>, CSourceAnswer> answers_;
  std::unique_ptr<CCandidatePins> candidates_;
  std::size_t placedCount_ = 0;  // signals that name a pin
  std::vector<bool> globalClockPins_;
  std::vector<std::uint32_t> globalClockPinList_;
  bool globalClockPinsFound_ = false;
};

// Inserts `value` into the ascending `values` unless it is there; erases it from them.
void SortedInsert(std::vector<std::uint32_t>& values, std::uint32_t value);
void SortedErase(std::vector<std::uint32_t>& values, std::uint32_t value);

// Quotes `text` for a message: "text".
std::string Quoted(const std::string& text);
// `values` as a message lists them: "a, b, c", the first `limit` only, then "and N more".
std::string ListText(const std::vector<std::string>& values, std::size_t limit = 12);
// " Did you mean a or b?" for a non-empty list, "" otherwise.
std::string DidYouMean(const std::vector<std::string>& names);

// Runs the built-in rules whose severities `enabled` gives as not off (index: the rule's
// position in BuiltInRulesGet()).
void RunBuiltInRules(CCheckContext& context, const std::vector<bool>& enabled);

}  // namespace checks
