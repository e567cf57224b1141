#include "app/import/placement_file.h"

#include <algorithm>
#include <string_view>

#include "util/text/utf8.h"

namespace app {

namespace {

constexpr const char* kSetIoUsage =
    "set_io [-nowarn] [-pullup yes|no] [-pullup_resistor R] [-io_std STD] SIGNAL PIN";

struct CWord {
  std::string text;
  TextPlace place;
};

// The most words a line may need: set_io with every option, its value, SIGNAL and PIN, and
// one more to be refused. A longer line is a fault whatever follows, so the rest is not read.
constexpr std::size_t kMaxLineWords = 12;

// The words of the current line of `lines` up to a '#', the first kMaxLineWords of them.
std::vector<CWord> Words(const CInputLines& lines) {
  const std::string_view line = lines.Line();
  std::vector<CWord> words;
  TextPlace place = lines.PlaceAt(0);
  std::size_t counted = 0;  // `place` is where byte `counted` stands
  for (const CInputWord& word : LineWords(line, 0, line.size(), EComments::eHash, kMaxLineWords)) {
    AdvancePlace(place, line, counted, word.offset);
    counted = word.offset;
    words.push_back({std::string(word.text), place});
  }
  return words;
}

// Reports each kind of ignored input once, at its first line.
class CIgnoredOnce {
 public:
  explicit CIgnoredOnce(const CWarningSink& warn) : warn_(warn) {}
  void Report(const std::string& what, const TextPlace& place) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    warn_(place, what + " ignored: the design has no place for it (further ones not reported)");
  }

 private:
  const CWarningSink& warn_;
  std::vector<std::string> reported_;
};

CPlacement SetIo(const std::vector<CWord>& words, CIgnoredOnce& ignored) {
  CPlacement placement;
  std::vector<const CWord*> positional;
  std::vector<std::string> seen;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const CWord& word = words[i];
    if (word.text[0] != '-') {
      positional.push_back(&word);
      continue;
    }
    if (word.text != "-nowarn" && word.text != "-pullup" && word.text != "-pullup_resistor" &&
        word.text != "-io_std") {
      throw CFileFault(word.place, "unknown option " + word.text + "; expected " + kSetIoUsage);
    }
    if (std::find(seen.begin(), seen.end(), word.text) != seen.end()) {
      throw CFileFault(word.place, "option " + word.text + " given twice");
    }
    seen.push_back(word.text);
    if (word.text == "-nowarn") {
      ignored.Report("-nowarn", word.place);
      continue;
    }
    if (i + 1 == words.size() || words[i + 1].text[0] == '-') {
      throw CFileFault(i + 1 == words.size() ? word.place : words[i + 1].place,
                        "option " + word.text + " needs a value");
    }
    const CWord& value = words[++i];
    if (word.text == "-io_std") {
      placement.ioStandard = value.text;
    } else if (word.text == "-pullup") {
      if (value.text != "yes" && value.text != "no") {
        throw CFileFault(value.place, "cannot read the field: -pullup \"" + value.text +
                                           "\"; expected yes or no");
      }
      placement.properties.emplace_back("PULLUP", value.text);
    } else {
      placement.properties.emplace_back("PULLUP_RESISTOR", value.text);
    }
  }
  if (positional.size() != 2) {
    const TextPlace& place = positional.size() > 2 ? positional[2]->place : words[0].place;
    throw CFileFault(
        place, std::string(positional.size() > 2 ? "too many words" : "missing SIGNAL or PIN") +
                   "; expected " + kSetIoUsage);
  }
  placement.signal = positional[0]->text;
  placement.signalPlace = positional[0]->place;
  placement.pin = positional[1]->text;
  placement.pinPlace = positional[1]->place;
  return placement;
}

// Reads the current line of `lines`, adding its placement if it has one.
void ReadLine(const CInputLines& lines, CIgnoredOnce& ignored,
              std::vector<CPlacement>& placements) {
  // The words are the line up to a comment; a comment may hold any bytes.
  std::string_view code = lines.Line();
  code = code.substr(0, code.find('#'));
  if (const std::size_t bad = util::InvalidUtf8Offset(code); bad != std::string::npos) {
    throw CFileFault(lines.PlaceAt(bad), "cannot read the word: not valid UTF-8");
  }
  const std::vector<CWord> words = Words(lines);
  if (words.empty()) return;
  if (words[0].text == "set_io") {
    placements.push_back(SetIo(words, ignored));
  } else if (words[0].text == "set_frequency") {
    ignored.Report("set_frequency", words[0].place);
  } else {
    throw CFileFault(words[0].place, "unknown command \"" + words[0].text +
                                          "\"; expected set_io or set_frequency");
  }
}

}  // namespace

std::vector<CPlacement> ReadPlacements(CInputLines& lines, const CWarningSink& warn) {
  std::vector<CPlacement> placements;
  CIgnoredOnce ignored(warn);
  CFaultList faults;  // a line's fault drops the line; the lines after it are read
  while (lines.Next()) {
    try {
      ReadLine(lines, ignored, placements);
    } catch (const CFileFault& fault) {
      faults.Add(fault);
    }
  }
  faults.ThrowIfAny();
  return placements;
}

std::vector<CPlacement> ReadPlacementText(std::string_view text, const std::string& file,
                                          const CWarningSink& warn) {
  CInputLines lines(file, util::TextPieces(text));
  return ReadPlacements(lines, warn);
}

std::vector<CPlacement> ReadPlacementFile(const std::string& path, const CWarningSink& warn,
                                          std::uint64_t maxSize) {
  CInputLines lines(path, FilePieces(path, maxSize));
  return ReadPlacements(lines, warn);
}

}  // namespace app
