// The module's one exported class: the host constructs it over its design database and asks it
// to register the module's 44 data sources with the rule manager's data provider.
//
//   rmi::CFpgaAccess access(database);
//   access.RegisterCommands(provider);
//   ...                      // the rule manager calls the data sources
//   // stop calling them, then destroy `access`
#pragma once

#include <boost/scoped_ptr.hpp>

#define RMI_EXPORT __attribute__((visibility("default")))

namespace db {
class CFpgaDatabase;
}
namespace rdp {
class CDataProvider;
}

namespace rmi {

class RMI_EXPORT CFpgaAccess {
 public:
  // Keeps the address of `database`, which must outlive this object; reads nothing from it.
  explicit CFpgaAccess(const db::CFpgaDatabase& database);
  // Registrations already made are not withdrawn: the host must stop calling them first.
  ~CFpgaAccess();
  CFpgaAccess(const CFpgaAccess&) = delete;
  CFpgaAccess& operator=(const CFpgaAccess&) = delete;

  // Registers all 44 data sources with `provider`, in their fixed order, on every call; what
  // the provider answers is not looked at. Each data source reads the database when it is
  // called. Exceptions from the provider pass through, the rows before stay registered.
  void RegisterCommands(rdp::CDataProvider& provider);

  // The implementation, defined inside the module only.
  class Impl;

 private:
  boost::scoped_ptr<Impl> impl_;
};

}  // namespace rmi
