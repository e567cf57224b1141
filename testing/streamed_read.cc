/*
 * Connects a writer thread and the caller's reader through one FIFO, and subtracts two readings of
 * the process's peak memory taken around the read. The peak never falls, so the difference cannot
 * wrap below zero.
 */
#include "testing/streamed_read.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace host {
namespace {

// The peak resident memory of the process so far, in bytes.
std::size_t PeakMemory() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace

std::size_t PeakMemoryGrowthOfStreamedRead(const std::function<void(std::ostream& out)>& write,
                                           const std::function<void(const std::string& path)>& read) {
  // The counter separates calls within a process, and the process id separates processes.
  static std::atomic<int> made{0};
  const std::filesystem::path fifo =
      std::filesystem::temp_directory_path() /
      ("fq_streamed_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
  if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + fifo.string());
  std::thread writer([&] {
    // Opening a FIFO for writing blocks until a reader opens it, hence the separate thread.
    std::ofstream out(fifo, std::ios::binary);
    write(out);
  });
  const std::size_t before = PeakMemory();
  read(fifo.string());
  const std::size_t growth = PeakMemory() - before;
  writer.join();
  std::filesystem::remove(fifo);
  return growth;
}

}  // namespace host
