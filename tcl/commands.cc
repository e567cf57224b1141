/*
 * Implements the package's Tcl commands on a table of open designs that belongs to one
 * interpreter. CreateCommands registers the rows of the command table, each with an instance of
 * Invoke as its procedure; Invoke takes the table from the client data, runs the command's body
 * and turns a C++ exception into a Tcl error. A script has to open a design first, because the
 * other bodies look up the handle they are given and fail when it is not open. Bodies that take
 * options parse them before that lookup, so a bad option is reported ahead of a bad handle.
 */
#include "tcl/commands.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks/check_report.h"
#include "checks/rules_file.h"
#include "host/design_file/design_document.h"
#include "host/design_file/design_loader.h"
#include "placer/place.h"
#include "session/check_run.h"
#include "session/data_source_catalogue.h"
#include "session/place_run.h"
#include "session/query_session.h"
#include "tcl/design_handles.h"
#include "tcl/text_objects.h"
#include "util/text/nearest_names.h"

namespace tcl {

namespace {

// The interpreter's handles are shared by its commands and by its associated data, so that
// they outlive whichever goes first; deleting the interpreter closes them.
using SharedHandles = std::shared_ptr<CDesignHandles>;

// HandlesOf both looks up and stores the table under this key, which is how a second
// CreateCommands in the same interpreter finds the first one's designs.
constexpr const char* kHandlesKey = "fpgaquery::handles";

// The signature of a command's body: the interpreter's handles, then Tcl's arguments.
using CommandBody = int(CDesignHandles&, Tcl_Interp*, int, Tcl_Obj* const[]);

// Returns TCL_ERROR so that a body can fail in one return statement. The message replaces the
// interpreter's current result.
int Fail(Tcl_Interp* interp, const std::string& message) {
  Tcl_SetObjResult(interp, NewTextObj(message));
  return TCL_ERROR;
}

// Fails with `message` and the error code {FPGA <words>... <name>}.
int FailWithCode(Tcl_Interp* interp, const std::string& message,
                 std::initializer_list<const char*> words, const std::string& name) {
  // The code is built as a list rather than a joined string, so a name with spaces or braces stays
  // one element and a script can match on the words before it.
  Tcl_Obj* code = Tcl_NewListObj(0, nullptr);
  Tcl_ListObjAppendElement(nullptr, code, Tcl_NewStringObj("FPGA", -1));
  for (const char* word : words)
    Tcl_ListObjAppendElement(nullptr, code, Tcl_NewStringObj(word, -1));
  // Placement failures pass an empty name, which gives {FPGA PLACE} and no empty last element.
  if (!name.empty()) Tcl_ListObjAppendElement(nullptr, code, NewTextObj(name));
  Tcl_SetObjErrorCode(interp, code);
  return Fail(interp, message);
}

// Quoted for a message, as Tcl quotes names in its own ("can not find channel named "x"").
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Fails for `handle`, which names no open design.
int FailNotOpen(Tcl_Interp* interp, const std::string& handle) {
  return FailWithCode(interp, "can not find design handle " + Quoted(handle), {"LOOKUP", "HANDLE"},
                      handle);
}

// The design open under the handle `object`, or null after setting the error.
CDesignHandles::COpenDesign* DesignOf(CDesignHandles& handles, Tcl_Interp* interp,
                                      Tcl_Obj* object) {
  const std::string handle = TextOf(object);
  // The pointer leads into the table's map. Adding other designs does not move the entry, but
  // Remove and Clear destroy it, so it must not be kept beyond the running command.
  CDesignHandles::COpenDesign* open = handles.FindOpen(handle);
  if (open == nullptr) FailNotOpen(interp, handle);
  return open;
}

// Whether the option `object` is one of `options` (null-terminated) or a unique abbreviation of
// one; sets Tcl's usual error ("bad option "-x": must be -long") when it is not.
bool OptionIsKnown(Tcl_Interp* interp, Tcl_Obj* object, const char* const* options) {
  // The index is dropped because both callers have a single option, so a match can only mean that
  // one.
  int index = 0;
  return Tcl_GetIndexFromObj(interp, object, options, "option", 0, &index) == TCL_OK;
}

// fpga::open FILE
int Open(CDesignHandles& handles, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  // The count includes the command's own name, so one argument makes two.
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "file");
    return TCL_ERROR;
  }
  const std::string path = TextOf(objv[1]);
  // The system's file names end at a zero byte; a name holding one would open another file.
  if (path.find('\0') != std::string::npos) {
    return FailWithCode(interp, path + ": cannot read: the file name holds a NUL character",
                        {"DESIGN"}, path);
  }
  std::unique_ptr<db::CFpgaDatabase> design;
  // Only a load error gets the DESIGN code; another exception passes on to Invoke. The design
  // joins the table after loading, so a failed load uses up no handle.
  try {
    design = host::LoadDesignFile(path);
  } catch (const host::CDesignLoadError& e) {
    return FailWithCode(interp, e.what(), {"DESIGN"}, path);
  }
  std::error_code ignored;
  // The name is stored in absolute form because fpga::place reads the file again, perhaps after
  // the script has changed its current folder.
  const std::string handle = handles.Add(std::make_unique<session::CQuerySession>(std::move(design)),
                                         std::filesystem::absolute(path, ignored).string());
  Tcl_SetObjResult(interp, NewTextObj(handle));
  return TCL_OK;
}

// fpga::sources HANDLE ?-long?
int Sources(CDesignHandles& handles, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  // The option tables are static because Tcl_GetIndexFromObj caches the table's address in the
  // argument object, which can outlive this call.
  static const char* const kOptions[] = {"-long", nullptr};
  if (objc < 2 || objc > 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "handle ?-long?");
    return TCL_ERROR;
  }
  // The only possible third argument is the option itself, so its presence is the whole setting.
  const bool withKeys = objc == 3;
  if (withKeys && !OptionIsKnown(interp, objv[2], kOptions)) return TCL_ERROR;
  const CDesignHandles::COpenDesign* open = DesignOf(handles, interp, objv[1]);
  if (open == nullptr) return TCL_ERROR;
  const session::CQuerySession* design = open->session.get();
  Tcl_Obj* result = Tcl_NewListObj(0, nullptr);
  for (const std::string& name : design->NameListGet()) {
    Tcl_ListObjAppendElement(nullptr, result, NewTextObj(name));
    if (!withKeys) continue;
    Tcl_Obj* keys = Tcl_NewListObj(0, nullptr);
    // A name without a catalogue entry still gets an empty key list: names and lists must
    // alternate, or the result would not read as a dict.
    if (const session::CDataSourceInfo* info = session::DataSourceInfoFind(name)) {
      for (const std::string& key : info->keys) {
        Tcl_ListObjAppendElement(nullptr, keys, NewTextObj(key));
      }
    }
    Tcl_ListObjAppendElement(nullptr, result, keys);
  }
  Tcl_SetObjResult(interp, result);
  return TCL_OK;
}

// The message for a data-source name that `design` does not know, with the nearest names.
std::string UnknownSourceMessage(const session::CQuerySession& design, const std::string& name) {
  std::string message = "unknown data source " + Quoted(name);
  const std::vector<std::string> nearest = util::NearestNames(name, design.NameListGet(), 3);
  if (nearest.empty()) return message + "; fpga::sources lists the names";
  return message + "; did you mean " + util::AlternativesText(nearest) + "?";
}

// fpga::query HANDLE SOURCE ?-param KEY VALUE ...?
int Query(CDesignHandles& handles, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  static const char* const kOptions[] = {"-param", nullptr};
  constexpr const char* kUsage = "handle source ?-param key value ...?";
  if (objc < 3) {
    Tcl_WrongNumArgs(interp, 1, objv, kUsage);
    return TCL_ERROR;
  }
  rdp::ParameterMap parameters;
  // Each round takes three arguments: the option at i, its key and its value. With "fpga::query h
  // s -param k", objc is 5 and i is 3, so i + 2 reaches 5 and the missing value is a usage error.
  for (int i = 3; i < objc; i += 3) {
    if (!OptionIsKnown(interp, objv[i], kOptions)) return TCL_ERROR;
    if (i + 2 >= objc) {
      Tcl_WrongNumArgs(interp, 1, objv, kUsage);
      return TCL_ERROR;
    }
    const std::string key = TextOf(objv[i + 1]);
    if (key.empty()) return Fail(interp, "-param: the key is empty");
    // emplace reports false for a key that is already there, so a repeated key is refused rather
    // than one value silently winning.
    if (!parameters.emplace(key, TextOf(objv[i + 2])).second) {
      return Fail(interp, "-param: key " + Quoted(key) + " given twice");
    }
  }
  CDesignHandles::COpenDesign* open = DesignOf(handles, interp, objv[1]);
  if (open == nullptr) return TCL_ERROR;
  const session::CQuerySession* design = open->session.get();
  const std::string source = TextOf(objv[2]);
  // The name is checked before the call so that a script can tell the two failures apart: an
  // unknown name gives {FPGA LOOKUP SOURCE name}, a known source that fails gives {FPGA SOURCE
  // name}.
  const std::vector<std::string>& names = design->NameListGet();
  if (std::find(names.begin(), names.end(), source) == names.end()) {
    return FailWithCode(interp, UnknownSourceMessage(*design, source), {"LOOKUP", "SOURCE"},
                        source);
  }
  const session::CDataSourceCall call = design->Call(source, std::move(parameters));
  if (!call.ok) return FailWithCode(interp, call.error, {"SOURCE"}, source);
  // The answers object belongs to the open design, so it is destroyed together with the session
  // when the design is closed.
  Tcl_SetObjResult(interp, open->answers.ListOf(source, call.values));
  return TCL_OK;
}

// A violation as a dict of its rule, severity, signal, pin, bank and message.
Tcl_Obj* NewViolationObj(const checks::CViolation& violation) {
  Tcl_Obj* dict = Tcl_NewDictObj();
  // The dict is new and not shared, which Tcl_DictObjPut requires. The six keys are put even when
  // their text is empty, so a script can read each one without testing for it.
  const auto put = [dict](const char* key, Tcl_Obj* value) {
    Tcl_DictObjPut(nullptr, dict, Tcl_NewStringObj(key, -1), value);
  };
  put("rule", NewTextObj(violation.ruleId));
  put("severity", Tcl_NewStringObj(checks::SeverityText(violation.severity), -1));
  put("signal", NewTextObj(violation.signal));
  put("pin", NewTextObj(violation.pin));
  put("bank", NewTextObj(violation.bank));
  put("message", NewTextObj(violation.message));
  return dict;
}

// fpga::check HANDLE ?-rules FILE ...? ?-severity ID LEVEL ...?
int Check(CDesignHandles& handles, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  static const char* const kOptions[] = {"-rules", "-severity", nullptr};
  // The index found in this table selects the entry of kLevelSeverities, so both must keep the
  // same order and length.
  static const char* const kLevels[] = {"error", "warning", "off", nullptr};
  static const checks::ESeverity kLevelSeverities[] = {
      checks::ESeverity::eError, checks::ESeverity::eWarning, checks::ESeverity::eOff};
  constexpr const char* kUsage = "handle ?-rules file ...? ?-severity id level ...?";
  // These values are the indexes of kOptions, so a new option must take the same place in both.
  enum { eRules, eSeverity };
  if (objc < 2) {
    Tcl_WrongNumArgs(interp, 1, objv, kUsage);
    return TCL_ERROR;
  }
  session::CCheckOptions options;
  // The loop has no step of its own, since the options differ in how many values they take.
  for (int i = 2; i < objc;) {
    int option = 0;
    if (Tcl_GetIndexFromObj(interp, objv[i], kOptions, "option", 0, &option) != TCL_OK) {
      return TCL_ERROR;
    }
    // For "fpga::check h -severity R off", objc is 5, i is 2 and values is 2: i + values is 4,
    // which is in range, and the next i is 5, which ends the loop. Without "off", objc is 4 and
    // the usage error follows.
    const int values = option == eRules ? 1 : 2;
    if (i + values >= objc) {
      Tcl_WrongNumArgs(interp, 1, objv, kUsage);
      return TCL_ERROR;
    }
    if (option == eRules) {
      const std::string file = TextOf(objv[i + 1]);
      // As for fpga::open: a name holding a zero byte would open another file.
      if (file.find('\0') != std::string::npos) {
        return FailWithCode(interp, file + ": cannot read: the file name holds a NUL character",
                            {"RULES"}, file);
      }
      options.rulesFiles.push_back(file);
    } else {
      // As with options, a unique abbreviation of a level will do, such as "w" for warning.
      int level = 0;
      if (Tcl_GetIndexFromObj(interp, objv[i + 2], kLevels, "level", 0, &level) != TCL_OK) {
        return TCL_ERROR;
      }
      // The rule's name is not checked here; an unknown one comes back from RunChecks as
      // CUnknownRuleError, caught below.
      options.severities.emplace_back(TextOf(objv[i + 1]), kLevelSeverities[level]);
    }
    i += 1 + values;
  }
  const CDesignHandles::COpenDesign* open = DesignOf(handles, interp, objv[1]);
  if (open == nullptr) return TCL_ERROR;
  const session::CQuerySession* design = open->session.get();
  checks::CCheckReport report;
  try {
    report = session::RunChecks(*design, options);
  } catch (const checks::CRulesFileError& bad) {
    // Several rules files may have been given, so the file in the error code comes from the
    // exception.
    return FailWithCode(interp, bad.what(), {"RULES"}, bad.FileNameGet());
  } catch (const session::CUnknownRuleError& unknown) {
    return FailWithCode(interp, std::string("-severity: ") + unknown.what(), {"LOOKUP", "RULE"},
                        unknown.RuleIdGet());
  }
  std::vector<Tcl_Obj*> violations;
  violations.reserve(report.violations.size());
  for (const checks::CViolation& violation : report.violations) {
    violations.push_back(NewViolationObj(violation));
  }
  // Violations are the command's answer, not its failure: the result is TCL_OK even when some have
  // the severity error, and a script must look at the list.
  Tcl_SetObjResult(interp, Tcl_NewListObj(static_cast<int>(violations.size()), violations.data()));
  return TCL_OK;
}

// fpga::place HANDLE ?-rules FILE ...? ?-keep|-replace-all? ?-split-buses?
int Place(CDesignHandles& handles, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  static const char* const kOptions[] = {"-rules", "-keep", "-replace-all", "-split-buses",
                                         nullptr};
  constexpr const char* kUsage = "handle ?-rules file ...? ?-keep|-replace-all? ?-split-buses?";
  // The order must follow kOptions, as in Check.
  enum { eRules, eKeep, eReplaceAll, eSplitBuses };
  if (objc < 2) {
    Tcl_WrongNumArgs(interp, 1, objv, kUsage);
    return TCL_ERROR;
  }
  session::CCheckOptions checkOptions;
  placer::CPlaceOptions options;
  options.splitBusesOption = "-split-buses";
  bool keep = false;
  for (int i = 2; i < objc; ++i) {
    int option = 0;
    if (Tcl_GetIndexFromObj(interp, objv[i], kOptions, "option", 0, &option) != TCL_OK) {
      return TCL_ERROR;
    }
    if (option == eKeep) {
      keep = true;
    } else if (option == eReplaceAll) {
      options.replaceAll = true;
    } else if (option == eSplitBuses) {
      options.splitBuses = true;
    } else if (i + 1 >= objc) {
      // Only -rules can get here, and no file follows it.
      Tcl_WrongNumArgs(interp, 1, objv, kUsage);
      return TCL_ERROR;
    } else {
      // This increment consumes the file name; the loop's own then moves on to the next option.
      const std::string file = TextOf(objv[++i]);
      if (file.find('\0') != std::string::npos) {
        return FailWithCode(interp, file + ": cannot read: the file name holds a NUL character",
                            {"RULES"}, file);
      }
      checkOptions.rulesFiles.push_back(file);
    }
  }
  // Tested after the loop, so the order of the two options does not matter. Otherwise -keep
  // changes nothing: it leaves the placer's options as they are without it.
  if (keep && options.replaceAll) return Fail(interp, "-keep and -replace-all exclude each other");
  const CDesignHandles::COpenDesign* open = DesignOf(handles, interp, objv[1]);
  if (open == nullptr) return TCL_ERROR;
  // The design's facts as its file gives them, read within the limit of the rules files.
  const std::string file = open->file;
  host::CDesignLimits limits;
  limits.maxFileSize = checkOptions.maxFileSize;
  host::CDesignDocument document;
  // The file is read anew instead of using the open session, so changes made to it since
  // fpga::open count here, and it can fail to load now although it loaded then.
  try {
    document = host::LoadDesignDocument(file, limits);
  } catch (const host::CDesignLoadError& e) {
    return FailWithCode(interp, e.what(), {"DESIGN"}, file);
  }
  session::CPlaceRun run;
  try {
    run = session::PlaceDesign(document, file, options, checkOptions);
  } catch (const checks::CRulesFileError& bad) {
    return FailWithCode(interp, bad.what(), {"RULES"}, bad.FileNameGet());
  }
  if (!run.outcome.placed) {
    std::string reason;
    for (const std::string& text : run.outcome.reasons) {
      // Only later reasons get a separator, so "a" and "b" become "a; b".
      reason += (reason.empty() ? "" : "; ") + text;
    }
    return FailWithCode(interp, reason, {"PLACE"}, "");
  }
  // Warnings do not stop the placement, but the first error does, and then no pins are returned.
  // With a warning, then errors R2 and R3 and a count of 2, the message says 2 error rules, first
  // R2.
  for (const checks::CViolation& violation : run.verdict.violations) {
    if (violation.severity != checks::ESeverity::eError) continue;
    return FailWithCode(interp,
                        "the placed design still breaks " + std::to_string(run.verdict.errors) +
                            " error rule(s), first " + violation.ruleId + ": " + violation.message,
                        {"PLACE"}, "");
  }
  Tcl_Obj* result = Tcl_NewDictObj();
  // The result maps each signal to its pin; if a signal came twice, the later pin would replace
  // the earlier one.
  for (const placer::CPlacement& placement : run.outcome.placements) {
    Tcl_DictObjPut(nullptr, result, NewTextObj(placement.signal), NewTextObj(placement.pin));
  }
  Tcl_SetObjResult(interp, result);
  return TCL_OK;
}

// fpga::close HANDLE
int Close(CDesignHandles& handles, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "handle");
    return TCL_ERROR;
  }
  const std::string handle = TextOf(objv[1]);
  // Removing the entry destroys the session, and its handle is not given out again, so a second
  // close of the same handle fails here.
  if (!handles.Remove(handle)) return FailNotOpen(interp, handle);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// Runs a command's body on the handles the command was created with. No exception may pass
// into Tcl: one (out of memory, a text too long for Tcl) becomes the command's error.
template <CommandBody* Body>
int Invoke(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  try {
    // The client data points to a shared pointer: the first star gives that pointer, the second
    // the table. The body is a template argument, so each command gets its own procedure with the
    // signature Tcl expects.
    return Body(**static_cast<SharedHandles*>(data), interp, objc, objv);
  } catch (const std::exception& e) {
    // The first argument is the name the script called, so a renamed command reports its new name.
    // Errors made here carry no FPGA error code.
    return Fail(interp, std::string(Tcl_GetString(objv[0])) + ": " + e.what());
  } catch (...) {
    return Fail(interp, std::string(Tcl_GetString(objv[0])) + ": unexpected failure");
  }
}

struct CCommand {
  const char* name;
  Tcl_ObjCmdProc* proc;
};

// The names are fully qualified, so creating the commands also creates the namespace, whichever
// namespace is current.
const CCommand kCommands[] = {
    {"::fpga::open", Invoke<Open>},   {"::fpga::sources", Invoke<Sources>},
    {"::fpga::query", Invoke<Query>}, {"::fpga::check", Invoke<Check>},
    {"::fpga::place", Invoke<Place>}, {"::fpga::close", Invoke<Close>},
};

// Tcl calls this when a command is deleted or replaced. Only that command's share is released; the
// table lives on while another share exists.
void DeleteCommandHandles(ClientData data) { delete static_cast<SharedHandles*>(data); }

// Runs when the interpreter is deleted: its designs are closed at once, even while a command
// (renamed into a namespace deleted later) still holds the table.
void DeleteInterpreterHandles(ClientData data, Tcl_Interp*) {
  SharedHandles* handles = static_cast<SharedHandles*>(data);
  (*handles)->Clear();
  // A command that still holds the table finds it empty, so its old handles are reported as not
  // found.
  delete handles;
}

// The interpreter's handles, made on first use.
SharedHandles HandlesOf(Tcl_Interp* interp) {
  if (void* data = Tcl_GetAssocData(interp, kHandlesKey, nullptr)) {
    return *static_cast<SharedHandles*>(data);
  }
  auto* handles = new SharedHandles(std::make_shared<CDesignHandles>());
  // From here the interpreter owns this share and releases it through DeleteInterpreterHandles.
  Tcl_SetAssocData(interp, kHandlesKey, DeleteInterpreterHandles, handles);
  return *handles;
}

}  // namespace

int CreateCommands(Tcl_Interp* interp) {
  try {
    const SharedHandles handles = HandlesOf(interp);
    for (const CCommand& command : kCommands) {
      // Each command gets a share of its own because Tcl deletes commands one by one. When a
      // command is created again, Tcl first deletes the old one and its share, while the share in
      // the associated data keeps the open designs.
      Tcl_CreateObjCommand(interp, command.name, command.proc, new SharedHandles(handles),
                           DeleteCommandHandles);
    }
  } catch (const std::exception& e) {
    return Fail(interp, std::string("fpgaquery: ") + e.what());
  }
  // This must follow the loop, which brings the namespace into being. The export lets scripts
  // import the commands, and the final 0 keeps export patterns that are already set.
  Tcl_Namespace* space = Tcl_FindNamespace(interp, "::fpga", nullptr, TCL_LEAVE_ERR_MSG);
  if (space == nullptr) return TCL_ERROR;
  return Tcl_Export(interp, space, "*", 0);
}

}  // namespace tcl
