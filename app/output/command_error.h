// The faults that the program's commands report, each a type of its own carrying what its
// message needs. main turns them into exit statuses in one place: 1 for a data source that
// failed and an output that was not written, 2 for a usage error and a file fault.
//
//   throw app::CFileFault(app::TextPlace{"pins.csv", 12, 7}, "duplicate pin \"A1\"");
//   // what(): "pins.csv:12:7: duplicate pin \"A1\""
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A place in a file: its name, a line and a column, both counted from 1; the column counts
// characters (UTF-8 sequences), as editors show it.
struct TextPlace {
  std::string file;
  std::size_t line = 1;
  std::size_t column = 1;
};

// "FILE:LINE:COLUMN".
std::string PlaceText(const TextPlace& place);

// A command line that is wrong: an unknown name or option, a value that cannot be used, a
// missing choice. what() is the one-line message.
class CUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that a command reads cannot be read, or its content cannot be used. what() is one
// line, "FILE:LINE:COLUMN: fault", or "FILE: fault" when no place in the file is to blame.
class CFileFault : public std::runtime_error {
 public:
  CFileFault(const TextPlace& place, const std::string& fault)
      : std::runtime_error(PlaceText(place) + ": " + fault) {}
  CFileFault(const std::string& file, const std::string& fault)
      : std::runtime_error(file + ": " + fault) {}

 protected:
  // A fault whose whole message is `message`.
  struct CWholeMessage {};
  CFileFault(CWholeMessage, const std::string& message) : std::runtime_error(message) {}
};

// Every fault found in the files a command reads, as compilers report them: the messages of
// the first faults in the order found, and how many more were found past those. what() is the
// first message, so that a caller that wants one fault has it.
class CFileFaults : public CFileFault {
 public:
  // `faults` must not be empty.
  CFileFaults(std::vector<std::string> faults, std::size_t more)
      : CFileFault(CWholeMessage{}, faults.front()), faults_(std::move(faults)), more_(more) {}
  // The messages kept, each one line as CFileFault's.
  const std::vector<std::string>& FaultsGet() const { return faults_; }
  // The number of faults found past those kept.
  std::size_t MoreGet() const { return more_; }

 private:
  std::vector<std::string> faults_;
  std::size_t more_;
};

// A data source answered false. what() is "SOURCE: REASON".
class CDataSourceFailure : public std::runtime_error {
 public:
  CDataSourceFailure(const std::string& source, const std::string& reason)
      : std::runtime_error(source + ": " + reason) {}
};

// The output could not be written. what() is "cannot write TARGET: REASON", TARGET a file's
// name or "the output" for standard output.
class COutputFault : public std::runtime_error {
 public:
  COutputFault(const std::string& target, const std::string& reason)
      : std::runtime_error("cannot write " + target + ": " + reason) {}
};

}  // namespace app
