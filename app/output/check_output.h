// The forms of a check report: lines for people, JSON for programs (docs/check-report.md) and
// JUnit XML for CI servers.
//
// lines: one line a violation, "SEVERITY RULE-ID signal=S pin=P bank=B: MESSAGE" (empty
//   fields left out), then the closing line "check: E errors, W warnings; R rules run on S
//   signals and P pins". Every text is written as TerminalText writes it: a line feed \n, a
//   backslash \\, any other control character \xHH, a C1 control \u00HH.
// json: one object {"violations": [...], "rules": [...], "summary": {...}}.
// junit: a <testsuites> document with one test case per violation, named by rule id and
//   object, holding its <failure>, and one passing test case for each rule that found none;
//   texts written by the one XML rule (xml_text.h: a control character \xHH there too).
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

// Writes `report` in `form`.
void WriteCheckReport(std::ostream& out, const checks::CCheckReport& report, ECheckForm form);

}  // namespace app
