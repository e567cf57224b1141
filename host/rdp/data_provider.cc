/*
 * Registration grows three containers in step, and a call goes from name to position to data
 * source.
 */
#include "host/rdp/data_provider.h"

namespace rdp {

CDataProvider::CDataProvider() = default;
CDataProvider::~CDataProvider() = default;

bool CDataProvider::RegisterDataSource(const std::string& name, DataSource source) {
  if (index_.count(name) != 0) return false;
  names_.push_back(name);
  // If a later insertion throws, the earlier ones are taken back before the exception goes on, so
  // a position in index_ fits names_ and sources_ alike.
  try {
    sources_.push_back(std::move(source));
    try {
      index_.emplace(name, sources_.size() - 1);
    } catch (...) {
      sources_.pop_back();
      throw;
    }
  } catch (...) {
    names_.pop_back();
    throw;
  }
  return true;
}

bool CDataProvider::CallDataSource(const std::string& name, const ParameterMap& parameters,
                                   std::vector<std::string>* values, std::string* error) const {
  auto it = index_.find(name);
  if (it == index_.end()) {
    *error = "Unknown data source \"" + name + '"';
    return false;
  }
  return sources_[it->second](parameters, values, error);
}

}  // namespace rdp
