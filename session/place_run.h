// Automatic pin assignment of a design document with rules files as hard constraints: the
// placer's search (placer/place.h) judged by the check of each solution with the rules files'
// error rules, then the check's verdict on the placed design. What the program's `place` and
// the Tcl command share.
//
//   session::CCheckOptions checks;
//   checks.rulesFiles = {"board-rules.json"};
//   session::CPlaceRun run = session::PlaceDesign(document, "board.json", {}, checks);
//   if (run.outcome.placed && run.verdict.errors == 0) ... run.placed ...
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "checks/check_report.h"
#include "host/design_file/design_document.h"
#include "placer/place.h"
#include "session/check_run.h"
#include "session/query_session.h"

namespace session {

struct CPlaceRun {
  placer::CPlaceOutcome outcome;
  // When outcome.placed: the document with the placements and chosen supplies, and the check
  // of it with the built-in rules and the rules files.
  host::CDesignDocument placed;
  checks::CCheckReport verdict;
};

// The check a placement judge runs on a trial design: the rules it is to meet.
using TrialCheck = std::function<checks::CCheckReport(const CQuerySession& trial)>;

// A judge's last trial: the document with the candidate's placements and its check.
struct CPlaceTrial {
  host::CDesignDocument placed;
  checks::CCheckReport report;
};

// The judge of placer::PlaceSignalsJudged that places each candidate into a copy of
// `document`, loads it as `designFile` and refuses every (signal, pin) that `check` reports as
// an error of a rule that is not built in (the built-in rules the search meets itself). An
// empty `check` refuses nothing. With `last`, each trial and its check are kept there, so that
// the trial of the placement accepted need not be made again.
placer::PlacementJudge RulesFilesJudge(const host::CDesignDocument& document,
                                       const std::string& designFile,
                                       const placer::CPlaceOptions& options, TrialCheck check,
                                       std::shared_ptr<CPlaceTrial> last = nullptr);

// Places the signals of `document` (loaded from `designFile`, the name the check's loads
// carry) as placer::PlaceSignalsJudged does, each solution judged by the error rules of the
// rules files of `checks` (the built-in rules the search meets itself), and checks the result.
// Throws checks::CRulesFileError for a rules file that cannot be read or is wrong.
CPlaceRun PlaceDesign(const host::CDesignDocument& document, const std::string& designFile,
                      const placer::CPlaceOptions& options, const CCheckOptions& checks);

}  // namespace session
