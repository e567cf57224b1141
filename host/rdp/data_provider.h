// The rule manager's data provider: named data sources that rules ask for their values.
#pragma once

#include <boost/function.hpp>
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rdp {

// A request's named parameters.
using ParameterMap = std::map<std::string, std::string>;

// A data source: fills the value list and returns true, or returns false with the reason in
// the error text. Both pointers are valid and non-null.
using DataSource =
    boost::function<bool(const ParameterMap&, std::vector<std::string>*, std::string*)>;

// Keeps data sources under their names, in the order they were registered, and calls them as
// the rule manager does. Calls of the const operations may run on several threads at once.
class CDataProvider {
 public:
  CDataProvider();
  CDataProvider(const CDataProvider&) = delete;
  CDataProvider& operator=(const CDataProvider&) = delete;

  // Keeps a copy of `source` under `name` and returns true. A name already registered keeps
  // its first data source: the new one is refused and false is returned, so that a later
  // registration cannot take over a data source that rules already rely on. Virtual so that a
  // test can record or refuse registrations.
  virtual bool RegisterDataSource(const std::string& name, DataSource source);

  // The registered names, in the order of registration.
  const std::vector<std::string>& NameListGet() const { return names_; }

  // Calls the data source registered under `name` with the three arguments and returns its
  // result; exceptions from it pass through. An unknown name gives false with
  // `Unknown data source "<name>"` in `*error` and `*values` untouched.
  bool CallDataSource(const std::string& name, const ParameterMap& parameters,
                      std::vector<std::string>* values, std::string* error) const;

  virtual ~CDataProvider();

 private:
  std::vector<std::string> names_;
  std::vector<DataSource> sources_;                     // parallel to names_
  std::unordered_map<std::string, std::size_t> index_;  // name => position in sources_
};

}  // namespace rdp
