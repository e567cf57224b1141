/*
 * Converts the steps of a plan: into the step that undoes them, into JSON, and back from JSON. A
 * step holds pin edits and supply edits, each with the value before and after. Reading checks only
 * the shape; whether an edit fits the current plan is not decided here.
 */
#include "plan/plan_step.h"

#include "plan/request_body.h"

namespace plan {
namespace {

// A missing member counts as an empty list, while one of another type is refused. The empty list
// is static because the caller keeps the returned reference.
const nlohmann::json& ArrayMember(const nlohmann::json& object, const char* name) {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const auto member = object.find(name);
  if (member == object.end()) return kEmpty;
  if (!member->is_array()) throw CRequestFault(400, std::string("/") + name + ": a list is needed");
  return *member;
}

}  // namespace

CPlanStep InverseOf(const CPlanStep& step) {
  CPlanStep inverse;
  // Edits are undone last first, with from and to exchanged: A1 to A2, then A2 to A3 becomes A3 to
  // A2, then A2 to A1.
  for (auto edit = step.pins.rbegin(); edit != step.pins.rend(); ++edit) {
    inverse.pins.push_back({edit->signal, edit->to, edit->from});
  }
  for (auto edit = step.supplies.rbegin(); edit != step.supplies.rend(); ++edit) {
    inverse.supplies.push_back({edit->bank, edit->to, edit->from});
  }
  return inverse;
}

nlohmann::json StepJson(const CPlanStep& step) {
  nlohmann::json json = {{"pins", nlohmann::json::array()}, {"supplies", nlohmann::json::array()}};
  for (const CPinEdit& edit : step.pins) {
    json["pins"].push_back({{"signal", edit.signal}, {"from", edit.from}, {"to", edit.to}});
  }
  for (const CSupplyEdit& edit : step.supplies) {
    json["supplies"].push_back({{"bank", edit.bank}, {"from", edit.from}, {"to", edit.to}});
  }
  return json;
}

CPlanStep StepFromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw CRequestFault(400, "a step is an object");
  CPlanStep step;
  const nlohmann::json& pins = ArrayMember(json, "pins");
  for (std::size_t i = 0; i < pins.size(); ++i) {
    // The path goes into the message, so a fault in the first edit is reported under /pins/0.
    const std::string where = "/pins/" + std::to_string(i);
    if (!pins[i].is_object()) throw CRequestFault(400, where + ": an object is needed");
    step.pins.push_back({TextMember(pins[i], "signal", where), TextMember(pins[i], "from", where),
                         TextMember(pins[i], "to", where)});
  }
  const nlohmann::json& supplies = ArrayMember(json, "supplies");
  for (std::size_t i = 0; i < supplies.size(); ++i) {
    const std::string where = "/supplies/" + std::to_string(i);
    if (!supplies[i].is_object()) throw CRequestFault(400, where + ": an object is needed");
    step.supplies.push_back({TextMember(supplies[i], "bank", where),
                             TextMember(supplies[i], "from", where),
                             TextMember(supplies[i], "to", where)});
  }
  return step;
}

}  // namespace plan
