// Test support for readers that stream their input: a file that is written while it is read,
// through a FIFO, and what the reading cost in memory, so that a test shows that a reader keeps
// what it takes from a file, not the file.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace host {

// Makes a FIFO, fills it with `write` on another thread while `read` reads it by its path, and
// returns how much the process's peak resident memory grew during the read, in bytes (0 when
// the reading stayed below an earlier peak). `read` must read the FIFO to its end, as a bounded
// reader does, and throw nothing.
std::size_t PeakMemoryGrowthOfStreamedRead(const std::function<void(std::ostream& out)>& write,
                                           const std::function<void(const std::string& path)>& read);

}  // namespace host
