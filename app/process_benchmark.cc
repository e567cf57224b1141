// The program as whole processes, in wall-clock time (the work is the child's, not this
// process's):
//   start          `fpga-query --version` against `/bin/true`: what the program costs before it
//                  does anything (loading its shared objects, its static set-up)
//   check_process  `fpga-query --design D check` against `fpga-query --design D query
//                  get_vendors` (loading the design and answering one small data source), on the
//                  generated design of 100,000 placed signals of the check benchmark
// Each child's output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/design_generator.h"

extern char** environ;

namespace {

// Runs `command` to its end with its output and errors in /dev/null; throws when it cannot be
// started. Its exit status does not matter here (the check's design breaks rules).
void Run(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + command[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
}

void Process(benchmark::State& state, std::vector<std::string> command) {
  for (auto _ : state) Run(command);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string program = FQ_PROGRAM;
  const std::string design = "/tmp/process_benchmark_" + std::to_string(::getpid()) + ".json";
  std::ofstream(design, std::ios::binary)
      << host::GenerateDesignText(130000, 100000, host::EDesignFaults::eEveryThousand);
  const auto add = [](const char* name, std::vector<std::string> command) {
    benchmark::RegisterBenchmark(name, Process, std::move(command))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  };
  add("start/subject", {program, "--version"});
  add("start/floor", {"/bin/true"});
  add("check_process/subject", {program, "--design", design, "check"});
  add("check_process/floor", {program, "--design", design, "query", "get_vendors"});
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(design.c_str());
  return 0;
}
