// The built-in rules of I/O standards: a signal without one, one the design does not list, one
// the part library does not describe.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks/builtin_rules.h"
#include "util/text/nearest_names.h"

namespace checks {
namespace {

// " Did you mean ...?" for each of the check's I/O standards, over names given on first use,
// each made once: the signals of a standard share it.
class CSuggestions {
 public:
  // Both `c` and whatever `names` captures by reference must outlive this object, since the names
  // are not fetched until the first call of Of.
  CSuggestions(const CCheckContext& c, std::function<std::vector<std::string>()> names)
      : c_(c), names_(std::move(names)), texts_(c.standards.size()) {}

  // `standard` must be a valid index into the check's standards; the callers skip kNone first. The
  // returned reference stays good as long as this object, because texts_ is never resized.
  const std::string& Of(std::uint32_t standard) {
    std::optional<std::string>& text = texts_[standard];
    // An unset optional means not made yet, which keeps it apart from a text that was made and
    // came out empty. Such a text is not computed again.
    if (!text) {
      if (!suggester_) suggester_ = std::make_unique<util::CNameSuggester>(names_());
      text = DidYouMean(suggester_->Nearest(c_.standards[standard].name, 2));
    }
    return *text;
  }

 private:
  const CCheckContext& c_;
  std::function<std::vector<std::string>()> names_;
  std::unique_ptr<util::CNameSuggester> suggester_;
  std::vector<std::optional<std::string>> texts_;
};

// Without the list there is no advice to give, so a failed source is reported once in place of the
// signals. Otherwise the advice is the same for every signal and is built once, ahead of the loop.
void IoStandardMissing(CCheckContext& c) {
  const CSourceAnswer& listed = c.Answer("get_pins_iostandards");
  if (!listed.ok) return c.ReportFailedSource("iostandard.missing", "get_pins_iostandards", listed);
  const std::string fix =
      listed.values.empty()
          ? "The design lists no I/O standards: add the standards its signals use to the "
            "design's ioStandards, then give it one."
          : "Give it one of the design's standards (" + ListText(listed.values) + ").";
  for (const std::uint32_t s : c.SignalsInScope()) {
    if (c.signalStandard[s] != kNone) continue;
    ReportSignal(c, "iostandard.missing", s,
                 "Signal " + c.signals[s]->NameGet() + " has no I/O standard. " + fix);
  }
}

// Decides by standard first and by signal second. With the standards A and B in use and only A
// listed, unlisted becomes {false, true}, and each signal then needs just one lookup.
void IoStandardUnlisted(CCheckContext& c) {
  const CSourceAnswer& listed = c.Answer("get_pins_iostandards");
  if (!listed.ok)
    return c.ReportFailedSource("iostandard.unlisted", "get_pins_iostandards", listed);
  std::vector<bool> unlisted(c.standards.size());
  for (std::size_t i = 0; i < c.standards.size(); ++i)
    unlisted[i] = !Contains(listed.values, c.standards[i].name);
  // With every standard listed, no signal can fail, so the advice text and the walk over the
  // signals are spared.
  if (std::find(unlisted.begin(), unlisted.end(), true) == unlisted.end()) return;
  const std::string fix =
      listed.values.empty()
          ? ", and the design lists no I/O standards. Add it to the design's ioStandards."
          : ", which is not in the design's list (" + ListText(listed.values) +
                "). Add it to the list or choose a listed standard.";
  CSuggestions suggestions(c, [&] { return listed.values; });
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t standard = c.signalStandard[s];
    // A signal without a standard is left to iostandard.missing; the test also keeps kNone from
    // being used as an index.
    if (standard == kNone || !unlisted[standard]) continue;
    ReportSignal(c, "iostandard.unlisted", s,
                 "Signal " + c.signals[s]->NameGet() + " uses the I/O standard " +
                     c.standards[standard].name + fix + suggestions.Of(standard));
  }
}

// Independent of the design's own list: a standard can be listed there and still have no library
// entry, or lack both and be reported by the two rules.
void IoStandardUnknown(CCheckContext& c) {
  // Suggestions come from the names the library offers for this part, not from the design's list.
  // The library is asked for them only when a first unknown standard turns up.
  CSuggestions suggestions(
      c, [&] { return c.design.LibManagerGet().IoStandardNameListGet(c.design.PartIdGet()); });
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t standard = c.signalStandard[s];
    if (standard == kNone || c.standards[standard].library) continue;
    ReportSignal(c, "iostandard.unknown", s,
                 "Signal " + c.signals[s]->NameGet() + " uses the I/O standard " +
                     c.standards[standard].name +
                     ", which the part library does not describe for the design's part. "
                     "Choose one the part offers." +
                     suggestions.Of(standard));
  }
}

}  // namespace

void RunIoStandardRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("iostandard.missing")) IoStandardMissing(c);
  if (on("iostandard.unknown")) IoStandardUnknown(c);
  if (on("iostandard.unlisted")) IoStandardUnlisted(c);
}

}  // namespace checks
