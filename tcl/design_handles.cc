/*
 * Stores the open designs in a map keyed by handle text, which adding, finding and removing all go
 * through.
 */
#include "tcl/design_handles.h"

#include <utility>

namespace tcl {

std::string CDesignHandles::Add(std::unique_ptr<session::CQuerySession> design,
                                std::string file) {
  // Counting up first makes the first handle "fpga1"; removal never lowers the count.
  std::string handle = "fpga" + std::to_string(++lastNumber_);
  COpenDesign& open = designs_[handle];
  open.session = std::move(design);
  open.file = std::move(file);
  return handle;
}

CDesignHandles::COpenDesign* CDesignHandles::FindOpen(const std::string& handle) {
  const auto found = designs_.find(handle);
  return found == designs_.end() ? nullptr : &found->second;
}

bool CDesignHandles::Remove(const std::string& handle) { return designs_.erase(handle) != 0; }

}  // namespace tcl
