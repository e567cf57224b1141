// A copyable handle over an iterator implementation made by the design database.
//
// The database walks its pins through these handles. A handle holds its implementation through
// a boost::shared_ptr, so copies of one handle share one position: advancing a copy advances
// every handle that shares it. That is why the handle claims only the input iterator category,
// whose single-pass rules allow it, in spite of its name.
//
//   for (auto it = pins.PinBegin(), end = pins.PinEnd(); it != end; ++it) Use(*it);
#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <iterator>
#include <utility>

namespace cpp {

// The database's side of a walk over elements of type T (shared pointers to pins), with its
// virtual operations in this slot order: equality test, increment, dereference.
template <class T>
class bidirectional_iterator_impl {
 public:
  // Whether this implementation stands at the same position as `other` of the same walk.
  virtual bool equal(const bidirectional_iterator_impl& other) const = 0;
  // Moves to the next element; not called at the end of the walk.
  virtual void increment() = 0;
  // The element at the current position, by value; not called at the end of the walk.
  virtual T dereference() const = 0;
  virtual ~bidirectional_iterator_impl() = default;
};

template <class T>
class bidirectional_iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = T;

  // Holds a copy of an element, for `it->member` and `*it++`.
  class value_holder {
   public:
    explicit value_holder(T value) : value_(std::move(value)) {}
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

   private:
    T value_;
  };

  // A handle over `impl`, which must not be null.
  explicit bidirectional_iterator(boost::shared_ptr<bidirectional_iterator_impl<T>> impl)
      : impl_(std::move(impl)) {}

  bool operator==(const bidirectional_iterator& other) const { return impl_->equal(*other.impl_); }
  bool operator!=(const bidirectional_iterator& other) const { return !(*this == other); }

  // Advances the shared position.
  bidirectional_iterator& operator++() {
    impl_->increment();
    return *this;
  }
  // Advances the shared position and gives the element it stood at.
  value_holder operator++(int) {
    value_holder before(impl_->dereference());
    impl_->increment();
    return before;
  }

  // The element at the current position, by value.
  T operator*() const { return impl_->dereference(); }
  value_holder operator->() const { return value_holder(impl_->dereference()); }

 private:
  boost::shared_ptr<bidirectional_iterator_impl<T>> impl_;
};

}  // namespace cpp
