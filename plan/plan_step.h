// One step of a pin plan: the pins it gives signals and the supplies it gives banks, each with
// the value it replaces, so that the step can be undone, written to the journal and replayed.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plan {

// A signal moved from the pin numbered `from` to the pin numbered `to` (empty: not placed).
struct CPinEdit {
  std::string signal;
  std::string from;
  std::string to;
};

// A bank's supply changed from `from` to `to` (empty: not given).
struct CSupplyEdit {
  std::string bank;
  std::string from;
  std::string to;
};

// The edits of one step, applied in order.
struct CPlanStep {
  std::vector<CPinEdit> pins;
  std::vector<CSupplyEdit> supplies;
};

// The step that takes the design back: every edit reversed, in the reverse order.
CPlanStep InverseOf(const CPlanStep& step);

// The step as one JSON object: {"pins": [{"signal","from","to"}], "supplies": [{"bank","from","to"}]}.
nlohmann::json StepJson(const CPlanStep& step);
// The step of StepJson's form; throws CRequestFault (request_body.h) naming the member that is
// missing or of another type.
CPlanStep StepFromJson(const nlohmann::json& json);

}  // namespace plan
