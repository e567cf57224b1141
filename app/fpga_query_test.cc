// End-to-end tests: the built fpga-query program run on the shipped sample and on small design
// files of the tests' own, checking its output and exit status.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/design_generator.h"

// POSIX leaves the declaration of this variable to the program. RunProgram hands it to the child,
// which so runs with the test's own environment, PATH included.
extern char** environ;

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The outcome of one child process. A status of -1 means that it was not started, 0 to 255 is its
// exit status, and a death by signal gives 128 plus the signal's number, as shells report it: an
// abort, signal 6, reads 134. `out` stays empty when the caller chose the file for standard
// output.
struct CRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string and no failure, so a test that depends on the file has to notice that by its
// content.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at line feeds alone. A feed at the very end adds no empty entry, and a carriage return
// stays on its line: "a\r\nb\n" gives "a\r" and "b". Tests of the CSV form therefore expect the
// \r.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives each test a folder of its own and runs child processes whose output is caught in files
// there. With files instead of pipes, a child that prints a lot cannot block while the test waits
// for its exit.
class FpgaQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart, and the test's name does
    // so for the tests within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("fpga_query_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  // remove_all deletes symbolic links without following them, so the tests can link to the program
  // or to /dev/full and the targets survive.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs fpga-query with `arguments` and `stdoutPath` (a file of the test folder by default)
  // as its standard output.
  CRun Run(std::vector<std::string> arguments, const std::string& stdoutPath = "") {
    // RunProgram starts arguments[0], so the program goes first. A path with a slash in it is used
    // as it stands, without a search along PATH.
    arguments.insert(arguments.begin(), FQ_PROGRAM);
    return RunProgram(std::move(arguments), stdoutPath);
  }

  // Runs arguments[0], found along PATH, with the other arguments.
  CRun RunProgram(std::vector<std::string> arguments, const std::string& stdoutPath = "") {
    const std::string out = stdoutPath.empty() ? (folder_ / "stdout").string() : stdoutPath;
    const std::string err = (folder_ / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC empties the file at each run, so a second run in the same test overwrites the first
    // one's capture; the earlier text lives on only in the CRun already returned.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers lead into the strings of `arguments`, which is taken by value for that reason:
    // data() gives the writable text argv asks for. The vector must stay unchanged until the
    // spawn, and the list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    CRun run;
    // posix_spawnp returns an error number, with 0 for success, and does not report through errno.
    // After a failure there is no child to wait for and `status` keeps its -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // Waits for the child's end before the capture files are read below; read earlier, they
      // could hold half of its output.
      waitpid(pid, &status, 0);
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // A path given by the caller is not read back: it may be a device such as /dev/full, and a
    // caller who wants the content of a file reads it with FileText.
    if (stdoutPath.empty()) run.out = FileText(out);
    run.err = FileText(err);
    return run;
  }

  // Puts `text` into a file of the test folder, replacing one of the same name, and returns the
  // full path for use on a command line. The unnamed stream closes at the end of its statement, so
  // the file is complete before a child opens it. Bytes go out as given, NULs included. A folder
  // within `name` must exist already.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A design of one part with the given extra members of "design" (a JSON text, each
  // member followed by a comma).
  std::string WriteDesign(const std::string& name, const std::string& designMembers) {
    // The extra members stand ahead of "part", which closes the object. That is why each one
    // brings its own comma, and why an empty text still leaves valid JSON.
    return Write(name, R"({"version": 1,
      "library": {"vendors": [{"name": "Acme", "tools": [{"name": "Studio", "families": [
                   {"name": "AX", "devices": [{"name": "AX-1", "packages": ["P1", "P2"]}]}]}]}],
                  "pins": [{"id": "A1", "function": "IO_A1", "bank": "1"}]},
      "design": {)" + designMembers +
                           R"(
        "part": {"vendor": "Acme", "tool": "Studio", "family": "AX", "device": "AX-1", "package": "P1"}}})");
  }

  // Besides what a test puts here, RunProgram keeps its captures here under the names `stdout` and
  // `stderr`, which a test must leave free.
  std::filesystem::path folder_;
};

// Holds the number and the order of the data sources: 44 names, checked at the first, sixth and
// last place. A source that is added or moved shows here, and the long form must follow the short
// one name by name.
TEST_F(FpgaQuery, ListGivesTheRegisteredNamesInOrderAndLongAddsKeysAndDescriptions) {
  const CRun list = Run({"list"});
  ASSERT_EQ(list.status, 0) << list.err;
  const std::vector<std::string> names = Lines(list.out);
  ASSERT_EQ(names.size(), 44u);
  EXPECT_EQ(names.front(), "get_vendors");
  EXPECT_EQ(names[5], "get_pins_numbers");
  EXPECT_EQ(names.back(), "get_signals_in_delay_p2ir");

  const CRun details = Run({"list", "--long"});
  ASSERT_EQ(details.status, 0) << details.err;
  const std::vector<std::string> lines = Lines(details.out);
  ASSERT_EQ(lines.size(), 44u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Every registered name has a description: name, keys, then at least one more word.
    std::istringstream words(lines[i]);
    std::string name, keys, first;
    words >> name >> keys >> first;
    EXPECT_EQ(name, names[i]);
    EXPECT_FALSE(first.empty());
  }
  // Index 4 is a source with four keys. They are joined by commas without blanks, in the order of
  // the hierarchy from vendor down to device.
  EXPECT_THAT(lines[4], HasSubstr("vendor_name,tool_name,family_name,device_name"));
}

// The answers on the sample, against what the sample file itself says.
TEST_F(FpgaQuery, QueriesAnswerWhatTheSampleDesignHolds) {
  // The expected answers are worked out here from the sample's JSON, apart from the program's own
  // loader. Editing the sample therefore needs no edit here, while a wrong answer still shows.
  const nlohmann::json sample = nlohmann::json::parse(FileText(FQ_SAMPLE_DESIGN));
  std::map<std::string, std::string> bankOf;
  for (const auto& pin : sample["library"]["pins"]) bankOf[pin["id"]] = pin.value("bank", "");
  // Sets, because the program is expected to answer banks and signal names sorted and without
  // repeats. ElementsAreArray compares in order, so the set's byte order is part of the check.
  std::set<std::string> banks, signalNames;
  for (const auto& pin : sample["design"]["pins"]) {
    // bankOf holds "" for a library pin that names no bank; such pins add nothing to the expected
    // answer.
    if (!bankOf[pin["libraryPin"]].empty()) banks.insert(bankOf[pin["libraryPin"]]);
  }
  for (const auto& signal : sample["design"]["signals"]) signalNames.insert(signal["name"]);
  std::vector<std::string> slew;
  for (const auto& standard : sample["library"]["properties"]["ioStandards"]) {
    // A standard may lack `values`, and `values` may lack SLEW; with the defaults both cases add
    // nothing. Unlike the sets above, this list keeps the file's order and its repeats.
    const nlohmann::json values = standard.value("values", nlohmann::json::object());
    for (const auto& value : values.value("SLEW", nlohmann::json::array())) {
      if (!value.get<std::string>().empty()) slew.push_back(value);
    }
  }
  std::vector<std::string> tools;
  for (const auto& tool : sample["library"]["vendors"][0]["tools"]) tools.push_back(tool["name"]);

  const CRun bankRun = Run({"query", "get_pins_banks"});
  EXPECT_EQ(bankRun.status, 0);
  EXPECT_THAT(Lines(bankRun.out), ElementsAreArray(banks));
  EXPECT_THAT(Lines(Run({"query", "get_signals_names"}).out), ElementsAreArray(signalNames));
  EXPECT_THAT(Lines(Run({"query", "get_signals_slew"}).out), ElementsAreArray(slew));
  const CRun toolRun =
      Run({"query", "get_tools", "--param",
           "vendor_name=" + sample["library"]["vendors"][0]["name"].get<std::string>()});
  EXPECT_EQ(toolRun.status, 0) << toolRun.err;
  EXPECT_THAT(Lines(toolRun.out), ElementsAreArray(tools));
}

// Holds the exact text of standard error for each fault and an empty standard output, so that no
// message can be taken for data. Status 1 marks a query that was well formed but that the data
// source answered with an error, such as an unknown vendor. Status 2 marks a command line refused
// before that.
TEST_F(FpgaQuery, UsageErrorsAndFailedSourcesHaveTheirStatusAndMessage) {
  struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // standard error, whole
  } const cases[] = {
      {{"query", "get_tools"},
       1,
       "fpga-query: get_tools: Vendor parameter missing (get_tools takes vendor_name; add "
       "--param vendor_name=VALUE)\n"},
      // A key the data source does not take, or one misspelt: refused, naming its keys.
      {{"query", "get_tools", "--param", "vendor=Northfield Logic"},
       2,
       "fpga-query: --param \"vendor\": get_tools takes the key vendor_name\n"},
      {{"query", "get_families", "--param", "vendor_nam=N", "--param", "tool_name=T"},
       2,
       "fpga-query: --param \"vendor_nam\": get_families takes the keys vendor_name and "
       "tool_name; did you mean vendor_name?\n"},
      {{"query", "get_vendors", "--param", "extra=1"},
       2,
       "fpga-query: --param \"extra\": get_vendors takes no parameters\n"},
      {{"chek"},
       2,
       "fpga-query: unknown command \"chek\"; did you mean check?; `fpga-query --help` lists "
       "the commands\n"},
      {{"map"},
       2,
       "fpga-query: --output is required; `fpga-query map --help` shows the usage\n"},
      // Every command's form, before or after it; a form it has not, or none at all, refused.
      {{"--format", "tcl", "pins"}, 2, "fpga-query: pins: --format tcl: pins writes csv or json\n"},
      {{"map", "--format", "json", "-o", "x.svg"},
       2,
       "fpga-query: map: --format json: map has no output forms; the name given to --output "
       "chooses it (.svg or .html)\n"},
      {{"--format", "json", "check", "--format", "junit"},
       2,
       "fpga-query: --format given twice, json before `check` and junit after it; give it "
       "once\n"},
      // "KEY=" is the key with an empty value: present, so the manager answers.
      {{"query", "get_tools", "--param", "vendor_name="},
       1,
       "fpga-query: get_tools: Unknown vendor \"\"\n"},
      {{"query", "get_pin_banks"},
       2,
       "fpga-query: unknown data source \"get_pin_banks\"; did you mean get_pins_banks?\n"},
      {{"query", "frobnicate"},
       2,
       "fpga-query: unknown data source \"frobnicate\"; `fpga-query list` shows the names\n"},
      {{"query", "get_tools", "--param", "vendor_name"},
       2,
       "fpga-query: --param \"vendor_name\": expected KEY=VALUE\n"},
      {{"query", "get_tools", "--param", "=Acme"},
       2,
       "fpga-query: --param \"=Acme\": the key is empty\n"},
      {{"query", "get_tools", "--param", "vendor_name=a", "--param", "vendor_name=b"},
       2,
       "fpga-query: --param: key \"vendor_name\" given twice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status);
    // Compared whole, with the closing line feed, so a second message or an extra warning fails
    // the case as well.
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  // CLI11's own faults are usage errors too, with status 2.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                    {"query"},
                                                    {"frob"},
                                                    {"--format", "xml", "list"},
                                                    {"list", "--frob"},
                                                    {"list", "dump"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // The first of these six is an empty command line, which counts as a usage error too. Only the
    // status is held here; the wording is left open.
    EXPECT_EQ(Run(arguments).status, 2);
  }
}

// The text searched for joins the heading to the first example line with its two blanks. A help
// formatter that reflows the footer would break it, even with every word still there.
TEST_F(FpgaQuery, HelpForTheProgramAndEachCommandShowsExamples) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"list", "--help"},
                                                    {"query", "--help"},
                                                    {"dump", "--help"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CRun run = Run(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr("Examples:\n  fpga-query "));
  }
}

// A command's options are made only once the command line names it: its help lists them, and
// none of the next command's.
TEST_F(FpgaQuery, EachCommandsHelpListsItsOwnOptions) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"list", "--long"},          {"query", "--param"},     {"pins", "--free"},
      {"import", "--bank-supply"}, {"map", "--severity"},    {"check", "--junit-warnings"},
      {"export", "--allow-unplaced"}, {"place", "--replace-all"}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [command, option] = cases[i];
    SCOPED_TRACE(command);
    const CRun run = Run({command, "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr(option));
    // The modulo closes the ring of eight: list must not show --param of query, and place, at
    // index 7, must not show --long of list, since (7 + 1) % 8 is 0.
    EXPECT_THAT(run.out, Not(HasSubstr(cases[(i + 1) % cases.size()].second)));
  }
}

// CLI11 adds type names and the descriptions of its validators to an option's help by itself. The
// two negative checks keep those additions out, so --max-size shows SIZE once and no table of
// units.
TEST_F(FpgaQuery, HelpDescribesEachOptionOnceInItsOwnWords) {
  const CRun run = Run({"--help"});
  EXPECT_THAT(run.out, HasSubstr("--max-size SIZE"));
  EXPECT_THAT(run.out, Not(HasSubstr("SIZE:SIZE")));
  EXPECT_THAT(run.out, Not(HasSubstr("kb(=1024b)")));
}

// map checks with the options check takes, so that its rings match a check run.
TEST_F(FpgaQuery, MapTakesTheSeveritiesOfCheck) {
  const std::string all = (folder_ / "all.svg").string();
  const std::string fewer = (folder_ / "fewer.svg").string();
  ASSERT_EQ(Run({"map", "-o", all}).status, 0);
  // The sample breaks both rules looked for below. Switching one off must take its id out of the
  // drawing and leave the other's, which shows that the setting reaches the one rule and not the
  // whole check.
  const CRun run = Run({"map", "--severity", "placement.unknown-pin=off", "-o", fewer});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(FileText(all), HasSubstr("placement.unknown-pin"));
  EXPECT_THAT(FileText(fewer), Not(HasSubstr("placement.unknown-pin")));
  EXPECT_THAT(FileText(fewer), HasSubstr("placement.shared-pin"));
  // The id lacks its last part, and map treats that as a usage error, rather than accepting a
  // setting without effect.
  EXPECT_EQ(Run({"map", "--severity", "placement.unknown=off", "-o", fewer}).status, 2);
}

TEST_F(FpgaQuery, VersionPrintsTheProjectsVersionOnStandardOutput) {
  const CRun run = Run({"--version"});
  EXPECT_EQ(run.status, 0);
  // The whole output is compared: the program's name, one blank, the version and a line feed,
  // which a script can split without further parsing.
  EXPECT_EQ(run.out, std::string("fpga-query ") + FQ_VERSION + "\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(FpgaQuery, ValuesStayOneLineEachAndTheJsonFormCarriesThemExactly) {
  // In a raw string the escapes belong to the JSON. The four types are therefore a, line feed, b;
  // then c, one backslash, d; then the empty text; then "e f" with its blank.
  const std::string design =
      WriteDesign("escapes.json", R"("types": ["a\nb", "c\\d", "", "e f"],)");
  const CRun lines = Run({"--design", design, "query", "get_pins_types"});
  EXPECT_EQ(lines.status, 0) << lines.err;
  // A line feed within a value is written as \n and a backslash as two, so each value keeps to one
  // line and the escapes can be undone without doubt. The empty value is an empty line.
  EXPECT_EQ(lines.out, "a\\nb\nc\\\\d\n\ne f\n");
  // --design after the command works too.
  const CRun json = Run({"query", "get_pins_types", "--format", "json", "--design", design});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\"source\":\"get_pins_types\",\"params\":{},\"ok\":true,\"values\":[\"a\\nb\","
            "\"c\\\\d\",\"\",\"e f\"]}\n");

  const CRun failed = Run({"--format", "json", "--design", design, "query", "get_families",
                           "--param", "vendor_name=Acme"});
  EXPECT_EQ(failed.status, 1);
  // A failed query in the JSON form still writes one complete object to standard output, with
  // `error` in the place of `values`. A reader can thus parse the output first and look at `ok`
  // afterwards.
  EXPECT_EQ(failed.out,
            "{\"source\":\"get_families\",\"params\":{\"vendor_name\":\"Acme\"},\"ok\":false,"
            "\"error\":\"Tool parameter "
            "missing\"}\n");
}

TEST_F(FpgaQuery, DumpWalksTheLibraryAndCallsEverySource) {
  const std::string design = WriteDesign("small.json", R"(
        "pins": [{"number": "A1", "name": "IO_A1", "libraryPin": "A1"}],
        "signals": [{"name": "clk", "ioStandard": "LVCMOS33", "direction": "in"}],)");
  const CRun run = Run({"--design", design, "dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Fifteen lines: the five library calls with their six values (two packages, one of each other
  // level) make 11, and the first two pin sources with one value each add 4.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 15);
  EXPECT_THAT(head,
              ElementsAreArray(
                  {"get_vendors", "  Acme", "get_tools vendor_name=Acme", "  Studio",
                   "get_families vendor_name=Acme tool_name=Studio", "  AX",
                   "get_devices vendor_name=Acme tool_name=Studio family_name=AX", "  AX-1",
                   "get_packages vendor_name=Acme tool_name=Studio family_name=AX device_name=AX-1",
                   "  P1", "  P2", "get_pins_numbers", "  A1", "get_pins_names", "  IO_A1"}));
  std::size_t headers = 0;
  // Values are indented by two blanks, so only a header has "get_" at its very start. rfind with
  // position 0 tests that one place and does not search the line.
  for (const std::string& line : lines) headers += line.rfind("get_", 0) == 0 ? 1 : 0;
  EXPECT_EQ(headers, 44u);  // one vendor, tool, family and device: each source once

  const CRun json = Run({"--design", design, "--format", "json", "dump"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json calls = nlohmann::json::parse(json.out);
  ASSERT_EQ(calls.size(), 44u);
  // Calls 0 to 3 ask for vendors, tools, families and devices. Call 4 is the first that needs all
  // four keys, and its values are the two packages from WriteDesign.
  EXPECT_EQ(calls[4]["params"], nlohmann::json({{"vendor_name", "Acme"},
                                                {"tool_name", "Studio"},
                                                {"family_name", "AX"},
                                                {"device_name", "AX-1"}}));
  EXPECT_EQ(calls[4]["values"], nlohmann::json({"P1", "P2"}));
  for (const auto& call : calls) {
    EXPECT_TRUE(call["ok"].get<bool>()) << call.dump();
    // The four members are source, params, ok and values; a successful call must not carry an
    // `error` as well.
    EXPECT_EQ(call.size(), 4u) << call.dump();
  }
}

TEST_F(FpgaQuery, DumpOfTheSampleAnswersEveryCall) {
  const CRun run = Run({"--format", "json", "dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json calls = nlohmann::json::parse(run.out);
  std::set<std::string> sources;
  for (const auto& call : calls) {
    sources.insert(call["source"].get<std::string>());
    EXPECT_TRUE(call["ok"].get<bool>()) << call.dump();
  }
  EXPECT_EQ(sources.size(), 44u);
  EXPECT_GT(calls.size(), 44u);  // the library walk calls the lower levels once per parent
}

TEST_F(FpgaQuery, BadDesignFilesGiveOneMessageNamingFileAndPlaceAndStatus2) {
  struct {
    std::string name;
    std::string text;
    // Text that is not JSON is placed by line and column, and a wrong value by its JSON pointer.
    // In syntax.json the stray bracket is at 2:14, after two blanks, the nine characters of
    // "library" with its quotes, a colon and a blank.
    std::string place;  // what follows "fpga-query: <path>"
  } const cases[] = {
      {"syntax.json", "{\"version\": 1,\n  \"library\": ]",
       ":2:14: syntax error while parsing value - unexpected ']'"},
      {"version.json", "{\"version\": 7}",
       ": /version: unsupported format version 7; this program reads versions 1 and 2"},
      {"field.json", "{\"version\": 1, \"library\": {\"vendors\": [{\"name\": 3}]}}",
       ": /library/vendors/0/name: expected a string, found a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.text);
    const CRun run = Run({"--design", path, "query", "get_vendors"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, StartsWith("fpga-query: " + path + c.place));
    // Lines drops the closing line feed, so a count of 1 means a single message: one fault must
    // not bring others after it.
    EXPECT_EQ(Lines(run.err).size(), 1u);
    EXPECT_EQ(run.out, "");
  }
  // Each value here is well formed, but the library has only the pin A1 and not Z9. The fault can
  // be seen only when the design's pins are matched to the library, and it is still reported with
  // the pin's place in the file.
  const std::string reference = WriteDesign(
      "reference.json", R"("pins": [{"number": "A1", "name": "n", "libraryPin": "Z9"}],)");
  const CRun unknown = Run({"--design", reference, "dump"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "fpga-query: " + reference +
                             ": /design/pins/0: Unknown library pin \"Z9\" of pin \"A1\"\n");
  // A --design given on the command line is opened even for `list`, so a wrong path is reported
  // whichever of the two commands tried here follows it.
  const CRun missing = Run({"--design", (folder_ / "none.json").string(), "list"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "fpga-query: " + (folder_ / "none.json").string() +
                             ": cannot read: No such file or directory\n");
}

// Writes each byte as two lower-case digits, high half first, which is also what Tcl's `binary
// encode hex` prints. Line feeds, NULs and blanks in a value then cannot disturb a comparison by
// lines. The bytes are taken as unsigned: 0xe9 gives 14 and 9, so "e9", where a signed char would
// be negative and no index into kDigits.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Tcl is the judge: each call's tcl output, split as a Tcl list by tclsh, gives back exactly
// the values of the call's JSON output.
TEST_F(FpgaQuery, TheTclFormIsOneListThatTclReadsBackAsTheValues) {
  // Texts that mean something to Tcl's list parser: lone braces, $ and [ ], quotes, a leading #, a
  // closing backslash, blanks at either end, line ends and a semicolon. The empty value, a NUL and
  // accented letters test the list's length and the encoding.
  const std::string tricky =
      WriteDesign("tcl.json", R"("types": ["plain", "two words", "", "{", "}", "a{b c",
      "$x", "[cmd]", "\"quoted", "#comment", "back\\slash", "\\", "line\nfeed", "car\rriage", "tab\there",
      " lead", "trail ", ";", "{a} b", "a}{b", "\u00e9t\u00e9", "nul\u0000byte", "{}", "\"", "a\\"],)");
  std::vector<std::vector<std::string>> calls;  // the fpga-query arguments of each call
  // What the Tcl script must print, built in the order of `calls`: the number of values, then each
  // value in hex on a line of its own. A call with the values "a" and "" adds "2\n61\n\n".
  std::string expected;
  for (const std::string& design : {std::string(FQ_SAMPLE_DESIGN), tricky}) {
    const CRun dump = Run({"--design", design, "--format", "json", "dump"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    for (const auto& call : nlohmann::json::parse(dump.out)) {
      std::vector<std::string> arguments = {"--design", design,  "--format",
                                            "tcl",      "query", call["source"]};
      // The JSON dump serves as the list of calls too: each source is asked again with the same
      // parameters, this time in the Tcl form.
      for (const auto& [key, value] : call["params"].items()) {
        arguments.push_back("--param");
        arguments.push_back(key + "=" + value.get<std::string>());
      }
      calls.push_back(arguments);
      expected += std::to_string(call["values"].size()) + "\n";
      for (const auto& value : call["values"]) expected += Hex(value.get<std::string>()) + "\n";
    }
  }
  // Each element as the hex of its UTF-8 bytes, after the list's length.
  std::string script =
      "foreach name $argv {\n"
      "  set f [open $name rb]; set list [encoding convertfrom utf-8 [read $f]]; close $f\n"
      "  puts [llength $list]\n"
      "  foreach e $list { puts [binary encode hex [encoding convertto utf-8 $e]] }\n"
      "}\n";
  // tclsh gets the script and then the output files as $argv, in the order in which `expected` was
  // built. The script opens them in binary mode and decodes UTF-8 itself, so Tcl translates no
  // line ends; llength and foreach then parse the text as a list, and an unbalanced brace would
  // end the script with an error.
  std::vector<std::string> tclsh = {"tclsh", Write("read.tcl", script)};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string output = (folder_ / ("call" + std::to_string(i))).string();
    const CRun run = Run(calls[i], output);
    ASSERT_EQ(run.status, 0) << run.err;
    tclsh.push_back(output);
  }
  const CRun read = RunProgram(tclsh);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, expected);
  // The small design has one parent on each level and so gives 44 calls. More than 88 in all shows
  // that the sample's wider library was walked as well.
  EXPECT_GT(calls.size(), 88u);
}

// /dev/full can be opened but fails each write with "No space left on device". Output held in a
// buffer meets that error only when it is flushed, so the program has to look at the stream once
// more before it exits, for the help and version texts too.
TEST_F(FpgaQuery, AnOutputThatCannotBeWrittenFailsTheProgram) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump"}, {"--help"}, {"query", "--help"}, {"--version"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CRun run = Run(arguments, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "fpga-query: cannot write the output: No space left on device\n");
  }
}

// Texts from the design file and the command line cannot drive the terminal: every control
// character of the lines form, the dump's headers and the messages is written as an escape.
TEST_F(FpgaQuery, ControlCharactersReachNoTerminal) {
  // The types hold sequences that set a window title and ask for the cursor's position, then a
  // tab, the control U+009B, a DEL, and accented letters, which are ordinary text and must pass
  // unchanged.
  const std::string design = WriteDesign(
      "controls.json",
      R"("types": ["\u001b]0;title\u0007", "\u001b[6n", "tab\there", "c1\u009bx", "del\u007f", "\u00e9t\u00e9"],)");
  const CRun lines = Run({"--design", design, "query", "get_pins_types"});
  EXPECT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out,
            "\\x1b]0;title\\x07\n\\x1b[6n\ntab\\x09here\nc1\\u009bx\ndel\\x7f\n\u00e9t\u00e9\n");

  // An argument can hold any bytes. A lone 0xe9 is not valid UTF-8, and the message shows it as
  // \xe9 instead of handing a broken character to the terminal.
  const CRun header =
      Run({"--design", design, "query", "get_tools", "--param", "vendor_name=\x1b[2J\xe9"});
  EXPECT_EQ(header.status, 1);
  EXPECT_EQ(header.err, "fpga-query: get_tools: Unknown vendor \"\\x1b[2J\\xe9\"\n");

  const CRun unknown = Run({"query", "\x1b[6n"});
  EXPECT_EQ(unknown.err,
            "fpga-query: unknown data source \"\\x1b[6n\"; `fpga-query list` shows the names\n");
  const std::string key = Write("key.json", "{\"version\": 1, \"\\u001b[2J\": 1}");
  const CRun file = Run({"--design", key, "list"});
  EXPECT_EQ(file.err,
            "fpga-query: " + key +
                ": /\\x1b[2J: unknown field \"\\x1b[2J\"; known fields: version, library, "
                "design\n");
  // The dump's headers: a vendor's name as a parameter of the calls below it.
  const std::string vendor = Write("vendor.json", R"({"version": 1,
      "library": {"vendors": [{"name": "\u001b[2J", "tools": [{"name": "T", "families": [
                   {"name": "F", "devices": [{"name": "D", "packages": ["P"]}]}]}]}]},
      "design": {"part": {"vendor": "\u001b[2J", "tool": "T", "family": "F", "device": "D",
                          "package": "P"}}})");
  const CRun dump = Run({"--design", vendor, "dump"});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_THAT(dump.out, HasSubstr("get_vendors\n  \\x1b[2J\nget_tools vendor_name=\\x1b[2J\n"));
  // The text above covers the first calls; this search covers the rest of the dump, where the
  // vendor's name comes back as a parameter.
  EXPECT_EQ(dump.out.find('\x1b'), std::string::npos);
  // A long name is cut.
  const CRun longName = Run({"query", std::string(100000, 'x')});
  EXPECT_EQ(longName.status, 2);
  // The message keeps the start of the name and tells its full length. With less than 400 bytes in
  // all it stays readable, even though the argument has 100000.
  EXPECT_LT(longName.err.size(), 400u);
  EXPECT_THAT(longName.err, HasSubstr("\"... (100000 bytes, cut)"));
}

// The message names the faulty word alone. In the first case a file and a command follow --desing,
// and neither appears in the text. An empty file name and a form that `list` does not write are
// not unknown options and have messages of their own.
TEST_F(FpgaQuery, UnknownOptionsAreNamedAloneWithASuggestion) {
  const std::string design = WriteDesign("d.json", "");
  struct {
    std::vector<std::string> arguments;
    std::string message;
  } const cases[] = {
      {{"--desing", design, "list"},
       "fpga-query: unknown option \"--desing\"; did you mean --design?; `fpga-query --help` "
       "lists the options\n"},
      {{"list", "--lnog"},
       "fpga-query: unknown option \"--lnog\"; did you mean --long?; `fpga-query --help` lists "
       "the options\n"},
      {{"--design", "", "list"}, "fpga-query: --design: the file name is empty\n"},
      {{"--format", "xml", "list"}, "fpga-query: list: --format xml: list writes lines, json or tcl\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.message);
  }
}

// A design file that cannot be trusted: endless, huge or with text after its document.
TEST_F(FpgaQuery, HostileDesignFilesEndWithStatus2AndAMessage) {
  // The length is passed because a plain C string would end at the NUL. The document takes 14
  // bytes, the NUL is the 15th and gives the place 1:15 below, seven letters follow, and the
  // literal's own closing NUL makes 23.
  const std::string nul = Write("nul.json", std::string("{\"version\": 1}\0garbage", 23));
  // /dev/zero gives NULs without end, so the program must stop at the first one; waiting for the
  // end of the file would take forever. The design of the third case is sound and only larger than
  // the 100 bytes allowed.
  struct {
    std::vector<std::string> arguments;
    std::string message;
  } const cases[] = {
      {{"--design", nul, "list"},
       "fpga-query: " + nul + ":1:15: text after the end of the document (a NUL byte)\n"},
      {{"--design", "/dev/zero", "list"},
       "fpga-query: /dev/zero:1:1: a NUL byte before the end of the document\n"},
      {{"--design", WriteDesign("big.json", ""), "--max-size", "100", "list"},
       "fpga-query: " + (folder_ / "big.json").string() +
           ": the file is larger than 100 bytes, the limit for a design file; --max-size SIZE "
           "raises it\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.message);
  }
}

// An endless writer on standard input: the program stops at its memory limit with a message,
// not an abort. (AddressSanitizer's allocator does not throw; only the ordinary build runs it.)
TEST_F(FpgaQuery, AnEndlessInputEndsAtTheMemoryLimitWithAMessage) {
#ifdef FQ_SANITIZED
  GTEST_SKIP() << "sanitizer allocators do not throw std::bad_alloc";
#endif
  // Vendors without end: the part library's hierarchy is gathered whole before it is checked.
  const std::string script =
      "ulimit -v 400000; { printf '{\"version\": 1, \"library\": {\"vendors\": ['; "
      "yes '{\"name\": \"v\"},'; } | \"$0\" --design /dev/stdin list";
  // sh takes the word after the script as $0, so the program's path needs no quoting inside the
  // script. ulimit -v counts in KiB, which leaves each process about 390 MiB of address space. The
  // exit status of the pipe is that of its last command, the program.
  const CRun run = RunProgram({"sh", "-c", script, FQ_PROGRAM});
  EXPECT_EQ(run.status, 2);
  // When the program has ended, `yes` fails at its next write to the pipe and ends as well, so
  // nothing is left running after the test.
  EXPECT_EQ(run.err, "fpga-query: /dev/stdin: out of memory\n");
}

// A long call's parameters are read whole and a key the data source does not take is refused,
// however many there are (the benchmark json_form/many_parameters shows the JSON form of many
// parameters written in linear time).
TEST_F(FpgaQuery, ALongCallOfUnknownKeysIsRefusedNamingTheFirst) {
  std::vector<std::string> arguments = {"--format", "json", "query", "get_vendors"};
  // The 50000 pairs come to nearly 800000 bytes of arguments. A much larger count would meet the
  // system's limit for a command line; the child would not start, and the status would be -1.
  for (int i = 0; i < 50000; ++i) {
    arguments.push_back("-p");
    arguments.push_back("k" + std::to_string(i) + "=" + std::to_string(i));
  }
  const CRun run = Run(arguments);
  EXPECT_EQ(run.status, 2);
  // k0 is the first key given. The message stops there and does not go through the other 49999.
  EXPECT_EQ(run.err, "fpga-query: --param \"k0\": get_vendors takes no parameters\n");
  EXPECT_EQ(run.out, "");
}

// ---- pins and import ----

// The sample design with every signal placed on an I/O pin of its own, a few given property
// values with awkward texts, and one signal name a spreadsheet must quote: version 2.
std::string PlacedSample(const std::string& path) {
  // ordered_json keeps the members in the order of the file, where the plain json type would sort
  // them by name.
  nlohmann::ordered_json design = nlohmann::ordered_json::parse(FileText(FQ_SAMPLE_DESIGN));
  design["version"] = 2;
  std::set<std::string> ioPins;
  for (const auto& pin : design["library"]["pins"]) {
    // rfind with position 0 tests for the prefix IO_, so pins of other functions are not offered
    // to a signal.
    if (pin["function"].get<std::string>().rfind("IO_", 0) == 0) ioPins.insert(pin["id"]);
  }
  std::vector<std::string> free;
  for (const auto& pin : design["design"]["pins"]) {
    if (ioPins.count(pin["libraryPin"])) free.push_back(pin["number"]);
  }
  std::size_t next = 0;
  // Takes every third free pin: signal 0 gets free[0], signal 1 free[3], and the last of the
  // sample's 80 signals free[237]. No place in the list is used twice, and `at` throws when the
  // list is too short, where [] would read past its end.
  for (auto& signal : design["design"]["signals"]) signal["pin"] = free.at(next++ * 3);
  auto& signals = design["design"]["signals"];
  // The note holds the separators of the property text (; and =), the comma and quote of CSV, and
  // a backslash, so that each layer of quoting has something to quote.
  signals[0]["properties"] = {{"SLEW", "FAST"}, {"NOTE", "a;b=c \"d\", e\\f"}};
  signals[1]["properties"] = {{"STRENGTH", "12"}};
  signals[2]["name"] = "bus,\"odd\"\nname";
  signals[2]["hdlName"] = "top/caf\u00e9";
  std::ofstream(path) << design.dump(2);
  return path;
}

TEST_F(FpgaQuery, PinsWritesOneRecordPerPinAsCsvOrJson) {
  const CRun csv = Run({"pins"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  // The header and 676 pins, of which F9 carries two signals and so takes two records (in
  // both forms).
  ASSERT_EQ(lines.size(), 678u);
  // The closing \r is there because CSV records end in CR and LF, and Lines cuts at the LF alone.
  EXPECT_EQ(lines[0],
            "Pin Number,Pin Name,Function,Bank,Bank Supply,Differential Pair,VREF Group,"
            "Pin Swap Group,Signal,I/O Standard,Direction,Signal Swap Group,HDL Name,"
            "Properties\r");
  const CRun json = Run({"pins", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // 676 pins and the second record of F9 make 677; the CSV form has one line more, its header.
  EXPECT_EQ(nlohmann::json::parse(json.out).size(), 677u);
  EXPECT_EQ(Run({"--format", "json", "pins"}).out, json.out);
  const CRun bad = Run({"pins", "--format", "xml"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.err, HasSubstr("--format"));
}

// Python's csv module is the judge: it reads the CSV form back into the records of the JSON
// form, quoting, line feeds and all.
TEST_F(FpgaQuery, PythonsCsvModuleReadsThePinTableBackAsTheJsonForm) {
  const std::string design = PlacedSample((folder_ / "placed.json").string());
  const std::string csv = (folder_ / "pins.csv").string();
  const std::string json = (folder_ / "pins.json").string();
  ASSERT_EQ(Run({"--design", design, "pins"}, csv).status, 0);
  ASSERT_EQ(Run({"--design", design, "pins", "--format", "json"}, json).status, 0);
  // The script turns the JSON records into the rows the CSV must have. `properties` is an object
  // in JSON and one text in CSV: key=value pairs joined by semicolons, with a backslash before
  // each \, = or ; inside a key or value. The note `a;b=c "d", e\f` thus becomes `NOTE=a\;b\=c
  // "d", e\\f`; the comma and the quotes are left to the CSV quoting.
  const std::string script =
      "import csv, json, sys\n"
      "def text(properties):\n"
      "    quote = lambda s: ''.join('\\\\' + c if c in '\\\\=;' else c for c in s)\n"
      "    return ';'.join(quote(k) + '=' + quote(v) for k, v in properties.items())\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    rows = list(csv.reader(f))\n"
      "with open(sys.argv[2], encoding='utf-8') as f:\n"
      "    records = json.load(f)\n"
      "keys = list(records[0].keys())\n"
      "expected = [[text(r[k]) if k == 'properties' else r[k] for k in keys] for r in records]\n"
      "assert len(rows) == len(records) + 1, (len(rows), len(records))\n"
      "for i, (row, want) in enumerate(zip(rows[1:], expected)):\n"
      "    assert row == want, (i, row, want)\n"
      "print(len(rows) - 1, sum(1 for r in records if r['signal']))\n";
  const CRun read = RunProgram({"python3", Write("read.py", script), csv, json});
  ASSERT_EQ(read.status, 0) << read.err;
  // 676 rows, 80 of them with a signal. PlacedSample gives each signal a pin of its own, so no pin
  // needs a second row as F9 does in the plain sample.
  EXPECT_EQ(read.out, "676 80\n");
}

// The sample as it is, with two signals on pin F9: its pin table (two rows for F9) imports back
// to the same design, the same answers and the same check report.
TEST_F(FpgaQuery, ThePinTableOfASharedPinImportsBack) {
  const std::string csv = (folder_ / "pins.csv").string();
  ASSERT_EQ(Run({"pins"}, csv).status, 0);
  const std::string imported = (folder_ / "imported.json").string();
  const CRun import = Run({"import", "--pins", csv, "--template", FQ_SAMPLE_DESIGN, "-o", imported});
  ASSERT_EQ(import.status, 0) << import.err;
  // The dump asks each data source and its JSON form carries the values exactly, so equal texts
  // mean equal answers throughout.
  EXPECT_EQ(Run({"--design", imported, "--format", "json", "dump"}).out,
            Run({"--format", "json", "dump"}).out);
  // The check reports the shared pin as before. (A placement on a pin the part lacks has no row
  // in a pin table: that signal comes back unplaced.)
  const std::string shared =
      "error placement.shared-pin signal=led[5], led[6] pin=F9 bank=14: Pin F9 (bank 14) "
      "carries 2 signals: led[5], led[6].";
  EXPECT_THAT(Run({"check"}).out, HasSubstr(shared));
  EXPECT_THAT(Run({"--design", imported, "check"}).out, HasSubstr(shared));
  // Closes the circle: the table of the imported design is, byte for byte, the one it was made
  // from.
  EXPECT_EQ(Run({"--design", imported, "pins"}).out, FileText(csv));
}

// Exported with `pins` and imported with the original as template, a design whose signals
// each sit on a pin of their own answers all 44 data sources as before, and has the same pin
// table.
TEST_F(FpgaQuery, APinTableImportedWithItsDesignAsTemplateGivesTheSameAnswers) {
  const std::string design = PlacedSample((folder_ / "placed.json").string());
  const std::string csv = (folder_ / "pins.csv").string();
  ASSERT_EQ(Run({"--design", design, "pins"}, csv).status, 0);
  const std::string imported = (folder_ / "imported.json").string();
  const CRun import = Run({"import", "--pins", csv, "--template", design, "-o", imported});
  ASSERT_EQ(import.status, 0) << import.err;
  // A table the program has written itself must also come back without a warning.
  EXPECT_EQ(import.err, "");
  const CRun before = Run({"--design", design, "--format", "json", "dump"});
  const CRun after = Run({"--design", imported, "--format", "json", "dump"});
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out, before.out);
  std::set<std::string> sources;
  for (const auto& call : nlohmann::json::parse(after.out)) sources.insert(call["source"]);
  // Keeps the comparison above from passing on two dumps that are equal but incomplete.
  EXPECT_EQ(sources.size(), 44u);
  EXPECT_EQ(Run({"--design", imported, "pins"}).out, Run({"--design", design, "pins"}).out);
}

TEST_F(FpgaQuery, AFailedImportNamesThePlaceAndLeavesNoFileBehind) {
  const std::string csv = Write("pins.csv", "Pin,Bank\nA1,1\nA2,2\n");
  const std::string output = (folder_ / "out.json").string();
  // The full name of the part, which these imports need because they have no template. With it
  // complete, the faults left are those each case puts in.
  const std::vector<std::string> part = {"--vendor", "V",        "--tool", "T",         "--family",
                                         "F",        "--device", "D",      "--package", "P"};
  const auto import = [&](std::vector<std::string> arguments) {
    // Each case brings its own inputs; the command goes in front, the part and the output behind.
    // The output path is the same every time, so the listing further down shows whether one of
    // these runs wrote it.
    arguments.insert(arguments.begin(), "import");
    arguments.insert(arguments.end(), part.begin(), part.end());
    arguments.insert(arguments.end(), {"-o", output});
    return Run(arguments);
  };
  const std::string pcf = Write("top.pcf", "set_io led A1\nset_io led2 A1\n");
  const CRun twice = import({"--pins", csv, "--placement", pcf});
  EXPECT_EQ(twice.status, 2);
  // Column 8 is where the signal's name starts, after `set_io` and a blank. The second line is the
  // one at fault, and the first is cited as the earlier use of the pin.
  EXPECT_EQ(twice.err, "fpga-query: " + pcf + ":2:8: pin \"A1\" placed twice: signal \"led\" is " +
                           "placed on it at " + pcf + ":1:8\n");
  // A typo and a duplicate in one file, and a fault of another file: one run names them all.
  const std::string typos = Write("typos.pcf", "set_io led A9\nset_io led2 A1\nset_io led3 A1\n");
  const CRun all = import({"--pins", Write("bad.csv", "Pin,Bank\nA1,1\nA1,2\nA2,1\n"),
                           "--placement", typos, "--placement", pcf});
  // With a duplicate in the pin table the report holds that fault alone. The faults of the
  // placement file appear in the next run, where the table is good.
  EXPECT_EQ(all.status, 2);
  EXPECT_EQ(all.err, "fpga-query: " + (folder_ / "bad.csv").string() +
                         ":3:1: duplicate pin \"A1\", also on line 2\n");
  const CRun both = import({"--pins", csv, "--placement", typos});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "fpga-query: " + typos + ":1:12: pin \"A9\" is not a pin of the part D P; did "
                      "you mean A1 or A2?\nfpga-query: " + typos + ":3:8: pin \"A1\" placed twice: "
                      "signal \"led2\" is placed on it at " + typos + ":2:8\n");
  const CRun quoting = import({"--pins", Write("bad.csv", "Pin,Bank\nA1,\"1\n")});
  EXPECT_EQ(quoting.status, 2);
  EXPECT_THAT(quoting.err, HasSubstr("bad.csv:2:4: a quoted field is not closed"));
  const CRun missing = import({"--pins", (folder_ / "none.csv").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("none.csv: cannot read: No such file or directory"));
  // Written out in full, since the `import` helper would add an -o of its own. The inputs are good
  // and only the output fails, which gives status 1 where the bad inputs gave 2.
  const CRun folder = Run({"import", "--pins", csv, "--vendor", "V", "--tool", "T", "--family", "F",
                           "--device", "D", "--package", "P", "-o", folder_.string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_THAT(folder.err, HasSubstr(": cannot write: Is a directory"));
  // Nothing written, no temporary file left.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, hence the sort. The six names expected are the four
  // inputs written above and the two capture files; an out.json or a temporary file left over
  // would be a seventh.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ::testing::ElementsAre("bad.csv", "pins.csv", "stderr", "stdout", "top.pcf",
                                            "typos.pcf"));

  // A chip database can list several packages, so the import has to be told which one; the message
  // must name the option to add.
  const CRun usage = Run({"import", "--chipdb", csv, "-o", output});
  EXPECT_EQ(usage.status, 2);
  EXPECT_THAT(usage.err, HasSubstr("--package"));
}

// An output that cannot be written is exit status 1 for every command that writes a file, as
// for standard output: a folder in its place, or a device that takes no more (/dev/full, through
// a link whose name the drawing accepts).
TEST_F(FpgaQuery, AnOutputFileThatCannotBeWrittenIsStatus1ForEveryCommand) {
  // The clean design takes each command as far as its output. With unplaced signals, export would
  // stop before writing, and with status 1 as well.
  const std::string design = FQ_CLEAN_DESIGN;
  const std::string pins = (folder_ / "pins.csv").string();
  ASSERT_EQ(Run({"--design", design, "pins"}, pins).status, 0);
  const std::vector<std::vector<std::string>> commands = {
      {"import", "--pins", pins, "--template", design},
      {"--design", design, "map"},
      {"--design", design, "export", "--format", "pcf"},
      {"--design", design, "place"},
  };
  const std::string unwritable = (folder_ / "taken.svg").string();
  std::filesystem::create_directory(unwritable);
  const std::string full = (folder_ / "full.svg").string();
  std::filesystem::create_symlink("/dev/full", full);
  for (const std::string& target : {unwritable, full}) {
    // Copied, not referenced: -o is added to the copy, and the next target needs the command
    // without it.
    for (std::vector<std::string> arguments : commands) {
      arguments.insert(arguments.end(), {"-o", target});
      SCOPED_TRACE(testing::PrintToString(arguments));
      const CRun run = Run(arguments);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_THAT(run.err, HasSubstr("cannot write"));
    }
  }
  // The folder still exists, and no temporary file was left inside it.
  EXPECT_TRUE(std::filesystem::is_empty(unwritable));
}

// Every file a command reads is bounded by --max-size: an endless one (/dev/zero) is refused
// as soon as the limit is passed, naming the file and the limit.
TEST_F(FpgaQuery, EveryInputFileIsBoundedByMaxSize) {
  const std::string csv = Write("pins.csv", "Pin,Bank\nA1,1\n");
  const std::string output = (folder_ / "out.json").string();
  const std::vector<std::string> part = {"--vendor", "V", "--tool", "T", "--family", "F",
                                         "--device", "D", "--package", "P", "-o", output};
  // Returns `first` with `more` behind it. Since `first` is a copy, the calls can be nested: the
  // limit, then the command with its input, then the options of the part.
  const auto with = [](std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  };
  const std::vector<std::string> limit = {"--max-size", "1M"};  // the sample design is within
  const std::vector<std::vector<std::string>> cases = {
      with(limit, {"check", "--rules", "/dev/zero"}),
      with(limit, {"map", "--rules", "/dev/zero", "-o", (folder_ / "m.svg").string()}),
      with(limit, with({"import", "--pins", "/dev/zero"}, part)),
      with(limit, with({"import", "--pins", csv, "--placement", "/dev/zero"}, part)),
      with(limit, with({"import", "--pins", csv, "--template", "/dev/zero"}, part)),
      with(limit, with({"import", "--chipdb", "/dev/zero"}, part)),
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CRun run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    // 1M is read as 1 MiB. The complaint is about size and not content: these files are taken in
    // up to the limit before a fault in their text is reported, while `--design /dev/zero` ends at
    // its first NUL.
    EXPECT_EQ(run.err,
              "fpga-query: /dev/zero: the file is larger than 1 MiB, the limit for an input file; "
              "--max-size SIZE raises it\n");
  }
  // The import cases share this path, so one check covers them: a refused input must leave no
  // output behind.
  EXPECT_FALSE(std::filesystem::exists(output));
}

// An output that is a device or a link is written through, never replaced by a file.
TEST_F(FpgaQuery, ImportWritesADeviceInPlaceAndFollowsALink) {
  const std::string csv = Write("pins.csv", "Pin,Bank\nA1,1\n");
  const std::vector<std::string> part = {"--vendor", "V", "--tool", "T", "--family", "F",
                                         "--device", "D", "--package", "P"};
  const auto import = [&](const std::string& output) {
    std::vector<std::string> arguments = {"import", "--pins", csv, "-o", output};
    arguments.insert(arguments.end(), part.begin(), part.end());
    return Run(arguments);
  };
  // The link's target is relative and does not exist yet. The import has to create real.json
  // beside the link, where a rename onto the given path would have put a file in place of the
  // link.
  std::filesystem::create_symlink("real.json", folder_ / "link.json");
  EXPECT_EQ(import((folder_ / "link.json").string()).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.json"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "real.json"));
  const std::string full = (folder_ / "full").string();
  // 1 and 7 are the numbers of /dev/full on Linux. The device is made in the test's folder, so
  // that if it were replaced, the system's own would stay untouched. Making devices takes
  // privileges, hence the skip.
  if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "devices cannot be made here";
  }
  const CRun run = import(full);
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr("No space left on device"));
  // Had the output been renamed into place, this path would now be a regular file.
  EXPECT_TRUE(std::filesystem::is_character_file(full));
}

TEST_F(FpgaQuery, ImportTakesBankSuppliesFromTheTableAndTheCommandLine) {
  const std::string csv =
      Write("pins.csv", "Pin,Bank,Bank Supply\r\nA1,0,3.3\r\nA2,0,\r\nB1,1,\r\nC1,2,1.8\r\n");
  const std::string output = (folder_ / "out.json").string();
  const std::vector<std::string> base = {"import", "--pins",    csv,        "--vendor", "V",
                                         "--tool", "T",         "--family", "F",        "--device",
                                         "D",      "--package", "P",        "-o",       output};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> arguments = base;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Run(arguments);
  };
  // Bank 1 has no supply in the table and takes 2.5 from the command line; bank 2 has 1.8 there
  // and is overruled with 1.2. A2 leaves its field blank and yet shows 3.3 below, because the
  // supply belongs to bank 0, which has it from A1.
  const CRun import = with({"--bank-supply", "1=2.5", "--bank-supply", "2=1.2"});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_THAT(Lines(Run({"--design", output, "pins"}).out),
              ::testing::ElementsAre(
                  ::testing::StartsWith("Pin Number,"), ::testing::StartsWith("A1,A1,,0,3.3,"),
                  ::testing::StartsWith("A2,A2,,0,3.3,"), ::testing::StartsWith("B1,B1,,1,2.5,"),
                  ::testing::StartsWith("C1,C1,,2,1.2,")));
  // A template's supplies stay, bank by bank, where the command line gives none.
  const std::string again = (folder_ / "again.json").string();
  // Neither a pin table nor the part is given; the template brings both. Only bank 1 changes, from
  // 2.5 to 1.8, while banks 0 and 2 keep 3.3 and 1.2.
  const CRun templated =
      Run({"import", "--template", output, "--bank-supply", "1=1.8", "-o", again});
  ASSERT_EQ(templated.status, 0) << templated.err;
  EXPECT_THAT(Lines(Run({"--design", again, "pins"}).out),
              ::testing::ElementsAre(::testing::_, ::testing::StartsWith("A1,A1,,0,3.3,"),
                                     ::testing::_, ::testing::StartsWith("B1,B1,,1,1.8,"),
                                     ::testing::StartsWith("C1,C1,,2,1.2,")));
  const struct {
    std::vector<std::string> more;
    const char* message;
  } faults[] = {
      {{"--bank-supply", "9=3.3"}, "--bank-supply 9=3.3: no pin is in bank \"9\""},
      {{"--bank-supply", "1=3.3V"}, "--bank-supply 1=3.3V: not a voltage"},
      {{"--bank-supply", "3.3"}, "--bank-supply 3.3: expected BANK=VOLTS"},
      {{"--bank-supply", "1=3.3", "--bank-supply", "1=2.5"}, "bank 1 given twice"},
  };
  // A supply is a bare number, so 3.3V with its unit is refused, and a bank must have at least one
  // pin. A bank given twice is an error even though the later value could simply win.
  for (const auto& fault : faults) {
    const CRun refused = with(fault.more);
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, HasSubstr(fault.message));
  }
  Write("pins.csv", "Pin,Bank,Bank Supply\r\nA1,0,3.3\r\nA2,0,2.5\r\n");
  const CRun conflict = with({});
  EXPECT_EQ(conflict.status, 2);
  EXPECT_THAT(conflict.err, HasSubstr("pins.csv:3:6: bank 0 is given the supply 2.5 V here and "
                                      "3.3 V in an earlier row"));
}

TEST_F(FpgaQuery, ExportWritesTheFormsAndRefusesUnplacedSignalsUnlessAllowed) {
  // The smallest design with both kinds of signal: led sits on pin 2, spare has no pin. The same
  // file serves the refused and the allowed runs.
  const std::string design = Write("plan.json", R"({"version": 2,
    "library": {"vendors": [{"name": "V", "tools": [{"name": "T", "families": [{"name": "F",
      "devices": [{"name": "D", "packages": ["P"]}]}]}]}],
      "pins": [{"id": "1", "function": "IO", "bank": "0"}, {"id": "2", "function": "IO", "bank": "0"}]},
    "design": {"part": {"vendor": "V", "tool": "T", "family": "F", "device": "D", "package": "P"},
      "pins": [{"number": "1", "name": "IO1", "libraryPin": "1"},
               {"number": "2", "name": "IO2", "libraryPin": "2"}],
      "signals": [{"name": "led", "direction": "out", "pin": "2"},
                  {"name": "spare", "direction": "in"}]}})");
  const std::string pcf = (folder_ / "top.pcf").string();
  const CRun refused = Run({"--design", design, "export", "--format", "pcf", "-o", pcf});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("export: signal \"spare\" is not placed\n"));
  // Refusal comes before writing, so not even the placed led reaches a file that a later tool
  // could take for the full plan.
  EXPECT_FALSE(std::filesystem::exists(pcf));
  const CRun allowed =
      Run({"--design", design, "export", "--format", "pcf", "-o", pcf, "--allow-unplaced"});
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_THAT(allowed.err, HasSubstr("warning: export: signal \"spare\" is not placed; left out"));
  EXPECT_EQ(FileText(pcf), "# Pin placement written by fpga-query export\nset_io led 2\n");
  const CRun verilog =
      Run({"--design", design, "export", "--format", "verilog", "--allow-unplaced"});
  EXPECT_EQ(verilog.status, 0);
  // spare is missing from the port list, and led, now the last port, has no comma after it.
  // Standard output carries the module here, since no -o is given.
  EXPECT_THAT(verilog.out, HasSubstr("module top (\n  output wire led\n);"));
  // The form's name is checked while the command line is parsed, so an unknown one is a usage
  // error and not a failed export.
  const CRun unknown = Run({"--design", design, "export", "--format", "ucf"});
  EXPECT_EQ(unknown.status, 2);
}

TEST_F(FpgaQuery, ImportsAChipDatabasePackageWithPlacements) {
  // A chip database cut down to one device with a grid of 6 by 5 tiles and one package, qn8, of
  // four pins. A pin's row gives its number, the tile's x and y, and the pad within the tile.
  const std::string chipdb = Write("chipdb-tiny.txt",
                                   ".device tiny 6 5 100\n.pins qn8\n1 0 1 0\n2 0 2 1\n3 5 2 0\n"
                                   "4 2 4 1\n\n");
  const std::string pcf =
      Write("top.pcf", "set_io -io_std SB_LVCMOS clk 3\nset_frequency clk 12\n");
  const std::string output = (folder_ / "out.json").string();
  const CRun import =
      Run({"import", "--chipdb", chipdb, "--package", "qn8", "--vendor", "Lattice", "--tool",
           "icestorm", "--family", "iCE40", "--device", "tiny", "--placement", pcf, "-o", output});
  ASSERT_EQ(import.status, 0) << import.err;
  // A device the family's profile does not describe keeps its pins bare, and says so.
  EXPECT_EQ(import.err, "fpga-query: warning: " + chipdb +
                            ":1:9: device \"tiny\" is not one the iCE40 profile describes (it "
                            "describes 384 1k 8k 5k u4k lm4k): its pins get no functions, pairs "
                            "or I/O standards\n"
                            "fpga-query: warning: " +
                            pcf +
                            ":2:1: set_frequency ignored: the design has no place for it (further "
                            "ones not reported)\n");
  // The banks follow from the edge a pin's tile lies on. Pins 1 and 2 have x = 0, the left edge,
  // bank 3; pin 3 has x = 5, the right edge, bank 1; pin 4 has y = 4, the top, bank 0. No pin is
  // on the bottom edge, so bank 2 is absent.
  EXPECT_EQ(Run({"--design", output, "query", "get_pins_banks"}).out, "0\n1\n3\n");
  EXPECT_EQ(Run({"--design", output, "query", "get_signals_iostandards"}).out, "SB_LVCMOS\n");
  // Pin 3 carries clk from the placement file, with the standard given by -io_std. A set_io line
  // states no direction, and the signal comes out as inout.
  EXPECT_THAT(Lines(Run({"--design", output, "pins"}).out),
              ::testing::Contains("3,3,,1,,,,,clk,SB_LVCMOS,inout,,,\r"));
  EXPECT_EQ(
      Run({"--design", output, "query", "get_packages", "--param", "vendor_name=Lattice", "--param",
           "tool_name=icestorm", "--param", "family_name=iCE40", "--param", "device_name=tiny"})
          .out,
      "qn8\n");
}

// ---- check ----

// The report that README.md shows for `command` (`fpga-query check` on the sample unless
// given): the indented lines after the command's line.
std::vector<std::string> ReadmeCheckReport(
    const std::string& command = "    $ build/default/app/fpga-query check") {
  // Collects lines from the one equal to `command` up to the first that is not indented by four
  // blanks or that starts the next command with `$`, and takes the four blanks off. A command that
  // README does not hold gives an empty list.
  std::vector<std::string> report;
  bool inside = false;
  for (const std::string& line : Lines(FileText(FQ_SOURCE_DIR "/README.md"))) {
    if (line == command) {
      inside = true;
    } else if (inside && line.rfind("    ", 0) == 0 && line.rfind("    $", 0) != 0) {
      report.push_back(line.substr(4));
    } else if (inside) {
      break;
    }
  }
  return report;
}

TEST_F(FpgaQuery, CheckOfTheSampleReportsItsDocumentedViolationsAndFails) {
  const CRun run = Run({"check"});
  // Status 1 stands for violations found, not for a run that broke down: the report is on standard
  // output, and standard error stays empty.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "");
  // README is the expected text. A change to a rule's message, to the order of the report or to
  // the sample has to be carried over to README, or this fails.
  EXPECT_THAT(Lines(run.out), ElementsAreArray(ReadmeCheckReport()));
  EXPECT_THAT(run.out, HasSubstr("check: 7 errors, 1 warning; 19 rules run on 80 signals and "
                                 "676 pins\n"));
}

// README's real part: the iCEstick's package imported with the shipped placement file, and
// the report of its check.
TEST_F(FpgaQuery, CheckOfTheReadmesRealPartGivesItsDocumentedReport) {
  const std::string chipdb = "/usr/share/fpga-icestorm/chipdb/chipdb-1k.txt";
  // The database belongs to the system's installation of icestorm, so a machine without it skips
  // the test and does not fail it.
  if (!std::filesystem::exists(chipdb)) GTEST_SKIP() << chipdb << " is not installed";
  const std::string design = (folder_ / "icestick.json").string();
  const CRun import = Run({"import", "--chipdb", chipdb, "--package", "tq144", "--vendor",
                           "Lattice", "--tool", "icestorm", "--family", "iCE40", "--device", "HX1K",
                           "--placement", FQ_SOURCE_DIR "/app/samples/icestick.pcf", "-o", design});
  ASSERT_EQ(import.status, 0) << import.err;
  const CRun run = Run({"--design", design, "check"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> report =
      ReadmeCheckReport("    $ build/default/app/fpga-query --design icestick.json check");
  // An empty report would mean that README no longer holds this exact command line. Asserting it
  // first keeps that apart from a difference in the report itself.
  ASSERT_FALSE(report.empty());
  EXPECT_THAT(Lines(run.out), ElementsAreArray(report));
}

TEST_F(FpgaQuery, CheckOfTheCleanExamplePasses) {
  const CRun run = Run({"--design", FQ_CLEAN_DESIGN, "check"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The counts are held along with the status, so that a run which skipped its rules or read no
  // signals could not pass for a good one.
  EXPECT_EQ(run.out, "check: 0 errors, 0 warnings; 19 rules run on 80 signals and 676 pins\n");
}

TEST_F(FpgaQuery, CheckTakesRulesFilesAndSeverities) {
  const std::string rules = Write("rules.json", R"({"rules": [
    {"id": "board.leds", "severity": "warning", "signals": "led*", "attribute": "ioStandard",
     "equals": "LVCMOS25", "message": "LEDs run at 2.5 V"}]})");
  const CRun warned = Run({"--design", FQ_CLEAN_DESIGN, "check", "--rules", rules});
  EXPECT_EQ(warned.status, 0) << warned.err;  // warnings only
  EXPECT_THAT(warned.out, HasSubstr("warning board.leds signal=led[0] pin="));
  EXPECT_THAT(warned.out, HasSubstr(": LEDs run at 2.5 V: signal led[0] has ioStandard "
                                    "\"LVCMOS33\", which should be \"LVCMOS25\".\n"));
  // Eight signals match `led*`, and each breaks the rule once. The rule from the file joins the 19
  // built-in ones, which makes 20.
  EXPECT_THAT(warned.out, HasSubstr("check: 0 errors, 8 warnings; 20 rules run"));

  // A severity on the command line overrules the one in the rules file: the eight warnings become
  // errors, and the status becomes 1. A rule set to `off` is not counted as run, so 20 rules
  // become 19.
  const CRun raised = Run({"--design", FQ_CLEAN_DESIGN, "check", "-r", rules, "--severity",
                           "board.leds=error", "-s", "property.unknown=off"});
  EXPECT_EQ(raised.status, 1);
  EXPECT_THAT(raised.out, HasSubstr("check: 8 errors, 0 warnings; 19 rules run"));
}

TEST_F(FpgaQuery, CheckUsageErrorsAndBadRulesFilesGiveStatus2AndSayWhere) {
  // The brace at fault stands at 2:10, after two blanks, an opening brace, the four characters of
  // "id" with its quotes, a colon and a blank.
  const std::string broken = Write("broken.json", "{\"rules\": [\n  {\"id\": }]}");
  // Valid JSON with the expected members; the fault is the name of the data source, one letter
  // short of get_pins_banks. It is found when the name is looked up and is placed by a JSON
  // pointer, as there is no syntax error to give a line for.
  const std::string unknown = Write("unknown.json", R"({"rules": [{"id": "a", "signals": "*",
      "attribute": "pin", "oneOf": {"source": "get_pin_banks"}}]})");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"check", "--rules", broken},
       "fpga-query: " + broken + ":2:10: syntax error while parsing value - unexpected '}'"},
      {{"check", "--rules", unknown},
       "fpga-query: " + unknown +
           ": /rules/0/oneOf/source: unknown data source "
           "\"get_pin_banks\". Did you mean get_pins_banks"},
      {{"check", "--rules", "/nonexistent/rules.json"},
       "fpga-query: /nonexistent/rules.json: cannot read: No such file or directory"},
      {{"check", "--severity", "placement.unplace=off"},
       "fpga-query: --severity: unknown rule id \"placement.unplace\"; did you mean "
       "placement.unplaced"},
      {{"check", "--severity", "placement.unplaced=fatal"},
       "fpga-query: --severity \"placement.unplaced=fatal\": the severity \"fatal\" is none of "
       "error, warning, off"},
      {{"check", "--severity", "placement.unplaced"},
       "fpga-query: --severity \"placement.unplaced\": expected ID=error|warning|off"},
      {{"--format", "tcl", "check"},
       "fpga-query: check: --format tcl: check writes lines, json or junit"},
      {{"check", "--format", "xml"}, "fpga-query: check: --format xml: check writes lines, json or junit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // Nothing of a report may come before a usage error, so a program reading standard output gets
    // either a complete report or nothing.
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(FpgaQuery, CheckJsonFormGivesEveryViolationWithItsObjectsAndTheCounts) {
  const CRun run = Run({"check", "--format", "json"});
  EXPECT_EQ(run.status, 1) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  // The 7 errors and the 1 warning of the summary below.
  ASSERT_EQ(report["violations"].size(), 8u);
  // The index depends on the order of the report: a violation added to the sample ahead of the
  // shared pin moves it, and this test has to follow.
  const nlohmann::json& shared = report["violations"][2];
  EXPECT_EQ(shared["rule"], "placement.shared-pin");
  EXPECT_EQ(shared["severity"], "error");
  EXPECT_EQ(shared["signal"], "led[5], led[6]");
  EXPECT_EQ(shared["bank"], "14");
  EXPECT_EQ(report["summary"], nlohmann::json({{"errors", 7},
                                               {"warnings", 1},
                                               {"rulesRun", 19},
                                               {"signalsChecked", 80},
                                               {"pinsChecked", 676}}));
  // 19 entries against 8 violations, so at least 11 rules are listed with none: a reader can tell
  // a rule that passed from one that was not run.
  ASSERT_EQ(report["rules"].size(), 19u);
  EXPECT_EQ(
      report["rules"][1],
      nlohmann::json({{"id", "bank.voltage-conflict"}, {"severity", "error"}, {"violations", 1}}));
  // The same run as `--format json` before the command.
  EXPECT_EQ(Run({"--format", "json", "check"}).out, run.out);
}

// The design loader's walk comes from a plug-in found beside the program's own file, its real
// path, for a large design (a small one is read by the stream path); without it, the program
// says so once and gives the same answers and messages by the stream path. The working folder
// and the library search path never provide it.
TEST_F(FpgaQuery, ALargeDesignIsWalkedByThePluginBesideTheProgramAndReadAlikeWithoutIt) {
#ifdef FQ_SANITIZED
  GTEST_SKIP() << "sanitizer builds link the walk into the program";
#else
  const std::filesystem::path program = FQ_PROGRAM;
  const std::filesystem::path plugin = FQ_JSON_WALK_PLUGIN_FILE;
  // The way from the program's folder to the plug-in, worked out on the text of the two paths.
  // Below, a file for a copied program's plug-in is put at the same offset from the copy.
  const std::filesystem::path pluginPlace = plugin.lexically_relative(program.parent_path());
  std::string text = host::GenerateDesignText(1300, 1000);
  // Guards the premise of the test: a small design does not go through the plug-in, so a generator
  // that came to write less would leave the comparisons passing without reaching it.
  ASSERT_GT(text.size(), 450000u);
  const std::string design = Write("large.json", text);
  text.back() = ']';  // a fault at the very end, which the stream path places
  const std::string broken = Write("broken.json", text);
  const std::vector<std::vector<std::string>> commands = {
      {"--design", design, "pins"},
      {"--design", broken, "pins"},
      {"query", "get_signals_names"}};  // the sample, small
  std::vector<CRun> expected;
  for (const std::vector<std::string>& command : commands) {
    // The reference is the program in its own place, with the plug-in beside it. A warning here
    // would mean that the plug-in was not loaded, and the runs below would then compare the stream
    // path with itself.
    expected.push_back(Run(command));
    EXPECT_EQ(expected.back().err.find("warning"), std::string::npos) << expected.back().err;
  }
  ASSERT_EQ(expected[0].status, 0);
  ASSERT_EQ(expected[1].status, 2);
  EXPECT_THAT(expected[1].err, HasSubstr("broken.json:"));

  // Each place the program is run from: its folder, what it holds beside it, and what the
  // environment and the working folder offer.
  struct CPlace {
    const char* name;
    bool copy;                 // a copy of the program, else a symbolic link to it
    const char* pluginText;    // the file at the plug-in's place beside it, if any
    bool offeredElsewhere;     // the plug-in in the working folder and the library search path
    const char* loadError;     // part of the message of a plug-in that cannot be loaded
  };
  const std::vector<CPlace> places = {
      {"linked", false, nullptr, false, nullptr},
      // The folder's name, in the message, reaches the terminal escaped.
      {"missing\x1b[2J", true, nullptr, true, "No such file or directory"},
      {"not_a_library", true, "not a shared object", false, "file too short"},
  };
  for (const CPlace& c : places) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = folder_ / c.name;
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path placed = bin / "fpga-query";
    // A copy has a real path of its own, so the plug-in is looked for beside the copy. A link
    // leads back to the original program and its plug-in, which is why the "linked" case expects
    // no warning. The sample design goes along with the copy because the third command names no
    // design and falls back on the sample.
    if (c.copy) {
      std::filesystem::copy_file(program, placed);
      std::filesystem::copy_file(program.parent_path() / "sample-design.json",
                                 bin / "sample-design.json");
    } else {
      std::filesystem::create_symlink(program, placed);
    }
    const std::filesystem::path besides = (bin / pluginPlace).lexically_normal();
    if (c.pluginText != nullptr) {
      std::filesystem::create_directories(besides.parent_path());
      // Write takes a name within the test folder, so the full path is made relative to it again.
      Write(std::filesystem::relative(besides, folder_).string(), c.pluginText);
    }
    std::vector<std::string> prefix = {placed.string()};
    if (c.offeredElsewhere) {
      // Run from a folder that holds the plug-in at the same place relative to it.
      const std::filesystem::path work = folder / "work" / "bin";
      std::filesystem::create_directories((work / pluginPlace).parent_path());
      std::filesystem::copy_file(plugin, (work / pluginPlace).lexically_normal());
      // GNU env's -C changes the working folder for the child alone, and LD_LIBRARY_PATH is set
      // for it alone too. The plug-in is then on offer in both places, and the warning is expected
      // all the same.
      prefix = {"env", "-C", work.string(), "LD_LIBRARY_PATH=" + plugin.parent_path().string(),
                placed.string()};
    }
    // The path is compared as joined, with any ".." still in it, since that is how the message
    // shows it. The ESC in the folder's name is replaced by the four characters \x1b; in a
    // replacement text only $ is special, so the backslash stands for itself.
    const std::string warning =
        c.loadError == nullptr
            ? ""
            : "fpga-query: warning: cannot load the JSON parser plug-in " +
                  std::regex_replace((placed.parent_path() / pluginPlace).string(),
                                     std::regex("\x1b"), "\\x1b");
    for (std::size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE(testing::PrintToString(commands[i]));
      std::vector<std::string> arguments = prefix;
      arguments.insert(arguments.end(), commands[i].begin(), commands[i].end());
      const CRun run = RunProgram(arguments);
      EXPECT_EQ(run.status, expected[i].status);
      EXPECT_EQ(run.out, expected[i].out);
      // Commands 0 and 1 read the large files. Command 2 reads the small sample, which does not
      // call for the plug-in, so no warning is due there even where the plug-in is missing.
      const bool large = i < 2;
      if (!large || warning.empty()) {
        EXPECT_EQ(run.err, expected[i].err);
        continue;
      }
      // Said once, on one line, before the command's own messages.
      EXPECT_THAT(run.err, StartsWith(warning));
      EXPECT_THAT(run.err, HasSubstr(c.loadError));
      // The first line with its line feed. Cutting it off leaves what the program says without the
      // warning.
      const std::string said = run.err.substr(0, run.err.find('\n') + 1);
      EXPECT_THAT(said, HasSubstr("; design files are read by the slower stream parser\n"));
      // The rest must equal the reference exactly, so the warning is not repeated, and the fault
      // in the broken file is reported with the same place and wording by either path.
      EXPECT_EQ(run.err.substr(said.size()), expected[i].err);
    }
  }
#endif
}

}  // namespace
