/*
 * Delegates to Impl; the destructor is defined here because scoped_ptr needs Impl complete to
 * delete it.
 */
#include "module/fpga_access.h"

#include "module/fpga_access_impl.h"

namespace rmi {

CFpgaAccess::CFpgaAccess(const db::CFpgaDatabase& database) : impl_(new Impl(database)) {}

CFpgaAccess::~CFpgaAccess() = default;

void CFpgaAccess::RegisterCommands(rdp::CDataProvider& provider) {
  impl_->RegisterCommands(provider);
}

}  // namespace rmi
