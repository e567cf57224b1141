// The part library manager: vendors, tools, device families, devices and packages, the pins of
// the design's part and the values that part allows for its I/O properties.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/lib/block_arena.h"
#include "host/lib/io_standard.h"
#include "host/lib/lib_pin.h"
#include "host/lib/part_id.h"

namespace db {
class CDesignBuilder;
}

namespace lib {

// Filled by db::CDesignBuilder; a default manager knows nothing. Every operation is const and
// virtual, so that a test can stand in for the manager (count calls, fail, throw).
class KManager {
 public:
  KManager();
  KManager(const KManager&) = delete;
  KManager& operator=(const KManager&) = delete;

  // List operations. Each appends the names of one level, in the order they were added, after
  // what `list` holds and returns true; the error text is then untouched. A name that the
  // library does not know makes it return false with `*error` naming it (for example
  // `Unknown tool "X" of vendor "Acme"`) and `list` untouched.
  virtual bool VendorListGet(std::vector<std::string>* list, std::string* error) const;
  virtual bool ToolListGet(std::vector<std::string>* list, const std::string& vendor,
                           std::string* error) const;
  virtual bool FamilyListGet(std::vector<std::string>* list, const std::string& vendor,
                             const std::string& tool, std::string* error) const;
  virtual bool DeviceListGet(std::vector<std::string>* list, const std::string& vendor,
                             const std::string& tool, const std::string& family,
                             std::string* error) const;
  virtual bool PackageListGet(std::vector<std::string>* list, const std::string& vendor,
                              const std::string& tool, const std::string& family,
                              const std::string& device, std::string* error) const;

  // The values of `property` over all I/O standards of `part`, joined in the order the
  // standards were given, duplicates and empty texts kept. Empty for a part other than the
  // design's, or a property no standard lists.
  virtual std::vector<std::string> IoStandardAllPropertyValuesGet(
      const KPartId& part, const std::string& property) const;
  // The global values of `property` for `part`; empty for a part other than the design's.
  virtual std::vector<std::string> GlobalPropertyValues(const KPartId& part,
                                                        const std::string& property) const;

  // One I/O standard of `part`: its own property values and what it asks of bank and pin.
  // Null for a part other than the design's or a standard the library does not describe for
  // it; valid while the manager lives.
  virtual const KIoStandard* IoStandardGet(const KPartId& part, const std::string& name) const;
  // The names of the I/O standards the library describes for `part`, in the order first given;
  // empty for a part other than the design's.
  virtual std::vector<std::string> IoStandardNameListGet(const KPartId& part) const;

  virtual ~KManager();

 private:
  friend class db::CDesignBuilder;

  struct KDevice {
    std::string name;
    std::vector<std::string> packages;
  };
  struct KFamily {
    std::string name;
    std::vector<KDevice> devices;
  };
  struct KTool {
    std::string name;
    std::vector<KFamily> families;
  };
  struct KVendor {
    std::string name;
    std::vector<KTool> tools;
  };

  // The entry of one level, or null with `*error` naming the first unknown name.
  const KVendor* VendorFind(const std::string& vendor, std::string* error) const;
  const KTool* ToolFind(const std::string& vendor, const std::string& tool,
                        std::string* error) const;
  const KFamily* FamilyFind(const std::string& vendor, const std::string& tool,
                            const std::string& family, std::string* error) const;
  const KDevice* DeviceFind(const std::string& vendor, const std::string& tool,
                            const std::string& family, const std::string& device,
                            std::string* error) const;

  // The key of a vendor, tool, family, device or package in levelPositions_: the names of its
  // path from the vendor down, each behind its length, so that no two paths share a key.
  static std::string LevelKey(std::initializer_list<const std::string*> path);
  // The position of the entry with the key `key` in its parent's list, or kNoPosition.
  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);
  std::size_t LevelPositionGet(const std::string& key) const;

  std::vector<KVendor> vendors_;
  // Where each entry of the hierarchy stands in its parent's list, by LevelKey, so that finding
  // one walks none of its siblings.
  std::unordered_map<std::string, std::size_t> levelPositions_;
  KPartId part_;                          // the part that the pins and values below describe
  // The pins, in blocks of an arena given back at once; stable addresses: design pins refer
  // to them.
  CBlockArena pinArena_;
  std::pmr::deque<KPin> pins_{&pinArena_};
  std::deque<std::string> pinTexts_;  // the distinct banks and VREF groups of the pins
  std::vector<KIoStandard> ioStandards_;  // in the order first given
  KPropertyValues globalValues_;
};

}  // namespace lib
