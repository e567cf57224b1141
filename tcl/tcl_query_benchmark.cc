// The Tcl package against its floors, on a generated design of 1,000 signals:
//   tcl_query             10,000 calls of `fpga::query $h get_signals_names` from a Tcl loop in
//                         an interpreter embedded here, over 10,000 calls of the same data
//                         source through the provider in C++: what the Tcl objects cost
//   tcl_query_vs_process  one `fpga-query query get_signals_names` process over one such call
//                         from Tcl: what a script gains by asking in-process. Wall-clock time,
//                         since the process's work is not this program's CPU time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/design_file/design_loader.h"
#include "session/query_session.h"
#include "testing/design_generator.h"

extern char** environ;

namespace {

constexpr int kCalls = 10000;
constexpr const char* kSource = "get_signals_names";

// The design file, written once for the whole run and removed at its end.
class CDesignFile {
 public:
  CDesignFile() {
    path_ = (std::filesystem::temp_directory_path() / "fq-tcl-benchmark-XXXXXX.json").string();
    const int fd = ::mkstemps(path_.data(), 5);
    const std::string text = host::GenerateDesignText(200, 1000);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::close(fd) != 0) {
      throw std::runtime_error("cannot write the design file " + path_);
    }
  }
  ~CDesignFile() { std::remove(path_.c_str()); }
  const std::string& PathGet() const { return path_; }

 private:
  std::string path_;
};

const std::string& DesignPath() {
  static const CDesignFile file;
  return file.PathGet();
}

// An interpreter with the package loaded, the design open as $h and a procedure that calls
// the data source a number of times.
class CInterpreter {
 public:
  CInterpreter() : interp_(Tcl_CreateInterp()) {
    Tcl_SetVar(interp_, "package", FQ_TCL_PACKAGE, TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp_, "path", DesignPath().c_str(), TCL_GLOBAL_ONLY);
    Evaluate("load $package Fpgaquery");
    Evaluate("set h [fpga::open $path]");
    Evaluate("proc queries {h count} {for {set i 0} {$i < $count} {incr i} {fpga::query $h " +
             std::string(kSource) + "}}");
    Evaluate("llength [fpga::query $h " + std::string(kSource) + "]");
    if (std::string(Tcl_GetStringResult(interp_)) != "1000") {
      throw std::runtime_error("the design does not have 1000 signal names");
    }
    // The first thousands of calls are slower, while the allocators settle; the floor is
    // warmed up alike.
    Evaluate("queries $h " + std::to_string(2 * kCalls));
  }
  ~CInterpreter() { Tcl_DeleteInterp(interp_); }

  void Evaluate(const std::string& script) {
    if (Tcl_EvalEx(interp_, script.c_str(), -1, TCL_EVAL_GLOBAL) != TCL_OK) {
      throw std::runtime_error(script + ": " + Tcl_GetStringResult(interp_));
    }
  }

 private:
  Tcl_Interp* interp_;
};

CInterpreter& Interpreter() {
  static CInterpreter* interpreter = [] {
    Tcl_FindExecutable(nullptr);
    return new CInterpreter;
  }();
  return *interpreter;
}

void BM_TclQueries(benchmark::State& state) {
  CInterpreter& interpreter = Interpreter();
  const std::string script = "queries $h " + std::to_string(kCalls);
  for (auto _ : state) interpreter.Evaluate(script);
}
BENCHMARK(BM_TclQueries)->Name("tcl_query/subject")->Unit(benchmark::kMillisecond);

// `count` calls of the data source through the provider.
void ProviderQueries(const session::CQuerySession& session, int count) {
  for (int i = 0; i < count; ++i) {
    const session::CDataSourceCall call = session.Call(kSource, {});
    benchmark::DoNotOptimize(call.values.data());
  }
}

// The same design in C++, warmed up as the interpreter is.
const session::CQuerySession& Session() {
  static const session::CQuerySession* session = [] {
    auto* loaded = new session::CQuerySession(host::LoadDesignFile(DesignPath()));
    ProviderQueries(*loaded, 2 * kCalls);
    return loaded;
  }();
  return *session;
}

void BM_ProviderQueries(benchmark::State& state) {
  const session::CQuerySession& session = Session();
  for (auto _ : state) ProviderQueries(session, kCalls);
}
BENCHMARK(BM_ProviderQueries)->Name("tcl_query/floor")->Unit(benchmark::kMillisecond);

void BM_ProcessQuery(benchmark::State& state) {
  const std::string design = DesignPath();
  const char* const arguments[] = {FQ_PROGRAM, "--design", design.c_str(),
                                   "query",    kSource,    nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, FQ_PROGRAM, &actions, nullptr, const_cast<char**>(arguments),
                    environ) != 0 ||
        ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("fpga-query did not answer");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ProcessQuery)->Name("tcl_query_vs_process/subject")->UseRealTime();

void BM_TclQuery(benchmark::State& state) {
  CInterpreter& interpreter = Interpreter();
  for (auto _ : state) interpreter.Evaluate("queries $h 1");
}
BENCHMARK(BM_TclQuery)->Name("tcl_query_vs_process/floor")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
