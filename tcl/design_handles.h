// The designs one Tcl interpreter has open, each under a handle: "fpga1", "fpga2"...
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "session/query_session.h"
#include "tcl/text_objects.h"

namespace tcl {

// Owns the open designs of one interpreter. Handles are never reused while the table lives,
// so that a script holding a closed handle gets an error rather than another design.
class CDesignHandles {
 public:
  // Takes `design`, loaded from the file `file` (an absolute path), and returns its new handle.
  std::string Add(std::unique_ptr<session::CQuerySession> design, std::string file);

  // A design open under a handle: the loaded session, the file it was loaded from and the
  // Tcl values of its answers.
  struct COpenDesign {
    std::unique_ptr<session::CQuerySession> session;
    std::string file;
    CAnswerObjects answers;
  };

  // The design open under `handle`, or null for a handle that is not open.
  COpenDesign* FindOpen(const std::string& handle);

  // Closes the design open under `handle`; false when none is.
  bool Remove(const std::string& handle);

  // Closes every open design.
  void Clear() { designs_.clear(); }

 private:
  std::size_t lastNumber_ = 0;
  std::map<std::string, COpenDesign> designs_;
};

}  // namespace tcl
