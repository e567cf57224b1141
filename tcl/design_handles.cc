#include "tcl/design_handles.h"

#include <utility>

namespace tcl {

std::string CDesignHandles::Add(std::unique_ptr<session::CQuerySession> design) {
  std::string handle = "fpga" + std::to_string(++lastNumber_);
  designs_.emplace(handle, std::move(design));
  return handle;
}

const session::CQuerySession* CDesignHandles::Find(const std::string& handle) const {
  const auto found = designs_.find(handle);
  return found == designs_.end() ? nullptr : found->second.get();
}

bool CDesignHandles::Remove(const std::string& handle) { return designs_.erase(handle) != 0; }

}  // namespace tcl
