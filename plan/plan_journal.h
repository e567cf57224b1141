// The journal of a plan: every step appended, as one JSON line flushed to the disk before the
// step is applied, to a file beside the design ("board.json.plan-journal"), so that a server
// killed at any moment loses no step it answered. The first line says which version of the
// design file the steps apply to:
//   {"design":"board.json","identity":{"device":2049,"inode":1312,"modified":1766710000000000000,
//    "size":5120},"journal":"fpga-query plan","version":1}
//   {"pins":[{"from":"","signal":"led[0]","to":"F3"}],"supplies":[]}
// A journal left by an earlier run is read when the plan opens and waits to be replayed or
// discarded; one made against another version of the design file is not replayed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "plan/internal/platform.h"
#include "plan/plan_step.h"

namespace plan {

// A journal that cannot be read, made or written: what() names the file and the fault.
class CJournalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CPlanJournal {
 public:
  // The journal of the design file `designFile`, read as `design` (its identity when read):
  // an earlier run's steps are read, at most `maxSize` bytes of them. Throws CJournalError when
  // something other than a regular file has the journal's name or it cannot be read.
  CPlanJournal(const std::string& designFile, const platform::CFileIdentity& design,
               std::uint64_t maxSize);
  ~CPlanJournal();
  CPlanJournal(const CPlanJournal&) = delete;
  CPlanJournal& operator=(const CPlanJournal&) = delete;

  // The journal's file name: the design file's with ".plan-journal" added.
  const std::string& PathGet() const { return path_; }

  // The steps of an earlier run not yet replayed or discarded.
  const std::vector<CPlanStep>& PendingGet() const { return pending_; }
  // Why the pending steps may not be replayed ("" when they may): a journal of another
  // version of the design file, or a line that is no step.
  const std::string& PendingFaultGet() const { return pendingFault_; }
  // Takes the pending steps, once applied, as steps of this run: the journal goes on after
  // them. Throws CJournalError when the file cannot be opened.
  void Adopt();
  // Drops the pending steps and the journal with them; throws CJournalError when it cannot.
  void Discard();

  // Appends `step` and flushes it, first making the journal, for the design file of identity
  // `design`, when there is none. Throws CJournalError when it cannot: nothing is added then.
  void Append(const CPlanStep& step, const platform::CFileIdentity& design);
  // Removes the journal after a save, its steps being in the design file.
  void Clear();

 private:
  void Open(const platform::CFileIdentity* design);
  void Close();

  std::string designFile_;
  std::string path_;
  int descriptor_ = -1;
  std::uint64_t keptSize_ = 0;  // the bytes of the earlier run's journal that hold whole lines
  std::vector<CPlanStep> pending_;
  std::string pendingFault_;
};

}  // namespace plan
