// The source of the design database's list of pin and signal type names.
#pragma once

#include <string>
#include <vector>

namespace db {

class CDesignBuilder;

// `TypeListGet` is virtual so that a test can stand in for it.
class CTypeListSource {
 public:
  CTypeListSource();
  CTypeListSource(const CTypeListSource&) = delete;
  CTypeListSource& operator=(const CTypeListSource&) = delete;

  // The type names, in the database's order, duplicates and empty texts kept.
  virtual const std::vector<std::string>& TypeListGet() const;

  virtual ~CTypeListSource();

 private:
  friend class CDesignBuilder;
  std::vector<std::string> types_;
};

}  // namespace db
