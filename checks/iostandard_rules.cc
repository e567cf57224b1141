// The built-in rules of I/O standards: a signal without one, one the design does not list, one
// the part library does not describe.
#include <cstdint>
#include <string>
#include <vector>

#include "checks/builtin_rules.h"
#include "util/text/nearest_names.h"

namespace checks {
namespace {

void IoStandardMissing(CCheckContext& c) {
  const CSourceAnswer& listed = c.Answer("get_pins_iostandards");
  if (!listed.ok) return c.ReportFailedSource("iostandard.missing", "get_pins_iostandards", listed);
  for (const std::uint32_t s : c.SignalsInScope()) {
    if (c.signalStandard[s] != kNone) continue;
    ReportSignal(c, "iostandard.missing", s,
                 "Signal " + c.signals[s]->NameGet() + " has no I/O standard. " +
                     (listed.values.empty()
                          ? std::string("The design lists no I/O standards: add the standards "
                                        "its signals use to the design's ioStandards, then "
                                        "give it one.")
                          : "Give it one of the design's standards (" + ListText(listed.values) +
                                ")."));
  }
}

void IoStandardUnlisted(CCheckContext& c) {
  const CSourceAnswer& listed = c.Answer("get_pins_iostandards");
  if (!listed.ok)
    return c.ReportFailedSource("iostandard.unlisted", "get_pins_iostandards", listed);
  const util::CNameSuggester listedNames(listed.values);
  std::vector<bool> unlisted(c.standards.size());
  for (std::size_t i = 0; i < c.standards.size(); ++i)
    unlisted[i] = !Contains(listed.values, c.standards[i].name);
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t standard = c.signalStandard[s];
    if (standard == kNone || !unlisted[standard]) continue;
    const std::string& name = c.standards[standard].name;
    ReportSignal(c, "iostandard.unlisted", s,
                 "Signal " + c.signals[s]->NameGet() + " uses the I/O standard " + name +
                     (listed.values.empty()
                          ? ", and the design lists no I/O standards. Add it to the design's "
                            "ioStandards."
                          : ", which is not in the design's list (" + ListText(listed.values) +
                                "). Add it to the list or choose a listed standard.") +
                     DidYouMean(listedNames.Nearest(name, 2)));
  }
}

void IoStandardUnknown(CCheckContext& c) {
  const util::CNameSuggester offered(
      c.design.LibManagerGet().IoStandardNameListGet(c.design.PartIdGet()));
  for (const std::uint32_t s : c.SignalsInScope()) {
    const std::uint32_t standard = c.signalStandard[s];
    if (standard == kNone || c.standards[standard].library) continue;
    const std::string& name = c.standards[standard].name;
    ReportSignal(c, "iostandard.unknown", s,
                 "Signal " + c.signals[s]->NameGet() + " uses the I/O standard " + name +
                     ", which the part library does not describe for the design's part. "
                     "Choose one the part offers." +
                     DidYouMean(offered.Nearest(name, 2)));
  }
}

}  // namespace

void RunIoStandardRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("iostandard.missing")) IoStandardMissing(c);
  if (on("iostandard.unknown")) IoStandardUnknown(c);
  if (on("iostandard.unlisted")) IoStandardUnlisted(c);
}

}  // namespace checks
