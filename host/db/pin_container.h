// The FPGA pins of a design, walked as FPGA pins or as plain pins.
#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "host/cpp/bidirectional_iterator.h"
#include "host/db/fpga_pin.h"
#include "host/db/pin.h"
#include "host/lib/large_page_allocator.h"

namespace db {

class CDesignBuilder;

using CPinIterator = cpp::bidirectional_iterator<boost::shared_ptr<CPin>>;
using CFPGAPinIterator = cpp::bidirectional_iterator<boost::shared_ptr<CFPGAPin>>;
// The pins of a design side by side, in large pages when they are many.
using CFPGAPinArray = std::vector<CFPGAPin, lib::CLargePageAllocator<CFPGAPin>>;

// Both walks visit every pin once, in the order the pins were added. A default container is
// empty. `PinBegin` and `PinEnd` are virtual (in this slot order) so that a test can stand in
// for the pin walk. The pins are held by value, side by side; a pointer the walks give shares
// the ownership of all of them, so that a pin held outlives the container as it did alone.
class CFPGAPinContainer {
 public:
  CFPGAPinContainer();
  CFPGAPinContainer(const CFPGAPinContainer&) = delete;
  CFPGAPinContainer& operator=(const CFPGAPinContainer&) = delete;

  // The walk over the pins as `db::CFPGAPin`.
  CFPGAPinIterator FPGAPinBegin() const;
  CFPGAPinIterator FPGAPinEnd() const;

  // The walk over the same pins as `db::CPin`.
  virtual CPinIterator PinBegin() const;
  virtual CPinIterator PinEnd() const;

  virtual ~CFPGAPinContainer();

 private:
  friend class CDesignBuilder;
  // The pins; never null, so that the walks' pointers have an owner to share.
  boost::shared_ptr<CFPGAPinArray> pins_;
};

}  // namespace db
