/*
 * Converts severities to their texts and back; the parser compares against the writer's own
 * output, so the two directions cannot drift apart.
 */
#include "checks/check_report.h"

namespace checks {

const char* SeverityText(ESeverity severity) {
  switch (severity) {
    case ESeverity::eError:
      return "error";
    case ESeverity::eWarning:
      return "warning";
    case ESeverity::eOff:
      return "off";
  }
  return "";
}

bool SeverityFromText(const std::string& text, ESeverity* severity) {
  // A severity missing from this list would still print but never parse.
  for (const ESeverity candidate : {ESeverity::eError, ESeverity::eWarning, ESeverity::eOff}) {
    if (text == SeverityText(candidate)) {
      *severity = candidate;
      return true;
    }
  }
  // `*severity` is left untouched here, so a caller's preset value survives unknown text.
  return false;
}

}  // namespace checks
