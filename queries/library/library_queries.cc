// The library list queries: vendors, tools, families, devices and packages of the part library.
#include <cstddef>

#include "module/fpga_access_impl.h"
#include "module/text_constants.h"

namespace rmi {
namespace {

struct CRequiredKey {
  const std::string& key;
  const std::string& missing;
};

// The keys in the order they are looked up.
const CRequiredKey kRequiredKeys[] = {
    {kVendorNameKey, kVendorMissing},
    {kToolNameKey, kToolMissing},
    {kFamilyNameKey, kFamilyMissing},
    {kDeviceNameKey, kDeviceMissing},
};

// Points `found[i]` at the value of each of the first `count` required keys and returns true;
// at the first missing key, sets `*error` to its message and returns false.
bool FindRequired(const CFpgaAccess::Impl::Parameters& parameters, std::size_t count,
                  const std::string* found[], std::string* error) {
  for (std::size_t i = 0; i < count; ++i) {
    auto entry = parameters.find(kRequiredKeys[i].key);
    if (entry == parameters.end()) {
      *error = kRequiredKeys[i].missing;
      return false;
    }
    found[i] = &entry->second;
  }
  return true;
}

}  // namespace

bool CFpgaAccess::Impl::GetVendors(const Parameters&, Values* values, std::string* error) const {
  return database_->LibManagerGet().VendorListGet(values, error);
}

bool CFpgaAccess::Impl::GetTools(const Parameters& parameters, Values* values,
                                 std::string* error) const {
  const std::string* k[1];
  return FindRequired(parameters, 1, k, error) &&
         database_->LibManagerGet().ToolListGet(values, *k[0], error);
}

bool CFpgaAccess::Impl::GetFamilies(const Parameters& parameters, Values* values,
                                    std::string* error) const {
  const std::string* k[2];
  return FindRequired(parameters, 2, k, error) &&
         database_->LibManagerGet().FamilyListGet(values, *k[0], *k[1], error);
}

bool CFpgaAccess::Impl::GetDevices(const Parameters& parameters, Values* values,
                                   std::string* error) const {
  const std::string* k[3];
  return FindRequired(parameters, 3, k, error) &&
         database_->LibManagerGet().DeviceListGet(values, *k[0], *k[1], *k[2], error);
}

bool CFpgaAccess::Impl::GetPackages(const Parameters& parameters, Values* values,
                                    std::string* error) const {
  const std::string* k[4];
  return FindRequired(parameters, 4, k, error) &&
         database_->LibManagerGet().PackageListGet(values, *k[0], *k[1], *k[2], *k[3], error);
}

}  // namespace rmi
