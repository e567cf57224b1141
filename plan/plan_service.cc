/*
 * Answers requests to read, change, undo, complete and save a plan, in JSON. CPlanService::Handle
 * takes the mutex and passes the request to CImpl, whose route table picks a handler. A handler
 * that changes the plan first checks the version named and that no earlier journal waits, then
 * builds a step and commits it: journal, plan and version, in that order. The history moves only
 * after that, and the answer is built last, from the new state. Refusals are mostly thrown as
 * CRequestFault and turned into an answer in CPlanService::Handle.
 */
#include "plan/plan_service.h"

#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "checks/check_report.h"
#include "host/db/bank_supply.h"
#include "host/design_file/design_writer.h"
#include "plan/design_plan.h"
#include "plan/internal/platform.h"
#include "plan/plan_history.h"
#include "plan/plan_journal.h"
#include "plan/request_body.h"

namespace plan {
namespace {

using nlohmann::json;

// Bytes that are not UTF-8 are replaced, since the default of dump is to throw on them, and an
// error answer built in a catch block would then fail too.
std::string Dump(const json& body) {
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

CResponse Answer(int status, const json& body) { return {status, Dump(body)}; }

CResponse Error(int status, const std::string& message) {
  return Answer(status, {{"error", message}});
}

// "io", "vref", "input" (an I/O pin), "power", "ground" or "config".
const char* PinUseText(const lib::KPinUse& use) {
  // Indexed by use.kind, so the order must follow the library's enumeration of pin kinds.
  static const char* const kKinds[] = {"io", "power", "ground", "config"};
  if (use.kind != lib::ePinIo) return kKinds[use.kind];
  // vref is asked first: a pin that is both vref and inputOnly reads "vref".
  return use.vref ? "vref" : use.inputOnly ? "input" : "io";
}

// null stands for a bank without a supply, the same form StepOf accepts to clear one.
json SupplyJson(const std::string& supply) { return supply.empty() ? json(nullptr) : json(supply); }

// Appends `text` to `list` unless it is empty or there already.
void AddOnce(std::vector<std::string>& list, const std::string& text) {
  if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

}  // namespace

// Has no lock of its own: Handle, UnsavedGet and JournalPathGet are called with the mutex of
// CPlanService held.
class CPlanService::CImpl {
 public:
  // Members are made in the order they are declared, and that order matters: the identity is taken
  // before the plan reads the file, so a file replaced in between shows as newer on disk instead
  // of passing for the one read. The journal then compares its header with that identity.
  CImpl(const std::string& designFile, const std::vector<std::string>& rulesFiles,
        const host::CDesignLimits& limits)
      : designFile_(designFile),
        identity_(platform::IdentityOf(designFile)),
        plan_(designFile, rulesFiles, limits),
        journal_(designFile, identity_, limits.maxFileSize) {}

  CResponse Handle(const CRequest& request);
  std::size_t UnsavedGet() const { return history_.UnsavedGet(); }
  const db::CFpgaDatabase& DesignGet() const { return plan_.DesignGet(); }
  const std::string& JournalPathGet() const { return journal_.PathGet(); }
  std::uint64_t VersionGet() const { return version_; }

 private:
  // What a request may do: read the plan, or change it from the version it names.
  enum class EAccess { eRead, eChange };
  using Handler = CResponse (CImpl::*)(const json& body);

  CResponse State(const json&) { return Answer(200, StateJson()); }
  CResponse Change(const json& body);
  CResponse Undo(const json& body) { return Revisit(body, true); }
  CResponse Redo(const json& body) { return Revisit(body, false); }
  // Undoes the last step, or redoes the one undone last.
  CResponse Revisit(const json& body, bool undo);
  CResponse PlaceRest(const json& body);
  CResponse Save(const json& body);
  CResponse Journal(const json& body);

  // Refuses a body whose version is not the current one (409), and any change while an
  // earlier run's journal waits (409: the page reloads the plan and offers it).
  void CheckVersion(const json& body) const;
  // Needed before any Commit: the first Append opens the journal by emptying it, which would lose
  // the steps still waiting there.
  void CheckNoJournal() const;
  // Journals and applies `step` and gives the plan its next version.
  void Commit(const CPlanStep& step);
  CPlanStep StepOf(const json& change) const;

  json StateJson() const;
  json ViolationsJson() const;
  json CountsJson() const;
  json ChangeJson(const CPlanStep& step) const;
  // Any difference counts, a deleted file included, as `exists` is compared too.
  bool DiskNewer() const { return platform::IdentityOf(designFile_) != identity_; }

  std::string designFile_;
  platform::CFileIdentity identity_;  // the design file as read or saved last
  CDesignPlan plan_;
  CPlanHistory history_;
  CPlanJournal journal_;
  // Goes up by one for each step committed or replayed, undo included, and never back, so a number
  // names one state of the plan within this service. Saving leaves it as it is.
  std::uint64_t version_ = 1;
};

CResponse CPlanService::CImpl::Handle(const CRequest& request) {
  struct CRoute {
    const char* path;
    const char* method;
    Handler handler;
  };
  static const CRoute kRoutes[] = {
      {"/api/plan", "GET", &CImpl::State},         {"/api/change", "POST", &CImpl::Change},
      {"/api/undo", "POST", &CImpl::Undo},         {"/api/redo", "POST", &CImpl::Redo},
      {"/api/place-rest", "POST", &CImpl::PlaceRest}, {"/api/save", "POST", &CImpl::Save},
      {"/api/journal", "POST", &CImpl::Journal},
  };
  // The first row with the path decides, so a path can have one method only: GET /api/undo gives
  // 405, while an unknown path falls through to 404.
  for (const CRoute& route : kRoutes) {
    if (request.path != route.path) continue;
    if (request.method != route.method) {
      return Error(405, request.path + " takes " + route.method + " requests only");
    }
    // A GET has its body ignored and its handler gets an empty object.
    const json body = request.method == "GET" ? json::object()
                                               : ParseBody(request.body, kMaxBodySize);
    return (this->*route.handler)(body);
  }
  return Error(404, "no such request: " + request.path);
}

void CPlanService::CImpl::CheckVersion(const json& body) const {
  const std::uint64_t version = VersionMember(body);
  // Of two pages that both read version 5, the first to change the plan makes it 6; the second
  // still names 5 and is refused, so it cannot overwrite a change it has not seen.
  if (version != version_) {
    throw CRequestFault(409, "the plan is at version " + std::to_string(version_) +
                                 ", not " + std::to_string(version) + ": reload it");
  }
}

void CPlanService::CImpl::CheckNoJournal() const {
  if (!journal_.PendingGet().empty()) {
    throw CRequestFault(409, "the journal of an earlier run holds " +
                                 std::to_string(journal_.PendingGet().size()) +
                                 " changes: replay or discard it first");
  }
}

// The step must be known to apply before it comes here, because it is on the disk before the plan
// sees it. When Append throws, plan and version are untouched. The history is left to the caller,
// since a new step, an undo and a redo each move it differently.
void CPlanService::CImpl::Commit(const CPlanStep& step) {
  try {
    journal_.Append(step, identity_);
  } catch (const CJournalError& fault) {
    throw CRequestFault(500, std::string(fault.what()) + "; the change was not made");
  }
  plan_.Apply(step);
  ++version_;
}

// Turns the "change" object into a step without altering the plan. Names are checked against the
// design here, so that a wrong one is answered with 400 and the place of the fault, such as
// change/pins/1, before anything is journaled.
CPlanStep CPlanService::CImpl::StepOf(const json& change) const {
  if (!change.is_object()) throw CRequestFault(400, "change: an object is needed");
  const std::string& kind = TextMember(change, "kind", "change");
  // A function rather than a value, so that only the kinds that name a signal, move and unplace,
  // demand the member.
  const auto signalOf = [&]() -> const std::string& {
    const std::string& signal = TextMember(change, "signal", "change");
    if (!plan_.HasSignal(signal)) {
      throw CRequestFault(400, "change/signal: the design has no signal \"" + signal + "\"");
    }
    return signal;
  };
  const auto checkPin = [&](const std::string& pin, const std::string& where) {
    if (!plan_.HasPin(pin)) {
      throw CRequestFault(400, where + ": the design has no pin \"" + pin + "\"");
    }
  };
  if (kind == "move") {
    const std::string& signal = signalOf();
    const std::string& pin = TextMember(change, "pin", "change");
    checkPin(pin, "change/pin");
    return plan_.MoveStep(signal, pin);
  }
  if (kind == "unplace") return plan_.UnplaceStep(signalOf());
  if (kind == "swap") {
    const auto pins = change.find("pins");
    if (pins == change.end()) throw CRequestFault(400, "change/pins: missing");
    // The types must be checked before get_ref below, which throws on anything but a string;
    // Handle would report that as a failure of the service, 500, not as a bad request.
    if (!pins->is_array() || pins->size() != 2 || !(*pins)[0].is_string() ||
        !(*pins)[1].is_string()) {
      throw CRequestFault(400, "change/pins: a list of two pin numbers is needed");
    }
    const std::string& first = (*pins)[0].get_ref<const std::string&>();
    const std::string& second = (*pins)[1].get_ref<const std::string&>();
    checkPin(first, "change/pins/0");
    checkPin(second, "change/pins/1");
    if (first == second) throw CRequestFault(400, "change/pins: two different pins are needed");
    return plan_.SwapStep(first, second);
  }
  if (kind == "supply") {
    const std::string& bank = TextMember(change, "bank", "change");
    if (!plan_.HasBank(bank)) {
      throw CRequestFault(400, "change/bank: the design has no bank \"" + bank + "\"");
    }
    // A missing member is an error, but an explicit null is a request: it leaves `voltage` empty,
    // which takes the bank's supply away.
    const auto supply = change.find("supply");
    if (supply == change.end()) throw CRequestFault(400, "change/supply: missing");
    std::string voltage;
    if (supply->is_string()) {
      voltage = supply->get<std::string>();
      // 422 rather than 400: the body has the right form, only the text is not a voltage.
      if (!db::IsVoltageText(voltage)) {
        throw CRequestFault(422, "change/supply: \"" + voltage +
                                     "\" is no voltage; give a number of volts such as \"2.5\"");
      }
    } else if (!supply->is_null()) {
      throw CRequestFault(400, "change/supply: a text (\"2.5\") or null is needed");
    }
    return plan_.SupplyStep(bank, voltage);
  }
  throw CRequestFault(400, "change/kind: unknown kind \"" + kind +
                               "\" (move, swap, unplace or supply)");
}

CResponse CPlanService::CImpl::Change(const json& body) {
  CheckVersion(body);
  const auto change = body.find("change");
  if (change == body.end()) throw CRequestFault(400, "change: missing");
  const CPlanStep step = StepOf(*change);
  // Comes after StepOf, so a malformed change is told its own fault even while a journal waits.
  CheckNoJournal();
  Commit(step);
  // Pushed only once Commit has succeeded, and before ChangeJson, which reports undo, redo and
  // unsaved from the history.
  history_.Push(step);
  return Answer(200, ChangeJson(step));
}

CResponse CPlanService::CImpl::Revisit(const json& body, bool undo) {
  CheckVersion(body);
  if (!(undo ? history_.CanUndo() : history_.CanRedo())) {
    throw CRequestFault(400, undo ? "there is nothing to undo" : "there is nothing to redo");
  }
  CheckNoJournal();
  const CPlanStep step = undo ? history_.UndoStepGet() : history_.RedoStepGet();
  // An undo is journaled as a step of its own, the inverse one, and no line is taken out: two
  // changes and an undo leave three step lines and take the version from 1 to 4.
  Commit(step);
  undo ? history_.Undone() : history_.Redone();
  return Answer(200, ChangeJson(step));
}

CResponse CPlanService::CImpl::PlaceRest(const json& body) {
  CheckVersion(body);
  CheckNoJournal();
  // The outcome is a proposal; the plan takes it only through Commit below.
  const placer::CPlaceOutcome outcome = plan_.PlaceRest();
  if (!outcome.placed) {
    // Answered directly, not thrown, because the answer made from a CRequestFault has no place for
    // the list of reasons.
    return Answer(422, {{"error", "the unplaced signals cannot all be placed; nothing was changed"},
                        {"reasons", outcome.reasons}});
  }
  if (outcome.placements.empty()) throw CRequestFault(400, "every signal is placed already");
  // All placements and the supplies they need go into one step, so 40 signals placed make one
  // journal line, raise the version by one and are taken back by one undo.
  CPlanStep step;
  json placed = json::object();
  for (const placer::CPlacement& placement : outcome.placements) {
    // PinOf and SupplyOf must be read before Commit: the step needs the old values for its undo.
    step.pins.push_back({placement.signal, plan_.PinOf(placement.signal), placement.pin});
    placed[placement.signal] = placement.pin;
  }
  for (const auto& [bank, voltage] : outcome.supplies) {
    step.supplies.push_back({bank, plan_.SupplyOf(bank), voltage});
  }
  Commit(step);
  history_.Push(step);
  json answer = ChangeJson(step);
  answer["placed"] = std::move(placed);
  return Answer(200, answer);
}

CResponse CPlanService::CImpl::Save(const json& body) {
  CheckVersion(body);
  CheckNoJournal();
  try {
    // When writing fails, identity, history and journal stay as they were, so the unsaved steps
    // are still in the journal.
    host::WriteDesignFile(plan_.DocumentGet(), designFile_);
  } catch (const std::exception& fault) {
    throw CRequestFault(500, std::string(fault.what()) + "; the plan was not saved");
  }
  // Writing gives the file a new identity. Without taking it over, DiskNewer would report the
  // service's own save, and the next journal's header would name the older file.
  identity_ = platform::IdentityOf(designFile_);
  history_.Saved();
  try {
    // Comes after the file is written, so the steps are on the disk in one place or the other. A
    // server killed in between leaves a journal whose header names the older file; it is then
    // refused for replay, not applied a second time.
    journal_.Clear();
  } catch (const CJournalError& fault) {
    throw CRequestFault(500, "the plan was saved, but its journal could not be removed: " +
                                 std::string(fault.what()));
  }
  return Answer(200, {{"version", version_}, {"unsaved", 0}, {"diskNewer", DiskNewer()}});
}

// Does not call CheckNoJournal, being the way out of that state. Both actions answer with the
// whole state, since a replay may touch any part of the plan.
CResponse CPlanService::CImpl::Journal(const json& body) {
  CheckVersion(body);
  const std::string& action = TextMember(body, "action", "");
  if (action != "replay" && action != "discard") {
    throw CRequestFault(400, "action: \"replay\" or \"discard\" is needed, not \"" + action + "\"");
  }
  if (journal_.PendingGet().empty()) {
    throw CRequestFault(400, "there is no journal of an earlier run to " + action);
  }
  try {
    if (action == "discard") {
      journal_.Discard();
      return Answer(200, StateJson());
    }
    // Must be asked before replaying: an unreadable line is held as an empty step, which would
    // otherwise pass as a change that does nothing.
    if (!journal_.PendingFaultGet().empty()) {
      throw CRequestFault(422, journal_.PendingFaultGet() + "; discard it, or save it aside first");
    }
    // The whole list is checked before any step is applied, so a journal is replayed entirely or
    // not at all.
    const std::string fault = plan_.FaultOfSteps(journal_.PendingGet());
    if (!fault.empty()) throw CRequestFault(422, journal_.PathGet() + ": " + fault);
    // A copy, because Adopt empties the list that PendingGet refers to.
    const std::vector<CPlanStep> steps = journal_.PendingGet();
    // Before ApplyAll, so that when the file cannot be opened or cut, the plan is unchanged and
    // the steps still wait.
    journal_.Adopt();
    plan_.ApplyAll(steps);
    // The steps are in the adopted file already and so are not appended again. Each gets its own
    // history entry and version: three steps take version 1 to 4 and can be undone one by one.
    for (const CPlanStep& step : steps) {
      history_.Push(step);
      ++version_;
    }
  } catch (const CJournalError& fault) {
    throw CRequestFault(500, fault.what());
  }
  return Answer(200, StateJson());
}

json CPlanService::CImpl::ViolationsJson() const {
  json violations = json::array();
  for (const checks::CViolation& violation : plan_.ReportGet().violations) {
    violations.push_back({{"rule", violation.ruleId},
                          {"severity", checks::SeverityText(violation.severity)},
                          {"signal", violation.signal},
                          {"pin", violation.pin},
                          {"bank", violation.bank},
                          {"message", violation.message}});
  }
  return violations;
}

json CPlanService::CImpl::CountsJson() const {
  return {{"errors", plan_.ReportGet().errors}, {"warnings", plan_.ReportGet().warnings}};
}

// Call it after the step is applied and the history moved, as everything but "changed" is read
// from the current state. The violations are the full list, not the difference. "changed" names
// both ends of each move: for led[0] from "" to F3 the pins are just F3, the empty one being
// skipped by AddOnce.
json CPlanService::CImpl::ChangeJson(const CPlanStep& step) const {
  std::vector<std::string> signals;
  std::vector<std::string> pins;
  std::vector<std::string> banks;
  for (const CPinEdit& edit : step.pins) {
    AddOnce(signals, edit.signal);
    AddOnce(pins, edit.from);
    AddOnce(pins, edit.to);
    AddOnce(banks, plan_.BankOf(edit.from));
    AddOnce(banks, plan_.BankOf(edit.to));
  }
  for (const CSupplyEdit& edit : step.supplies) AddOnce(banks, edit.bank);
  return {{"version", version_},
          {"violations", ViolationsJson()},
          {"counts", CountsJson()},
          {"undo", history_.CanUndo()},
          {"redo", history_.CanRedo()},
          {"unsaved", history_.UnsavedGet()},
          {"changed", {{"signals", signals}, {"pins", pins}, {"banks", banks}}}};
}

json CPlanService::CImpl::StateJson() const {
  const host::CDesignDocument& document = plan_.DocumentGet();
  json banks = json::array();
  for (const std::string& bank : plan_.BanksGet()) {
    banks.push_back({{"bank", bank}, {"supply", SupplyJson(plan_.SupplyOf(bank))}});
  }
  json pins = json::array();
  // Goes by index because LibraryPinOf takes the pin's position in the document, not its number.
  for (std::size_t i = 0; i < document.pins.size(); ++i) {
    const host::CDocumentPin& pin = document.pins[i];
    const host::CDocumentLibraryPin* library = plan_.LibraryPinOf(i);
    // A pin the library does not know gets the default KPinUse, so the null pointer is never
    // followed.
    const lib::KPinUse use = library == nullptr ? lib::KPinUse() : library->use;
    pins.push_back({{"pin", pin.number},
                    {"bank", plan_.BankOf(pin.number)},
                    {"use", PinUseText(use)},
                    {"signals", plan_.SignalsOn(pin.number)}});
  }
  json signals = json::array();
  for (const host::CDocumentSignal& signal : document.signals) {
    signals.push_back({{"signal", signal.name},
                       {"pin", signal.pin},
                       {"bank", plan_.BankOf(signal.pin)},
                       {"ioStandard", signal.ioStandard},
                       {"direction", signal.direction}});
  }
  const host::CDocumentPart& part = document.part;
  return {{"version", version_},
          {"design",
           {{"file", designFile_},
            {"part", part.family + " " + part.device + " " + part.package},
            {"banks", banks},
            {"pins", pins},
            {"signals", signals}}},
          {"violations", ViolationsJson()},
          {"counts", CountsJson()},
          {"undo", history_.CanUndo()},
          {"redo", history_.CanRedo()},
          {"unsaved", history_.UnsavedGet()},
          {"diskNewer", DiskNewer()},
          {"journal", journal_.PendingGet().size()}};
}

CPlanService::CPlanService(const std::string& designFile,
                           const std::vector<std::string>& rulesFiles,
                           const host::CDesignLimits& limits)
    : impl_(std::make_unique<CImpl>(designFile, rulesFiles, limits)) {}

// Defined here, where CImpl is complete, as the unique_ptr needs to delete it.
CPlanService::~CPlanService() = default;

CResponse CPlanService::Handle(const CRequest& request) {
  // Held for the whole request, disk writes included, so no other request can come between the
  // version check and the commit.
  const std::lock_guard<std::mutex> lock(mutex_);
  try {
    return impl_->Handle(request);
  } catch (const CRequestFault& fault) {
    json body = {{"error", fault.what()}};
    // Both kinds of 409, a stale version and a waiting journal, tell the caller the current
    // version.
    if (fault.StatusGet() == 409) body["version"] = impl_->VersionGet();
    return Answer(fault.StatusGet(), body);
  } catch (const std::exception& fault) {
    // Whatever else is thrown ends here as a 500 answer instead of leaving Handle.
    return Error(500, std::string("the request failed: ") + fault.what());
  } catch (...) {
    return Error(500, "the request failed");
  }
}

const db::CFpgaDatabase& CPlanService::DesignGet() const { return impl_->DesignGet(); }

std::size_t CPlanService::UnsavedGet() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return impl_->UnsavedGet();
}

std::string CPlanService::JournalPathGet() const {
  // The path is returned as a copy made under the lock.
  const std::lock_guard<std::mutex> lock(mutex_);
  return impl_->JournalPathGet();
}

}  // namespace plan
