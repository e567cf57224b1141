/*
 * Keeps applied and undone steps in one list split by a cursor, and counts the steps between the
 * current plan and the saved one.
 */
#include "plan/plan_history.h"

#include <utility>

namespace plan {

void CPlanHistory::Push(CPlanStep step) {
  if (saved_ > cursor_) {  // the saved plan was among the steps dropped
    // Saved after 3 steps, 2 undone: saved_ becomes 1 and savedAside_ 2, so UnsavedGet gives 3
    // after this push.
    savedAside_ += saved_ - cursor_;
    saved_ = cursor_;
  }
  steps_.resize(cursor_);
  steps_.push_back(std::move(step));
  ++cursor_;
}

CPlanStep CPlanHistory::UndoStepGet() const { return InverseOf(steps_[cursor_ - 1]); }

void CPlanHistory::Undone() { --cursor_; }

const CPlanStep& CPlanHistory::RedoStepGet() const { return steps_[cursor_]; }

void CPlanHistory::Redone() { ++cursor_; }

void CPlanHistory::Saved() {
  saved_ = cursor_;
  savedAside_ = 0;
}

std::size_t CPlanHistory::UnsavedGet() const {
  return (cursor_ > saved_ ? cursor_ - saved_ : saved_ - cursor_) + savedAside_;
}

}  // namespace plan
