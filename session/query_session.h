// The host side of the module: a loaded design, the rule manager's data provider and the
// module's rmi::CFpgaAccess registered with it, called by data-source name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/fpga_database.h"
#include "host/rdp/data_provider.h"
#include "module/fpga_access.h"

namespace session {

// One call of a data source and its answer.
struct CDataSourceCall {
  std::string source;
  rdp::ParameterMap parameters;
  bool ok = false;
  std::vector<std::string> values;  // the answer when ok
  std::string error;                // the reason when not ok
};

// Owns a loaded design and answers the module's data sources over it, as the rule manager
// would; its const operations only read the design.
class CQuerySession {
 public:
  // Registers the module's data sources over `design`.
  explicit CQuerySession(std::unique_ptr<db::CFpgaDatabase> design);
  CQuerySession(const CQuerySession&) = delete;
  CQuerySession& operator=(const CQuerySession&) = delete;

  // The loaded design, read-only.
  const db::CFpgaDatabase& DesignGet() const { return *design_; }
  // The data provider the module's data sources are registered with.
  const rdp::CDataProvider& ProviderGet() const { return provider_; }

  // The data-source names, in the order the module registered them.
  const std::vector<std::string>& NameListGet() const { return provider_.NameListGet(); }

  // Calls the data source `source` (a registered name) with `parameters`, on an empty value list.
  CDataSourceCall Call(const std::string& source, rdp::ParameterMap parameters) const;

  // Calls every data source once, in registration order, except that the library data
  // sources walk the part library: the tools of each vendor, the families of each vendor and
  // tool, and so on down to the packages of each device, level by level.
  std::vector<CDataSourceCall> CallAll() const;

 private:
  // Destroyed in reverse: the provider drops the data sources before the module object goes,
  // and the module object before the design it reads.
  std::unique_ptr<db::CFpgaDatabase> design_;
  rmi::CFpgaAccess access_;
  rdp::CDataProvider provider_;
};

}  // namespace session
