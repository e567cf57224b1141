/*
 * Places a document's signals by a search whose candidates are judged on trial copies, then gives
 * the placed document and its check. Each trial is written into a copy, loaded as a session and
 * checked; violations become refusals handed back to the search. The judge and PlaceDesign share
 * the latest trial, which spares a second check.
 */
#include "session/place_run.h"

#include <vector>

#include "checks/rule_manager.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/design_writer.h"
#include "session/query_session.h"

namespace session {
namespace {

// The session of `document` loaded as `designFile`.
CQuerySession SessionOf(const host::CDesignDocument& document, const std::string& designFile) {
  // CQuerySession can be neither copied nor moved, so it has to be returned as the temporary built
  // here, not from a named local.
  return CQuerySession(host::LoadDesignText(host::DesignDocumentText(document), designFile));
}

}  // namespace

placer::PlacementJudge RulesFilesJudge(const host::CDesignDocument& document,
                                       const std::string& designFile,
                                       const placer::CPlaceOptions& options, TrialCheck check,
                                       std::shared_ptr<CPlaceTrial> last) {
  // `document` is held by reference and must outlive the judge; the other captures are copies.
  return [&document, designFile, options, check, last](const placer::CPlaceOutcome& candidate) {
    std::vector<placer::CRefusal> refusals;
    if (!check) return refusals;
    host::CDesignDocument trial = document;
    placer::ApplyPlacements(candidate, options, &trial);
    checks::CCheckReport report = check(SessionOf(trial, designFile));
    for (const checks::CViolation& violation : report.violations) {
      if (violation.severity == checks::ESeverity::eError && !checks::IsBuiltInRule(violation.ruleId)) {
        refusals.push_back({violation.ruleId, violation.signal, violation.pin, violation.message});
      }
    }
    // Overwritten by each trial, refused ones included, so it holds the latest candidate. The
    // moves come after the loop has read the report.
    if (last) *last = {std::move(trial), std::move(report)};
    return refusals;
  };
}

CPlaceRun PlaceDesign(const host::CDesignDocument& document, const std::string& designFile,
                      const placer::CPlaceOptions& options, const CCheckOptions& checks) {
  // The rules files' error rules are hard: their refusals steer the search.
  TrialCheck check;
  if (!checks.rulesFiles.empty()) {
    check = [&checks](const CQuerySession& trial) { return RunChecks(trial, checks); };
  }
  const auto last = std::make_shared<CPlaceTrial>();
  const placer::PlacementJudge judge =
      RulesFilesJudge(document, designFile, options, check, last);
  CPlaceRun run;
  run.outcome = placer::PlaceSignalsJudged(document, options, judge);
  // `placed` and `verdict` stay default here, so an empty verdict does not mean a clean design.
  if (!run.outcome.placed) return run;
  if (check) {
    // A placement is accepted right after the judge found nothing to refuse in its trial,
    // which was checked with the same rules files.
    run.placed = std::move(last->placed);
    run.verdict = std::move(last->report);
    return run;
  }
  // With no rules files the judge returns before making a trial, so `last` is empty and the placed
  // document is built and checked here.
  run.placed = document;
  placer::ApplyPlacements(run.outcome, options, &run.placed);
  run.verdict = RunChecks(SessionOf(run.placed, designFile), checks);
  return run;
}

}  // namespace session
