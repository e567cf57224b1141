// The forms of a check report: lines for people, JSON for programs (docs/check-report.md) and
// JUnit XML for CI servers.
//
// lines: one line a violation, "SEVERITY RULE-ID signal=S pin=P bank=B: MESSAGE" (empty
//   fields left out), then the closing line "check: E errors, W warnings; R rules run on S
//   signals and P pins". Every text is written as TerminalText writes it: a line feed \n, a
//   backslash \\, any other control character \xHH, a C1 control \u00HH.
// json: one object {"violations": [...], "rules": [...], "summary": {...}}.
// junit: a <testsuites> document with one test case per violation, named by rule id and
//   object, and one passing test case for each rule that found none; an error's case holds its
//   <failure>, a warning's passes with the warning in its <system-out> (EJunitWarnings::eOutput)
//   or fails as an error's does (eFailure); texts written by the one XML rule (xml_text.h: a
//   control character \xHH there too).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "checks/check_report.h"

namespace app {

enum class ECheckForm { eLines, eJson, eJunit };

// The names of the check's forms, as the command line takes them: "lines", "json", "junit".
const std::vector<std::string>& CheckFormNames();

// The form named `name`, one of CheckFormNames(); any other name gives eLines.
ECheckForm CheckFormGet(const std::string& name);

// The closing line of the lines form, without a line feed.
std::string CheckSummaryLine(const checks::CCheckReport& report);

// How the junit form writes a warning: a passing case with the warning as its output, so that
// a run with warnings only does not fail on a CI server, or a failure like an error's.
enum class EJunitWarnings { eOutput, eFailure };

// The names of EJunitWarnings, as the command line takes them: "output", "failure".
const std::vector<std::string>& JunitWarningsNames();

// Writes `report` in `form` (`warnings` matters to the junit form only).
void WriteCheckReport(std::ostream& out, const checks::CCheckReport& report, ECheckForm form,
                      EJunitWarnings warnings = EJunitWarnings::eOutput);

}  // namespace app
