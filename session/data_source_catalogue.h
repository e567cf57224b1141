// What the host program knows of each data source besides its name: the request parameters it
// reads and a one-line description, for `list --long` and for walking the part library in
// `dump`.
#pragma once

#include <string>
#include <vector>

namespace session {

struct CDataSourceInfo {
  const char* name;
  // The parameter keys the data source requires, in the order it looks them up.
  std::vector<std::string> keys;
  const char* description;
};

// The description of the data source registered as `name`, or null for a name not described.
const CDataSourceInfo* DataSourceInfoFind(const std::string& name);

// The library data source whose values name the last key of `info` (the vendors for the tools,
// the tools for the families...), or null when `info` requires no key.
const CDataSourceInfo* DataSourceParentGet(const CDataSourceInfo& info);

}  // namespace session
