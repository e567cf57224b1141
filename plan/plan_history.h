// The undo and redo of a plan's steps and how far the plan is from the one last saved.
#pragma once

#include <cstddef>
#include <vector>

#include "plan/plan_step.h"

namespace plan {

class CPlanHistory {
 public:
  // Records `step`, just applied; the steps undone before it can no longer be redone.
  void Push(CPlanStep step);
  bool CanUndo() const { return cursor_ > 0; }
  bool CanRedo() const { return cursor_ < steps_.size(); }
  // The step that undoes the last step applied (InverseOf it), for the caller to apply and
  // then say Undone; only when CanUndo.
  CPlanStep UndoStepGet() const;
  void Undone();
  // The step undone last, for the caller to apply again and then say Redone; only when
  // CanRedo.
  const CPlanStep& RedoStepGet() const;
  void Redone();

  // Records that the plan as it now is was saved.
  void Saved();
  // The number of steps between the plan saved last (or read) and the current one, counted
  // along the way between them: a step undone counts no more.
  std::size_t UnsavedGet() const;

 private:
  std::vector<CPlanStep> steps_;
  std::size_t cursor_ = 0;  // steps_[0, cursor_) are applied
  std::size_t saved_ = 0;   // the cursor where the saved plan is, or where the way to it left
  std::size_t savedAside_ = 0;  // steps of the way to the saved plan no longer in steps_
};

}  // namespace plan
