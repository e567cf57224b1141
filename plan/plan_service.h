// The planner's one entry for the requests of its page: the plan of a design file held in
// memory, changed, undone and redone step by step, checked after each step, journaled and
// saved, answered in JSON (docs/plan.md, "The plan on the server").
//
//   plan::CPlanService service("board.json", {"board-rules.json"}, limits);
//   plan::CResponse answer = service.Handle({"POST", "/api/change",
//       R"({"version": 1, "change": {"kind": "move", "signal": "led[0]", "pin": "F3"}})"});
//
// The service does no networking: the server that calls it checks who asks.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

namespace plan {

// A request as the server passes it on: the method, the path without its query
// ("/api/change") and the body.
struct CRequest {
  std::string method;
  std::string path;
  std::string body;
};

// The answer: an HTTP status and a JSON body in UTF-8.
struct CResponse {
  int status = 200;
  std::string body;
};

class CDesignPlan;
class CPlanHistory;
class CPlanJournal;

class CPlanService {
 public:
  // The largest request body the service reads (1 MiB).
  static constexpr std::size_t kMaxBodySize = std::size_t{1} << 20;

  // Opens the plan of the design file `designFile` with the rules files `rulesFiles`, every
  // file within `limits`, and the journal an earlier run left beside it. Throws
  // host::CDesignLoadError, checks::CRulesFileError, or CJournalError (plan_journal.h) when
  // something other than a regular file has the journal's name.
  CPlanService(const std::string& designFile, const std::vector<std::string>& rulesFiles,
               const host::CDesignLimits& limits);
  ~CPlanService();
  CPlanService(const CPlanService&) = delete;
  CPlanService& operator=(const CPlanService&) = delete;

  // Answers one request (docs/plan.md); never throws: a malformed request is a 400 with
  // {"error": "..."} naming the member at fault. Calls may come from several threads.
  CResponse Handle(const CRequest& request);

  // The design as the plan holds it, for drawing the page before requests are served: valid
  // while the service lives, and read while no request is handled.
  const db::CFpgaDatabase& DesignGet() const;

  // The steps made since the plan was last saved (or read).
  std::size_t UnsavedGet() const;
  // The journal's file name, beside the design file.
  std::string JournalPathGet() const;

 private:
  class CImpl;
  mutable std::mutex mutex_;
  std::unique_ptr<CImpl> impl_;
};

}  // namespace plan
