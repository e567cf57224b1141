/*
 * Answers queries about a part library that is filled elsewhere and only read here. The list calls
 * go down the hierarchy through the Find methods, each of which first finds its parent and then
 * looks up its own position by a key built from the whole path. The queries about I/O standards
 * and global values skip the hierarchy and compare the given part with the one part held, giving
 * an empty or null result for another.
 */
#include "host/lib/lib_manager.h"

#include <algorithm>

namespace lib {
namespace {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// Appends the names of `entries` to `list`.
template <class Entry>
void AppendNames(const std::vector<Entry>& entries, std::vector<std::string>* list) {
  for (const Entry& entry : entries) list->push_back(entry.name);
}

// Appends without clearing, so a caller can gather values over several property lists; a property
// that occurs twice would contribute both times.
void AppendValues(const KPropertyValues& properties, const std::string& property,
                  std::vector<std::string>* values) {
  for (const auto& entry : properties) {
    if (entry.first == property) {
      values->insert(values->end(), entry.second.begin(), entry.second.end());
    }
  }
}

}  // namespace

KManager::KManager() = default;
KManager::~KManager() = default;

// Nothing is looked up here, so this cannot fail and the error pointer goes unused.
bool KManager::VendorListGet(std::vector<std::string>* list, std::string*) const {
  AppendNames(vendors_, list);
  return true;
}

bool KManager::ToolListGet(std::vector<std::string>* list, const std::string& vendor,
                           std::string* error) const {
  // The lookup comes before any append, so a failure leaves `list` as it was; the other list calls
  // keep the same order.
  const KVendor* v = VendorFind(vendor, error);
  if (!v) return false;
  AppendNames(v->tools, list);
  return true;
}

bool KManager::FamilyListGet(std::vector<std::string>* list, const std::string& vendor,
                             const std::string& tool, std::string* error) const {
  const KTool* t = ToolFind(vendor, tool, error);
  if (!t) return false;
  AppendNames(t->families, list);
  return true;
}

bool KManager::DeviceListGet(std::vector<std::string>* list, const std::string& vendor,
                             const std::string& tool, const std::string& family,
                             std::string* error) const {
  const KFamily* f = FamilyFind(vendor, tool, family, error);
  if (!f) return false;
  AppendNames(f->devices, list);
  return true;
}

bool KManager::PackageListGet(std::vector<std::string>* list, const std::string& vendor,
                              const std::string& tool, const std::string& family,
                              const std::string& device, std::string* error) const {
  const KDevice* d = DeviceFind(vendor, tool, family, device, error);
  if (!d) return false;
  // Packages are plain strings rather than entries with a name, so they are copied directly
  // instead of through AppendNames.
  list->insert(list->end(), d->packages.begin(), d->packages.end());
  return true;
}

// The lengths keep paths apart even when names contain digits or colons: "ab", "c" gives
// "2:ab1:c", while "a", "bc" gives "1:a2:bc". Whatever fills levelPositions_ must build its keys
// in the same way and order.
std::string KManager::LevelKey(std::initializer_list<const std::string*> path) {
  std::string key;
  for (const std::string* name : path) {
    key += std::to_string(name->size());
    key += ':';
    key += *name;
  }
  return key;
}

// kNoPosition is the largest size_t, which no real index reaches, so position 0 remains a valid
// answer.
std::size_t KManager::LevelPositionGet(const std::string& key) const {
  const auto found = levelPositions_.find(key);
  return found == levelPositions_.end() ? kNoPosition : found->second;
}

// A failed lookup writes through `error` without a null check, so callers must pass a real string;
// this holds for all the Find methods.
const KManager::KVendor* KManager::VendorFind(const std::string& vendor, std::string* error) const {
  const std::size_t position = LevelPositionGet(LevelKey({&vendor}));
  if (position == kNoPosition) {
    *error = "Unknown vendor " + Quoted(vendor);
    return nullptr;
  }
  // The position is used as an index without a bounds check, so levelPositions_ and the vectors
  // must be kept in step: reordering or removing entries would make stored positions wrong.
  return &vendors_[position];
}

const KManager::KTool* KManager::ToolFind(const std::string& vendor, const std::string& tool,
                                          std::string* error) const {
  // Finding the parent first makes the error name the outermost unknown level: with both vendor
  // and tool unknown, only the vendor is reported.
  const KVendor* v = VendorFind(vendor, error);
  if (!v) return nullptr;
  const std::size_t position = LevelPositionGet(LevelKey({&vendor, &tool}));
  if (position == kNoPosition) {
    *error = "Unknown tool " + Quoted(tool) + " of vendor " + Quoted(vendor);
    return nullptr;
  }
  // The position counts within this vendor's own tools, not over all vendors, so it is only
  // meaningful together with the parent found above.
  return &v->tools[position];
}

const KManager::KFamily* KManager::FamilyFind(const std::string& vendor, const std::string& tool,
                                              const std::string& family, std::string* error) const {
  const KTool* t = ToolFind(vendor, tool, error);
  if (!t) return nullptr;
  // The key holds the full path because the same family name may occur under several tools, each
  // at its own position.
  const std::size_t position = LevelPositionGet(LevelKey({&vendor, &tool, &family}));
  if (position == kNoPosition) {
    *error = "Unknown family " + Quoted(family) + " of vendor " + Quoted(vendor) + ", tool " +
             Quoted(tool);
    return nullptr;
  }
  return &t->families[position];
}

const KManager::KDevice* KManager::DeviceFind(const std::string& vendor, const std::string& tool,
                                              const std::string& family, const std::string& device,
                                              std::string* error) const {
  // This runs the whole chain from the vendor down, so one device lookup costs four hash lookups,
  // however many siblings each level has.
  const KFamily* f = FamilyFind(vendor, tool, family, error);
  if (!f) return nullptr;
  const std::size_t position = LevelPositionGet(LevelKey({&vendor, &tool, &family, &device}));
  if (position == kNoPosition) {
    *error = "Unknown device " + Quoted(device) + " of vendor " + Quoted(vendor) + ", tool " +
             Quoted(tool) + ", family " + Quoted(family);
    return nullptr;
  }
  return &f->devices[position];
}

std::vector<std::string> KManager::IoStandardAllPropertyValuesGet(
    const KPartId& part, const std::string& property) const {
  std::vector<std::string> values;
  // A different part is not an error here: the caller gets an empty list, the same as for a
  // property without values.
  if (part != part_) return values;
  for (const KIoStandard& standard : ioStandards_)
    AppendValues(standard.PropertiesGet(), property, &values);
  return values;
}

std::vector<std::string> KManager::GlobalPropertyValues(const KPartId& part,
                                                        const std::string& property) const {
  std::vector<std::string> values;
  // Global values are kept apart from those of the standards, so neither query includes the
  // other's values.
  if (part == part_) AppendValues(globalValues_, property, &values);
  return values;
}

const KIoStandard* KManager::IoStandardGet(const KPartId& part, const std::string& name) const {
  if (part != part_) return nullptr;
  // A linear scan over the standards; if a name occurred twice, the first would be returned.
  auto it = std::find_if(ioStandards_.begin(), ioStandards_.end(),
                         [&](const KIoStandard& standard) { return standard.NameGet() == name; });
  // The pointer refers to an element of ioStandards_, so the vector must not grow or be reordered
  // while callers hold one.
  return it == ioStandards_.end() ? nullptr : &*it;
}

std::vector<std::string> KManager::IoStandardNameListGet(const KPartId& part) const {
  std::vector<std::string> names;
  if (part != part_) return names;
  for (const KIoStandard& standard : ioStandards_) names.push_back(standard.NameGet());
  return names;
}

}  // namespace lib
