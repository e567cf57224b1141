// Where benchmarks write their files: in memory where the machine offers it, so that a disk's
// flushes stay out of the measured time.
#pragma once

#include <string>

namespace host {

// "/dev/shm" when it is a folder we may write, else $TMPDIR when set and not empty, else "/tmp".
std::string BenchmarkScratchFolder();

}  // namespace host
