/*
 * Renders a finished check report to a stream in one of three forms. WriteCheckReport picks the
 * writer by form, and the writers share no state: each makes its own pass over the report's
 * violations and rules. The lines and JSON forms take the error and warning totals from the
 * report, while the JUnit form counts its cases itself, because the treatment of warnings changes
 * what fails. Texts from the report are escaped as they are written, by the rule of the form in
 * hand.
 */
#include "app/output/check_output.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "app/output/terminal_text.h"
#include "app/output/xml_text.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// What a violation is about, for a test case's name: its signal, else its pin, else its bank.
std::string ObjectOf(const checks::CViolation& violation) {
  if (!violation.signal.empty()) return "signal " + violation.signal;
  if (!violation.pin.empty()) return "pin " + violation.pin;
  if (!violation.bank.empty()) return "bank " + violation.bank;
  // With no object the test case is named by the rule id alone.
  return "";
}

void WriteLines(std::ostream& out, const checks::CCheckReport& report) {
  for (const checks::CViolation& v : report.violations) {
    out << checks::SeverityText(v.severity) << ' ' << TerminalText(v.ruleId);
    if (!v.signal.empty()) out << " signal=" << TerminalText(v.signal);
    if (!v.pin.empty()) out << " pin=" << TerminalText(v.pin);
    if (!v.bank.empty()) out << " bank=" << TerminalText(v.bank);
    out << ": " << TerminalText(v.message) << '\n';
  }
  out << CheckSummaryLine(report) << '\n';
}

// Empty signal, pin and bank fields stay in as empty strings, unlike in the lines form, so each
// violation object has the same keys.
void WriteJson(std::ostream& out, const checks::CCheckReport& report) {
  Json violations = Json::array();
  for (const checks::CViolation& v : report.violations) {
    violations.push_back({{"rule", v.ruleId},
                          {"severity", checks::SeverityText(v.severity)},
                          {"signal", v.signal},
                          {"pin", v.pin},
                          {"bank", v.bank},
                          {"message", v.message}});
  }
  Json rules = Json::array();
  for (const checks::CRuleRun& rule : report.rules) {
    rules.push_back({{"id", rule.ruleId},
                     {"severity", checks::SeverityText(rule.severity)},
                     {"violations", rule.violations}});
  }
  const Json document = {{"violations", violations},
                         {"rules", rules},
                         {"summary",
                          {{"errors", report.errors},
                           {"warnings", report.warnings},
                           {"rulesRun", report.rules.size()},
                           {"signalsChecked", report.signalsChecked},
                           {"pinsChecked", report.pinsChecked}}}};
  // The replace handler writes U+FFFD for bytes that are not UTF-8; the library's default handler
  // would throw on them.
  out << document.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// Walks the rules and the violations in step, so the violations must be grouped by rule, in the
// order of report.rules. A violation out of that order would be counted in the totals but get no
// test case.
void WriteJunit(std::ostream& out, const checks::CCheckReport& report, EJunitWarnings warnings) {
  const auto fails = [warnings](const checks::CViolation& v) {
    return v.severity == checks::ESeverity::eError || warnings == EJunitWarnings::eFailure;
  };
  // The totals are attributes of the opening tags, so they are counted before any case is written.
  // One error, two warnings and one rule without violations give 4 tests: 1 failure with eOutput,
  // 3 with eFailure.
  std::size_t failures = 0;
  for (const checks::CViolation& v : report.violations) failures += fails(v) ? 1 : 0;
  std::size_t passing = report.violations.size() - failures;
  for (const checks::CRuleRun& rule : report.rules) passing += rule.violations == 0 ? 1 : 0;
  const std::string counts = " tests=\"" + std::to_string(failures + passing) + "\" failures=\"" +
                             std::to_string(failures) + "\" errors=\"0\"";
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<testsuites name=\"fpga-query check\"" << counts << ">\n"
      << "  <testsuite name=\"fpga-query check\"" << counts << " skipped=\"0\">\n";
  std::map<std::string, std::size_t> names;  // test case name => times used so far
  std::size_t next = 0;                      // the next violation to write
  for (const checks::CRuleRun& rule : report.rules) {
    if (rule.violations == 0) {
      out << "    <testcase classname=\"" << XmlAttribute(rule.ruleId) << "\" name=\""
          << XmlAttribute(rule.ruleId) << "\"/>\n";
      continue;
    }
    // The cursor is not reset between rules, so each violation is visited at most once.
    for (; next < report.violations.size() && report.violations[next].ruleId == rule.ruleId;
         ++next) {
      const checks::CViolation& v = report.violations[next];
      const std::string object = ObjectOf(v);
      std::string name = v.ruleId + (object.empty() ? "" : " " + object);
      // The count is kept under the name without its suffix, so a third "r.one pin A1" becomes
      // "r.one pin A1 #3".
      const std::size_t used = names[name]++;
      if (used > 0) name += " #" + std::to_string(used + 1);
      // These line feeds stay real ones in the element's content; XmlAttribute would write them as
      // character references.
      std::string details = v.message;
      if (!v.signal.empty()) details += "\nsignal: " + v.signal;
      if (!v.pin.empty()) details += "\npin: " + v.pin;
      if (!v.bank.empty()) details += "\nbank: " + v.bank;
      out << "    <testcase classname=\"" << XmlAttribute(v.ruleId) << "\" name=\""
          << XmlAttribute(name) << "\">\n";
      if (fails(v)) {
        out << "      <failure type=\"" << checks::SeverityText(v.severity) << "\" message=\""
            << XmlAttribute(v.message) << "\">" << XmlText(details) << "</failure>\n";
      } else {
        // A passing case that carries its warning as the case's output.
        out << "      <system-out>" << XmlText("warning: " + details) << "</system-out>\n";
      }
      out << "    </testcase>\n";
    }
  }
  out << "  </testsuite>\n</testsuites>\n";
}

}  // namespace

const std::vector<std::string>& CheckFormNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = {"lines", "json", "junit"};
  return names;
}

const std::vector<std::string>& JunitWarningsNames() {
  static const std::vector<std::string> names = {"output", "failure"};
  return names;
}

// The match is exact: "JSON" falls through to eLines, so a caller that wants to reject unknown
// names must do so beforehand.
ECheckForm CheckFormGet(const std::string& name) {
  if (name == "json") return ECheckForm::eJson;
  if (name == "junit") return ECheckForm::eJunit;
  return ECheckForm::eLines;
}

std::string CheckSummaryLine(const checks::CCheckReport& report) {
  // Only a count of 1 takes the singular, so zero reads "0 warnings".
  auto counted = [](std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  return "check: " + counted(report.errors, "error", "errors") + ", " +
         counted(report.warnings, "warning", "warnings") + "; " +
         counted(report.rules.size(), "rule", "rules") + " run on " +
         counted(report.signalsChecked, "signal", "signals") + " and " +
         counted(report.pinsChecked, "pin", "pins");
}

void WriteCheckReport(std::ostream& out, const checks::CCheckReport& report, ECheckForm form,
                      EJunitWarnings warnings) {
  switch (form) {
    case ECheckForm::eLines:
      return WriteLines(out, report);
    case ECheckForm::eJson:
      return WriteJson(out, report);
    case ECheckForm::eJunit:
      return WriteJunit(out, report, warnings);
  }
}

}  // namespace app
