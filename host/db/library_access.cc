/*
 * Gives the part and the library manager as references to the members held here.
 */
#include "host/db/library_access.h"

namespace db {

CLibraryAccess::CLibraryAccess() = default;
CLibraryAccess::~CLibraryAccess() = default;

const lib::KPartId& CLibraryAccess::PartIdGet() const { return part_; }
const lib::KManager& CLibraryAccess::LibManagerGet() const { return manager_; }

}  // namespace db
