/*
 * Binds a loaded design to the module's data sources and calls them by name, singly or all in one
 * sweep. In the sweep, answers of one library level become the parameters of the next, so a parent
 * source has to be registered before its children.
 */
#include "session/query_session.h"

#include <utility>

#include "session/data_source_catalogue.h"

namespace session {

CQuerySession::CQuerySession(std::unique_ptr<db::CFpgaDatabase> design)
    : design_(std::move(design)), access_(*design_) {
  access_.RegisterCommands(provider_);
}

CDataSourceCall CQuerySession::Call(const std::string& source, rdp::ParameterMap parameters) const {
  CDataSourceCall call;
  call.source = source;
  call.parameters = std::move(parameters);
  call.ok = provider_.CallDataSource(call.source, call.parameters, &call.values, &call.error);
  // Drops values a failed source may have added before it failed.
  if (!call.ok) call.values.clear();
  return call;
}

std::vector<CDataSourceCall> CQuerySession::CallAll() const {
  std::vector<CDataSourceCall> calls;
  for (const std::string& source : NameListGet()) {
    const CDataSourceInfo* info = DataSourceInfoFind(source);
    const CDataSourceInfo* parent = info != nullptr ? DataSourceParentGet(*info) : nullptr;
    if (parent == nullptr) {
      calls.push_back(Call(source, {}));
      continue;
    }
    // One call for each value of each successful call of the parent level, so far.
    const std::size_t parentCalls = calls.size();
    // The bound is fixed first because the loop appends to `calls`. A get_tools call for vendor V
    // answering T leads to get_families with vendor_name V and tool_name T.
    for (std::size_t i = 0; i < parentCalls; ++i) {
      if (calls[i].source != parent->name || !calls[i].ok) continue;
      const CDataSourceCall level = calls[i];  // calls grows below
      for (const std::string& value : level.values) {
        rdp::ParameterMap parameters = level.parameters;
        parameters[info->keys.back()] = value;
        calls.push_back(Call(source, std::move(parameters)));
      }
    }
  }
  return calls;
}

}  // namespace session
