#include "host/db/pin_container.h"

#include <boost/make_shared.hpp>
#include <typeinfo>

namespace db {
namespace {

// A walk over the container's vector, giving each stored pin as an `Element`.
template <class Element>
class CVectorWalk final : public cpp::bidirectional_iterator_impl<Element> {
 public:
  explicit CVectorWalk(const boost::shared_ptr<CFPGAPin>* position) : position_(position) {}

  bool equal(const cpp::bidirectional_iterator_impl<Element>& other) const override {
    return typeid(other) == typeid(*this) &&
           static_cast<const CVectorWalk&>(other).position_ == position_;
  }
  void increment() override { ++position_; }
  Element dereference() const override { return *position_; }

 private:
  const boost::shared_ptr<CFPGAPin>* position_;
};

template <class Element>
cpp::bidirectional_iterator<Element> WalkAt(const boost::shared_ptr<CFPGAPin>* position) {
  return cpp::bidirectional_iterator<Element>(boost::make_shared<CVectorWalk<Element>>(position));
}

}  // namespace

CFPGAPinContainer::CFPGAPinContainer() = default;
CFPGAPinContainer::~CFPGAPinContainer() = default;

CFPGAPinIterator CFPGAPinContainer::FPGAPinBegin() const {
  return WalkAt<boost::shared_ptr<CFPGAPin>>(pins_.data());
}
CFPGAPinIterator CFPGAPinContainer::FPGAPinEnd() const {
  return WalkAt<boost::shared_ptr<CFPGAPin>>(pins_.data() + pins_.size());
}
CPinIterator CFPGAPinContainer::PinBegin() const {
  return WalkAt<boost::shared_ptr<CPin>>(pins_.data());
}
CPinIterator CFPGAPinContainer::PinEnd() const {
  return WalkAt<boost::shared_ptr<CPin>>(pins_.data() + pins_.size());
}

}  // namespace db
