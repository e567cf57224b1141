/*
 * Drives the plan service over a private copy of the sample design: requests go in as JSON text,
 * answers are parsed back, and violations are compared with a separate check of the file on disk.
 * The helpers stack up: Change and Post ask for the current version before they send, so a test
 * that wants a stale or malformed request goes through Ask or AskText instead. Open ends the
 * running service and starts another on the same folder, which plays a server restart; what
 * survives it comes from the design file or from the journal beside it.
 */
#include "plan/plan_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "checks/rules_file.h"
#include "host/design_file/design_loader.h"
#include "plan/internal/platform.h"
#include "plan/plan_journal.h"
#include "session/check_run.h"
#include "util/files/testing/temp_folder.h"

namespace plan {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the sample design in a folder of its own, with a service over it.
class PlanServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    design_ = folder_.PathGet("board.json");
    fs::copy_file(FQ_SAMPLE_DESIGN, design_);
    Open();
  }
  void TearDown() override { service_.reset(); }
  void Open(std::vector<std::string> rules = {}) {
    // The old service must be gone before the next is built. With the assignment alone, the new
    // one would be constructed while the old one still lived on the same design and journal. It
    // also leaves a null pointer if the constructor throws.
    service_.reset();
    service_ = std::make_unique<CPlanService>(design_.string(), rules, host::CDesignLimits());
  }

  // The answer to a request: its status and its body, parsed.
  std::pair<int, json> Ask(const std::string& method, const std::string& path,
                           const json& body = json::object()) {
    return AskText(method, path, body.dump());
  }
  std::pair<int, json> AskText(const std::string& method, const std::string& path,
                               const std::string& body) {
    const CResponse response = service_->Handle({method, path, body});
    return {response.status, json::parse(response.body)};
  }
  json State() { return Ask("GET", "/api/plan").second; }
  // Costs a whole state request each time, so Change and Post each send two requests, the first a
  // read.
  std::uint64_t Version() { return State()["version"].get<std::uint64_t>(); }
  std::pair<int, json> Change(const json& change) {
    return Ask("POST", "/api/change", {{"version", Version()}, {"change", change}});
  }
  std::pair<int, json> Post(const std::string& path, json body = json::object()) {
    // Overwrites a version the caller put in the body. The body is taken by value, so the caller's
    // object stays as it was.
    body["version"] = Version();
    return Ask("POST", path, body);
  }

  // The violations of a full check of the design file as it is on the disk, in the protocol's
  // form.
  json CheckOfFile(std::vector<std::string> rules = {}) {
    // Loads the file afresh and knows nothing of the service's memory. The result can therefore be
    // expected to match the service only while the plan equals the file: at the start, after
    // undoing back to it, or after a save. The lists are compared element by element, so order
    // counts too.
    session::CQuerySession session(host::LoadDesignFile(design_.string()));
    session::CCheckOptions options;
    options.rulesFiles = rules;
    json violations = json::array();
    for (const checks::CViolation& v : session::RunChecks(session, options).violations) {
      violations.push_back({{"rule", v.ruleId}, {"severity", checks::SeverityText(v.severity)},
                            {"signal", v.signal}, {"pin", v.pin}, {"bank", v.bank},
                            {"message", v.message}});
    }
    return violations;
  }

  json Signals() { return State()["design"]["signals"]; }

  // A free I/O pin and a placed signal of the sample.
  std::string FreePin() {
    // The state is kept in a variable because the loop refers into it; looping over a member of
    // the temporary answer would leave a dangling reference.
    const json state = State();
    for (const json& pin : state["design"]["pins"]) {
      if (pin["use"] == "io" && pin["signals"].empty()) return pin["pin"];
    }
    return "";
  }
  std::string PlacedSignal(std::size_t skip = 0) {
    const json state = State();
    for (const json& signal : state["design"]["signals"]) {
      // The decrement runs only for placed signals, since the first test short-circuits. With skip
      // 1, the first placed signal compares 1 and lowers it to 0, and the second is returned. An
      // empty string means there are too few placed signals.
      if (signal["pin"] != "" && skip-- == 0) return signal["signal"];
    }
    return "";
  }

  // Members are destroyed in reverse order, so the service goes before the folder it works in.
  util::testing::CTempFolder folder_;
  fs::path design_;
  std::unique_ptr<CPlanService> service_;
};

TEST_F(PlanServiceTest, StateIsTheDesignAndItsFullCheck) {
  const json state = State();
  EXPECT_EQ(state["version"], 1);
  EXPECT_EQ(state["violations"], CheckOfFile());
  EXPECT_EQ(state["undo"], false);
  EXPECT_EQ(state["unsaved"], 0);
  EXPECT_EQ(state["diskNewer"], false);
  EXPECT_EQ(state["journal"], 0);
  EXPECT_FALSE(state["design"]["pins"].empty());
  EXPECT_FALSE(state["design"]["banks"].empty());
}

// Follows one step through move, undo, redo and save. The unsaved count goes 1, 0, then back to 0
// through the save, as it measures the distance to the file and not the number of requests.
TEST_F(PlanServiceTest, ChangesAreCheckedUndoneRedoneAndSaved) {
  const std::string signal = PlacedSignal();
  const std::string pin = FreePin();
  const auto [status, moved] = Change({{"kind", "move"}, {"signal", signal}, {"pin", pin}});
  ASSERT_EQ(status, 200) << moved;
  EXPECT_EQ(moved["version"], 2);
  EXPECT_EQ(moved["undo"], true);
  EXPECT_EQ(moved["unsaved"], 1);
  EXPECT_EQ(moved["changed"]["signals"], json::array({signal}));
  // The pin moved to comes last in the list of changed pins.
  EXPECT_EQ(moved["changed"]["pins"].back(), pin);

  const auto [undoStatus, undone] = Post("/api/undo");
  ASSERT_EQ(undoStatus, 200) << undone;
  EXPECT_EQ(undone["unsaved"], 0);
  EXPECT_EQ(undone["redo"], true);
  EXPECT_EQ(undone["violations"], CheckOfFile());
  ASSERT_EQ(Post("/api/redo").first, 200);

  const auto [saveStatus, saved] = Post("/api/save");
  ASSERT_EQ(saveStatus, 200) << saved;
  EXPECT_EQ(saved["unsaved"], 0);
  EXPECT_EQ(saved["diskNewer"], false);
  EXPECT_EQ(State()["violations"], CheckOfFile());
  // Once the steps are in the design file the journal has nothing left to hold, and the save
  // removes it.
  EXPECT_FALSE(fs::exists(service_->JournalPathGet()));
  EXPECT_EQ(State()["design"]["signals"], [&] {
    Open();
    return State()["design"]["signals"];
  }());
}

TEST_F(PlanServiceTest, SwapExchangesThePinsSignals) {
  const std::string first = PlacedSignal(0);
  const std::string second = PlacedSignal(1);
  // Pins are gathered in the order of the signal list, the same order PlacedSignal walks, so
  // pins[0] belongs to the first signal and pins[1] to the second. After the swap each signal must
  // show the other's entry.
  json pins;
  for (const json& signal : Signals()) {
    if (signal["signal"] == first || signal["signal"] == second) pins.push_back(signal["pin"]);
  }
  ASSERT_EQ(Change({{"kind", "swap"}, {"pins", pins}}).first, 200);
  for (const json& signal : Signals()) {
    if (signal["signal"] == first) {
      EXPECT_EQ(signal["pin"], pins[1]);
    } else if (signal["signal"] == second) {
      EXPECT_EQ(signal["pin"], pins[0]);
    }
  }
  ASSERT_EQ(Post("/api/save").first, 200);
  EXPECT_EQ(State()["violations"], CheckOfFile());
}

TEST_F(PlanServiceTest, AStalePageIsRefused) {
  // This step raises the version from 1 to 2, so the undo sent with 1 comes from a page that has
  // not seen it. The 409 carries the current version, and the step must still be there to undo.
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal()}}).first, 200);
  const auto [status, body] = Ask("POST", "/api/undo", {{"version", 1}});
  EXPECT_EQ(status, 409);
  EXPECT_EQ(body["version"], 2);
  EXPECT_EQ(State()["undo"], true);
}

TEST_F(PlanServiceTest, MalformedRequestsAreRefusedWithTheMemberAtFault) {
  const std::string signal = PlacedSignal();
  const std::string version = std::to_string(Version());
  // Each case breaks one thing and is otherwise good enough to reach the check it is meant for,
  // hence the valid version in most of the later bodies. The undo and replay cases rely on a fresh
  // plan with no steps and no journal. The last body is one byte over the limit and only spaces:
  // the 413 shows that size is judged before the JSON is parsed.
  const struct {
    std::string method, path, body;
    int status;
    std::string says;
  } cases[] = {
      {"POST", "/api/change", "{", 400, "not JSON"},
      {"POST", "/api/change", "[1]", 400, "object"},
      {"POST", "/api/change", std::string(20, '[') + std::string(20, ']'), 400, "deeper"},
      {"POST", "/api/change", "{}", 400, "version"},
      {"POST", "/api/change", R"({"version": -1})", 400, "version"},
      {"POST", "/api/change", R"({"version": "1"})", 400, "version"},
      {"POST", "/api/change", "{\"version\": " + version + "}", 400, "change: missing"},
      {"POST", "/api/change", "{\"version\": " + version + ", \"change\": 3}", 400, "change"},
      {"POST", "/api/change", "{\"version\": " + version + R"(, "change": {"kind": "fly"}})", 400,
       "change/kind"},
      {"POST", "/api/change",
       "{\"version\": " + version + R"(, "change": {"kind": "move", "signal": "nope", "pin": "A1"}})",
       400, "change/signal"},
      {"POST", "/api/change",
       "{\"version\": " + version + R"(, "change": {"kind": "move", "signal": ")" + signal +
           R"(", "pin": "ZZ99"}})",
       400, "change/pin"},
      {"POST", "/api/change",
       "{\"version\": " + version + R"(, "change": {"kind": "swap", "pins": ["A1"]}})", 400,
       "change/pins"},
      {"POST", "/api/change",
       "{\"version\": " + version + R"(, "change": {"kind": "supply", "bank": "nope", "supply": null}})",
       400, "change/bank"},
      {"POST", "/api/undo", "{\"version\": " + version + "}", 400, "nothing to undo"},
      {"POST", "/api/journal", "{\"version\": " + version + R"(, "action": "burn"})", 400, "action"},
      {"POST", "/api/journal", "{\"version\": " + version + R"(, "action": "replay"})", 400,
       "no journal"},
      {"GET", "/api/change", "", 405, "POST"},
      {"POST", "/api/plan", "", 405, "GET"},
      {"GET", "/api/nothing", "", 404, "/api/nothing"},
      {"POST", "/api/change", std::string(CPlanService::kMaxBodySize + 1, ' '), 413, "larger"},
  };
  for (const auto& c : cases) {
    const auto [status, body] = AskText(c.method, c.path, c.body);
    // The body is cut to 80 characters, since the oversized case would otherwise print more than a
    // mebibyte.
    EXPECT_EQ(status, c.status) << c.path << " " << c.body.substr(0, 80);
    EXPECT_NE(body["error"].get<std::string>().find(c.says), std::string::npos) << body;
  }
  // None of the refused requests may count as a change. That also keeps the version text, read
  // once above, right for the whole table.
  EXPECT_EQ(Version(), 1);
}

TEST_F(PlanServiceTest, ASupplyIsAVoltageOrNone) {
  const std::string bank = State()["design"]["banks"][0]["bank"];
  // A supply is a text or null. A text that is no voltage is well formed but unusable, a 422; the
  // bare number 2.5 has the wrong JSON type, a 400.
  EXPECT_EQ(Change({{"kind", "supply"}, {"bank", bank}, {"supply", "high"}}).first, 422);
  EXPECT_EQ(Change({{"kind", "supply"}, {"bank", bank}, {"supply", 2.5}}).first, 400);
  ASSERT_EQ(Change({{"kind", "supply"}, {"bank", bank}, {"supply", "2.5"}}).first, 200);
  EXPECT_EQ(State()["design"]["banks"][0]["supply"], "2.5");
  ASSERT_EQ(Change({{"kind", "supply"}, {"bank", bank}, {"supply", nullptr}}).first, 200);
  EXPECT_EQ(State()["design"]["banks"][0]["supply"], nullptr);
  ASSERT_EQ(Post("/api/save").first, 200);
  EXPECT_EQ(State()["violations"], CheckOfFile());
}

TEST_F(PlanServiceTest, PlaceRestPlacesTheUnplacedAsOneStep) {
  const json before = Signals();
  const auto [status, body] = Post("/api/place-rest");
  ASSERT_EQ(status, 200) << body;
  for (const json& signal : before) {
    if (signal["pin"] == "") {
      EXPECT_TRUE(body["placed"].contains(signal["signal"])) << signal;
    }
  }
  for (const json& signal : Signals()) EXPECT_NE(signal["pin"], "");
  EXPECT_EQ(Post("/api/place-rest").first, 400);  // nothing left to place
  // A single undo has to take back the whole placement, however many signals it placed.
  ASSERT_EQ(Post("/api/undo").first, 200);
  EXPECT_EQ(Signals(), before);
}

TEST_F(PlanServiceTest, AKilledServersJournalIsReplayed) {
  const std::string signal = PlacedSignal();
  const std::string pin = FreePin();
  ASSERT_EQ(Change({{"kind", "move"}, {"signal", signal}, {"pin", pin}}).first, 200);
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal(3)}}).first, 200);
  const json before = State();
  Open();  // the earlier service never saved
  json state = State();
  EXPECT_EQ(state["journal"], 2);
  // While steps of an earlier run wait, changing and saving are both refused with 409 until the
  // journal is replayed or discarded.
  EXPECT_EQ(Change({{"kind", "unplace"}, {"signal", signal}}).first, 409);
  EXPECT_EQ(Post("/api/save").first, 409);
  const auto [status, replayed] = Post("/api/journal", {{"action", "replay"}});
  ASSERT_EQ(status, 200) << replayed;
  EXPECT_EQ(replayed["journal"], 0);
  EXPECT_EQ(replayed["unsaved"], 2);
  EXPECT_EQ(replayed["design"], before["design"]);
  EXPECT_EQ(replayed["violations"], before["violations"]);
  // The replayed steps stay journaled with the new ones.
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", signal}}).first, 200);
  Open();
  // Two replayed steps and the one made after them.
  EXPECT_EQ(State()["journal"], 3);
  ASSERT_EQ(Post("/api/journal", {{"action", "discard"}}).first, 200);
  EXPECT_EQ(State()["journal"], 0);
  EXPECT_FALSE(fs::exists(service_->JournalPathGet()));
}

TEST_F(PlanServiceTest, AJournalOfAnotherVersionOfTheFileIsNotReplayed) {
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal()}}).first, 200);
  // The service is closed first, so the edit happens between two runs. The added newline leaves
  // the JSON content the same, yet the journal must be refused.
  service_.reset();
  { std::ofstream(design_, std::ios::app) << "\n"; }  // edited meanwhile
  Open();
  EXPECT_EQ(State()["journal"], 1);
  const auto [status, body] = Post("/api/journal", {{"action", "replay"}});
  EXPECT_EQ(status, 422);
  EXPECT_NE(body["error"].get<std::string>().find("another version"), std::string::npos) << body;
  EXPECT_EQ(Post("/api/journal", {{"action", "discard"}}).first, 200);
}

TEST_F(PlanServiceTest, ALineCutShortIsNotReplayed) {
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal()}}).first, 200);
  const std::string journal = service_->JournalPathGet();
  service_.reset();
  { std::ofstream(journal, std::ios::app) << R"({"pins": [{"signal": )"; }
  Open();
  // The fragment has no line end and is not counted as a step: 1, not 2.
  EXPECT_EQ(State()["journal"], 1);
  ASSERT_EQ(Post("/api/journal", {{"action", "replay"}}).first, 200);
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal()}}).first, 200);
  Open();
  // The step made after the replay must be readable as a line of its own, not run together with
  // the fragment.
  EXPECT_EQ(State()["journal"], 2);
}

TEST_F(PlanServiceTest, AJournalWhoseStepsDoNotFollowIsNotReplayed) {
  const std::string signal = PlacedSignal();
  const struct {
    std::string line;
    std::string says;
  } cases[] = {
      {json({{"pins", {{{"signal", signal}, {"from", "A1"}, {"to", "A2"}}}}}).dump(),
       "step 2: does not follow from the plan"},
      {R"({"pins": [{"signal": 3}]})", ".plan-journal:3: /pins/0/signal: a text is needed"},
      {"not json", ".plan-journal:3: not JSON"},
  };
  for (const auto& c : cases) {
    Open();
    ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", signal}}).first, 200);
    const std::string journal = service_->JournalPathGet();
    service_.reset();
    // The line end makes this a complete line, so it is counted, unlike a line cut short. The
    // temporary stream closes at the end of the statement, which puts the text on the disk before
    // Open reads it.
    std::ofstream(journal, std::ios::app) << c.line << '\n';
    Open();
    const json before = State();
    EXPECT_EQ(before["journal"], 2);
    const auto [status, body] = Post("/api/journal", {{"action", "replay"}});
    EXPECT_EQ(status, 422);
    EXPECT_NE(body["error"].get<std::string>().find(c.says), std::string::npos) << body;
    // Replay is all or nothing: the good first step is not applied either, and both steps still
    // wait.
    EXPECT_EQ(State(), before);
    // Clears the way for the next case, whose first change would otherwise get a 409.
    ASSERT_EQ(Post("/api/journal", {{"action", "discard"}}).first, 200);
  }
}

TEST_F(PlanServiceTest, TheJournalIsNeverALinkOrADevice) {
  const std::string journal = design_.string() + ".plan-journal";
  service_.reset();
  // The link's target does not exist, so opening the journal through the link could create it; the
  // check below shows that it does not.
  fs::create_symlink(folder_.PathGet("elsewhere"), journal);
  EXPECT_THROW(Open(), CJournalError);
  EXPECT_FALSE(fs::exists(folder_.PathGet("elsewhere")));
  fs::remove(journal);
  fs::create_symlink("/dev/null", journal);
  EXPECT_THROW(Open(), CJournalError);
  fs::remove(journal);
  // Opening a FIFO can block until another process opens its other end, so this case must throw
  // and not hang.
  ASSERT_EQ(mkfifo(journal.c_str(), 0600), 0);
  EXPECT_THROW(Open(), CJournalError);
}

TEST_F(PlanServiceTest, AStepTheJournalCannotTakeIsNotMade) {
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal()}}).first, 200);
  const std::string journal = service_->JournalPathGet();
  const auto sizeBefore = fs::file_size(journal);
  const json before = State();
  // A disk that takes a few bytes and then is full.
  const platform::CWriteCall system = platform::ReplaceWriteCall(
      [](int descriptor, const char* data, std::size_t size) -> long {
        // Takes 8 bytes while more than 8 remain and then fails. A line of 20 bytes, its rest
        // retried, goes out as 8 and 8 and fails on the last 4, so part of it has reached the file
        // by then.
        if (size > 8) return static_cast<long>(::write(descriptor, data, 8));
        errno = ENOSPC;
        return -1;
      });
  const auto [status, body] = Change({{"kind", "unplace"}, {"signal", PlacedSignal()}});
  // The real call is put back before the first check, so no later write meets the full disk.
  platform::ReplaceWriteCall(system);
  EXPECT_EQ(status, 500);
  EXPECT_NE(body["error"].get<std::string>().find("No space left"), std::string::npos) << body;
  EXPECT_EQ(State(), before);
  EXPECT_EQ(fs::file_size(journal), sizeBefore);  // no line cut short left behind
  // With room again the same change succeeds, and reopening finds two whole steps.
  ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal()}}).first, 200);
  Open();
  EXPECT_EQ(State()["journal"], 2);
}

TEST_F(PlanServiceTest, UnsavedCountsTheWayBackToTheSavedPlan) {
  const auto unplace = [&](std::size_t skip) {
    // A failed ASSERT returns only from this lambda; the test itself goes on.
    ASSERT_EQ(Change({{"kind", "unplace"}, {"signal", PlacedSignal(skip)}}).first, 200);
  };
  unplace(0);
  unplace(0);
  ASSERT_EQ(Post("/api/save").first, 200);
  ASSERT_EQ(Post("/api/undo").first, 200);
  ASSERT_EQ(Post("/api/undo").first, 200);
  // The save happened two steps in, so after two undos the saved plan is two redos away.
  EXPECT_EQ(service_->UnsavedGet(), 2u);
  unplace(5);  // a new way: the saved plan is two undos and this step away
  EXPECT_EQ(service_->UnsavedGet(), 3u);
  ASSERT_EQ(Post("/api/undo").first, 200);
  EXPECT_EQ(service_->UnsavedGet(), 2u);
  ASSERT_EQ(Post("/api/save").first, 200);
  EXPECT_EQ(service_->UnsavedGet(), 0u);
}

TEST_F(PlanServiceTest, TheDiskFileChangingIsShown) {
  EXPECT_EQ(State()["diskNewer"], false);
  { std::ofstream(design_, std::ios::app) << "\n"; }
  EXPECT_EQ(State()["diskNewer"], true);
  // A file changed on the disk does not stop a save, which makes file and plan agree again.
  ASSERT_EQ(Post("/api/save").first, 200);
  EXPECT_EQ(State()["diskNewer"], false);
}

}  // namespace
}  // namespace plan
