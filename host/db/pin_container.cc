/*
 * Gives a walk over one vector of pins in two views, as FPGA pins or as plain pins. The four begin
 * and end methods go through WalkAt, which wraps a CVectorWalk in the type-erased iterator. A walk
 * holds a share of the vector beside a raw position in it, so the vector must not move its pins
 * while a walk is in use.
 */
#include "host/db/pin_container.h"

#include <boost/make_shared.hpp>
#include <typeinfo>

namespace db {
namespace {

// A walk over the container's vector, giving each stored pin as an `Element` that shares the
// ownership of the vector.
template <class Element>
class CVectorWalk final : public cpp::bidirectional_iterator_impl<Element> {
 public:
  CVectorWalk(const boost::shared_ptr<CFPGAPinArray>& pins, const CFPGAPin* position)
      : pins_(pins), position_(position) {}

  // The type test comes first because `other` may be another implementation of the walk, where the
  // cast would be invalid.
  bool equal(const cpp::bidirectional_iterator_impl<Element>& other) const override {
    return typeid(other) == typeid(*this) &&
           static_cast<const CVectorWalk&>(other).position_ == position_;
  }
  void increment() override { ++position_; }
  Element dereference() const override {
    // The aliasing constructor: the result points at one pin but counts as an owner of the whole
    // vector.
    return Element(pins_, const_cast<CFPGAPin*>(position_));
  }

 private:
  boost::shared_ptr<CFPGAPinArray> pins_;
  const CFPGAPin* position_;
};

template <class Element>
cpp::bidirectional_iterator<Element> WalkAt(
    const boost::shared_ptr<CFPGAPinArray>& pins, std::size_t index) {
  // An index equal to the size gives the one-past-the-end position; for no pins, begin and end
  // coincide.
  return cpp::bidirectional_iterator<Element>(
      boost::make_shared<CVectorWalk<Element>>(pins, pins->data() + index));
}

}  // namespace

CFPGAPinContainer::CFPGAPinContainer()
    : pins_(boost::make_shared<CFPGAPinArray>()) {}
CFPGAPinContainer::~CFPGAPinContainer() = default;

CFPGAPinIterator CFPGAPinContainer::FPGAPinBegin() const {
  return WalkAt<boost::shared_ptr<CFPGAPin>>(pins_, 0);
}
CFPGAPinIterator CFPGAPinContainer::FPGAPinEnd() const {
  return WalkAt<boost::shared_ptr<CFPGAPin>>(pins_, pins_->size());
}
CPinIterator CFPGAPinContainer::PinBegin() const {
  return WalkAt<boost::shared_ptr<CPin>>(pins_, 0);
}
CPinIterator CFPGAPinContainer::PinEnd() const {
  return WalkAt<boost::shared_ptr<CPin>>(pins_, pins_->size());
}

}  // namespace db
