// Stand-ins for the host objects, derived from the host stand-in's classes: they count the
// calls the module makes, record registrations, or fail.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/rdp/data_provider.h"
#include "host/db/fpga_database.h"

namespace rmi::testing {

// What the failing stand-ins throw; `what()` names who threw ("database", "manager", "walk").
struct CHostFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Forwards every operation to `inner` and counts the calls.
class CCountingManager : public lib::KManager {
 public:
  explicit CCountingManager(const lib::KManager& inner) : inner_(&inner) {}
  int CallsGet() const { return calls_; }
  void InnerSet(const lib::KManager& inner) { inner_ = &inner; }

  bool VendorListGet(std::vector<std::string>* list, std::string* error) const override;
  bool ToolListGet(std::vector<std::string>* list, const std::string& vendor,
                   std::string* error) const override;
  bool FamilyListGet(std::vector<std::string>* list, const std::string& vendor,
                     const std::string& tool, std::string* error) const override;
  bool DeviceListGet(std::vector<std::string>* list, const std::string& vendor,
                     const std::string& tool, const std::string& family,
                     std::string* error) const override;
  bool PackageListGet(std::vector<std::string>* list, const std::string& vendor,
                      const std::string& tool, const std::string& family, const std::string& device,
                      std::string* error) const override;
  std::vector<std::string> IoStandardAllPropertyValuesGet(
      const lib::KPartId& part, const std::string& property) const override;
  std::vector<std::string> GlobalPropertyValues(const lib::KPartId& part,
                                                const std::string& property) const override;

 private:
  const lib::KManager* inner_;
  mutable int calls_ = 0;
};

// Forwards every operation to `inner` and counts the calls; its manager counts as well. The
// database forwarded to can be replaced, as if the host changed its design.
class CCountingDatabase : public db::CFpgaDatabase {
 public:
  explicit CCountingDatabase(const db::CFpgaDatabase& inner)
      : inner_(&inner), manager_(inner.LibManagerGet()) {}
  int CallsGet() const { return calls_; }
  void InnerSet(const db::CFpgaDatabase& inner) {
    inner_ = &inner;
    manager_.InnerSet(inner.LibManagerGet());
  }
  const CCountingManager& CountingManagerGet() const { return manager_; }

  const db::CFPGAPinContainer& PinContainerGet() const override;
  const db::CSignalContainer& SignalContainerGet() const override;
  const std::vector<std::string>& IoStandardListGet() const override;
  const db::CTypeListSource& TypeListSourceGet() const override;
  const std::string& PinSwapGroupGet(const std::string& pinNumber) const override;
  const lib::KPartId& PartIdGet() const override;
  const lib::KManager& LibManagerGet() const override;

 private:
  const db::CFpgaDatabase* inner_;
  CCountingManager manager_;
  mutable int calls_ = 0;
};

// Records each registration's name; refuses all of them when `refuse` is set, and otherwise
// keeps them as the real provider does.
class CRecordingProvider : public rdp::CDataProvider {
 public:
  bool RegisterDataSource(const std::string& name, rdp::DataSource source) override;

  std::vector<std::string> names;
  bool refuse = false;
};

// Every database operation throws CHostFailure("database"), except that its part id is an
// ordinary one and its manager's operations each throw CHostFailure("manager").
class CThrowingDatabase : public db::CFpgaDatabase {
 public:
  CThrowingDatabase();
  ~CThrowingDatabase() override;

  const db::CFPGAPinContainer& PinContainerGet() const override;
  const db::CSignalContainer& SignalContainerGet() const override;
  const std::vector<std::string>& IoStandardListGet() const override;
  const db::CTypeListSource& TypeListSourceGet() const override;
  const std::string& PinSwapGroupGet(const std::string& pinNumber) const override;
  const lib::KManager& LibManagerGet() const override;

 private:
  class CThrowingManager;
  std::unique_ptr<const CThrowingManager> manager_;
};

// A database whose pin walk (`PinBegin`) gives the pins of `inner` but throws
// CHostFailure("walk") when it reaches the third; its FPGA pin walk is empty.
class CBrokenWalkDatabase : public db::CFpgaDatabase {
 public:
  explicit CBrokenWalkDatabase(const db::CFpgaDatabase& inner);
  ~CBrokenWalkDatabase() override;

  const db::CFPGAPinContainer& PinContainerGet() const override;
  const std::string& PinSwapGroupGet(const std::string& pinNumber) const override;

 private:
  class CBrokenContainer;
  const db::CFpgaDatabase& inner_;
  std::unique_ptr<const CBrokenContainer> pins_;
};

}  // namespace rmi::testing
