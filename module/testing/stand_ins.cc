/*
 * Implements host objects that let a test watch or break the module's calls. The counting pair
 * sits in front of a real database and its manager, adding to a tally before forwarding each call.
 * The recording provider notes names before it decides whether to keep the registration. The
 * throwing database and manager fail on their operations, while the broken walk fails partway,
 * after some pins have already been delivered.
 */
#include "module/testing/stand_ins.h"

#include <boost/make_shared.hpp>

namespace rmi::testing {

// As in the other forwarders, the count goes up before the call, so a call that throws is still
// counted. The result and the error text pass through unchanged.
bool CCountingManager::VendorListGet(std::vector<std::string>* list, std::string* error) const {
  ++calls_;
  return inner_->VendorListGet(list, error);
}
bool CCountingManager::ToolListGet(std::vector<std::string>* list, const std::string& vendor,
                                   std::string* error) const {
  ++calls_;
  return inner_->ToolListGet(list, vendor, error);
}
bool CCountingManager::FamilyListGet(std::vector<std::string>* list, const std::string& vendor,
                                     const std::string& tool, std::string* error) const {
  ++calls_;
  return inner_->FamilyListGet(list, vendor, tool, error);
}
bool CCountingManager::DeviceListGet(std::vector<std::string>* list, const std::string& vendor,
                                     const std::string& tool, const std::string& family,
                                     std::string* error) const {
  ++calls_;
  return inner_->DeviceListGet(list, vendor, tool, family, error);
}
bool CCountingManager::PackageListGet(std::vector<std::string>* list, const std::string& vendor,
                                      const std::string& tool, const std::string& family,
                                      const std::string& device, std::string* error) const {
  ++calls_;
  return inner_->PackageListGet(list, vendor, tool, family, device, error);
}
std::vector<std::string> CCountingManager::IoStandardAllPropertyValuesGet(
    const lib::KPartId& part, const std::string& property) const {
  ++calls_;
  return inner_->IoStandardAllPropertyValuesGet(part, property);
}
std::vector<std::string> CCountingManager::GlobalPropertyValues(const lib::KPartId& part,
                                                                const std::string& property) const {
  ++calls_;
  return inner_->GlobalPropertyValues(part, property);
}

// Counts the fetch of the container, not the walk over it: fetching it once and visiting seven
// pins adds 1.
const db::CFPGAPinContainer& CCountingDatabase::PinContainerGet() const {
  ++calls_;
  return inner_->PinContainerGet();
}
const db::CSignalContainer& CCountingDatabase::SignalContainerGet() const {
  ++calls_;
  return inner_->SignalContainerGet();
}
const std::vector<std::string>& CCountingDatabase::IoStandardListGet() const {
  ++calls_;
  return inner_->IoStandardListGet();
}
const db::CTypeListSource& CCountingDatabase::TypeListSourceGet() const {
  ++calls_;
  return inner_->TypeListSourceGet();
}
const std::string& CCountingDatabase::PinSwapGroupGet(const std::string& pinNumber) const {
  ++calls_;
  return inner_->PinSwapGroupGet(pinNumber);
}
const lib::KPartId& CCountingDatabase::PartIdGet() const {
  ++calls_;
  return inner_->PartIdGet();
}
// Returns the counting manager, not the inner database's own, so that library queries are counted
// as well. Those go to the manager's separate tally; this one grows by 1 for each fetch of the
// manager.
const lib::KManager& CCountingDatabase::LibManagerGet() const {
  ++calls_;
  return manager_;
}

// The name is recorded first, so refused registrations appear in `names` too. With `refuse` set,
// the `&&` stops before the base class is called: the source is not stored and the result is
// false.
bool CRecordingProvider::RegisterDataSource(const std::string& name, rdp::DataSource source) {
  names.push_back(name);
  return !refuse && rdp::CDataProvider::RegisterDataSource(name, std::move(source));
}

// Defined ahead of the constructor and destructor of `CThrowingDatabase`, which create and delete
// it and so need the complete type.
class CThrowingDatabase::CThrowingManager : public lib::KManager {
 public:
  bool VendorListGet(std::vector<std::string>*, std::string*) const override { Fail(); }
  bool ToolListGet(std::vector<std::string>*, const std::string&, std::string*) const override {
    Fail();
  }
  bool FamilyListGet(std::vector<std::string>*, const std::string&, const std::string&,
                     std::string*) const override {
    Fail();
  }
  bool DeviceListGet(std::vector<std::string>*, const std::string&, const std::string&,
                     const std::string&, std::string*) const override {
    Fail();
  }
  bool PackageListGet(std::vector<std::string>*, const std::string&, const std::string&,
                      const std::string&, const std::string&, std::string*) const override {
    Fail();
  }
  std::vector<std::string> IoStandardAllPropertyValuesGet(const lib::KPartId&,
                                                          const std::string&) const override {
    Fail();
  }
  std::vector<std::string> GlobalPropertyValues(const lib::KPartId&,
                                                const std::string&) const override {
    Fail();
  }

 private:
  // `[[noreturn]]` is what lets the overrides above end without a return value.
  [[noreturn]] static void Fail() { throw CHostFailure("manager"); }
};

namespace {
[[noreturn]] void DatabaseFails() { throw CHostFailure("database"); }
}  // namespace

CThrowingDatabase::CThrowingDatabase() : manager_(new CThrowingManager) {}
// Defaulted here and not in the header, where `CThrowingManager` is incomplete and `unique_ptr`
// could not delete it.
CThrowingDatabase::~CThrowingDatabase() = default;

const db::CFPGAPinContainer& CThrowingDatabase::PinContainerGet() const { DatabaseFails(); }
const db::CSignalContainer& CThrowingDatabase::SignalContainerGet() const { DatabaseFails(); }
const std::vector<std::string>& CThrowingDatabase::IoStandardListGet() const { DatabaseFails(); }
const db::CTypeListSource& CThrowingDatabase::TypeListSourceGet() const { DatabaseFails(); }
const std::string& CThrowingDatabase::PinSwapGroupGet(const std::string&) const { DatabaseFails(); }
// Succeeds on purpose: the caller gets a manager, and the failure comes from the first operation
// called on it, with the text "manager".
const lib::KManager& CThrowingDatabase::LibManagerGet() const { return *manager_; }

namespace {

using PinPointer = boost::shared_ptr<db::CPin>;

// A walk over a borrowed vector, which must outlive it. Reading the third pin throws; stepping
// past it does not.
class CBrokenWalk final : public cpp::bidirectional_iterator_impl<PinPointer> {
 public:
  CBrokenWalk(const std::vector<PinPointer>* pins, std::size_t position)
      : pins_(pins), position_(position) {}
  // Only positions are compared, so both walks must come from the same container. An iterator of
  // another type gives a null cast and counts as unequal.
  bool equal(const cpp::bidirectional_iterator_impl<PinPointer>& other) const override {
    auto* walk = dynamic_cast<const CBrokenWalk*>(&other);
    return walk && walk->position_ == position_;
  }
  void increment() override { ++position_; }
  PinPointer dereference() const override {
    // Positions 0 and 1 give their pins and position 2 throws. With two pins or fewer the end is
    // reached first, so a loop that stops there never sees the failure.
    if (position_ == 2) throw CHostFailure("walk");
    return (*pins_)[position_];
  }

 private:
  const std::vector<PinPointer>* pins_;
  std::size_t position_;
};

}  // namespace

class CBrokenWalkDatabase::CBrokenContainer : public db::CFPGAPinContainer {
 public:
  explicit CBrokenContainer(const db::CFPGAPinContainer& inner) {
    // Uses the inner container's own iterators, so building the copy does not trigger the failure.
    // Pointers are copied, not pins, and the list is fixed from here on, which keeps `&pins_` and
    // the end position valid for the walks.
    for (auto it = inner.PinBegin(), end = inner.PinEnd(); it != end; ++it) pins_.push_back(*it);
  }
  db::CPinIterator PinBegin() const override {
    return db::CPinIterator(boost::make_shared<CBrokenWalk>(&pins_, 0));
  }
  db::CPinIterator PinEnd() const override {
    return db::CPinIterator(boost::make_shared<CBrokenWalk>(&pins_, pins_.size()));
  }

 private:
  std::vector<PinPointer> pins_;
};

// The pins are copied at once, but `inner` is also kept by reference for the swap groups, so it
// must outlive this object.
CBrokenWalkDatabase::CBrokenWalkDatabase(const db::CFpgaDatabase& inner)
    : inner_(inner), pins_(new CBrokenContainer(inner.PinContainerGet())) {}
CBrokenWalkDatabase::~CBrokenWalkDatabase() = default;

const db::CFPGAPinContainer& CBrokenWalkDatabase::PinContainerGet() const { return *pins_; }
// Swap groups are looked up in the database by pin number, so the copied pins alone could not
// answer this.
const std::string& CBrokenWalkDatabase::PinSwapGroupGet(const std::string& pinNumber) const {
  return inner_.PinSwapGroupGet(pinNumber);
}

}  // namespace rmi::testing
