// The design database's way to the part library: the design's part and the library manager.
#pragma once

#include "host/lib/lib_manager.h"
#include "host/lib/part_id.h"

namespace db {

class CDesignBuilder;

// A base of the design database; it owns the part library manager. Both operations are virtual,
// in this slot order, so that a test can stand in for the library.
class CLibraryAccess {
 public:
  CLibraryAccess();
  CLibraryAccess(const CLibraryAccess&) = delete;
  CLibraryAccess& operator=(const CLibraryAccess&) = delete;

  // The part the design uses; a default identifier when none was set.
  virtual const lib::KPartId& PartIdGet() const;
  // The part library manager.
  virtual const lib::KManager& LibManagerGet() const;

  virtual ~CLibraryAccess();

 private:
  friend class CDesignBuilder;
  lib::KPartId part_;
  lib::KManager manager_;
};

}  // namespace db
