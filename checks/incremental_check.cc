#include "checks/incremental_check.h"

#include "checks/rule_manager.h"

namespace checks {

CIncrementalCheck::CIncrementalCheck(const CRuleManager& rules, const db::CFpgaDatabase& design)
    : rules_(rules), design_(design), report_(rules.Check()) {}

CIncrementalCheck::~CIncrementalCheck() = default;

void CIncrementalCheck::SignalMoved(const std::string&, const std::string&) { changed_ = true; }

void CIncrementalCheck::SupplyChanged(const std::string&) { changed_ = true; }

const CCheckReport& CIncrementalCheck::Recheck() {
  if (changed_) report_ = rules_.Check();
  changed_ = false;
  return report_;
}

}  // namespace checks
