// The signals of a design and their map.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "host/db/signal.h"

namespace db {

class CDesignBuilder;

// The signals keyed by their names; walking it visits them in ascending name order.
using CSignalMap = std::map<std::string, CSignal*>;

// A default container is empty. `SignalMapGet` is virtual so that a test can stand in for it.
class CSignalContainer {
 public:
  CSignalContainer();
  CSignalContainer(const CSignalContainer&) = delete;
  CSignalContainer& operator=(const CSignalContainer&) = delete;

  // Every signal of the design, keyed by its name (`CSignal::NameGet`).
  virtual const CSignalMap& SignalMapGet() const;

  virtual ~CSignalContainer();

 private:
  friend class CDesignBuilder;
  std::deque<CSignal> signals_;  // stable addresses: the map points at them
  CSignalMap map_;
};

}  // namespace db
