/*
 * Turns one package's pin section of a chip database into a pin table, adding each pin's bank and
 * the global buffer its site drives. The reader makes a single pass as a small state machine: a
 * line starting with a dot selects the section, and the four-field lines after it are read by that
 * section's layout. Pins and global buffers are gathered separately and joined by site key after
 * the loop, so their sections may come in either order. The text and file entry points differ only
 * in where the lines come from.
 */
#include "app/import/chipdb_reader.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/text/nearest_names.h"
#include "util/text/utf8.h"

namespace app {

namespace {

// The whole number `word` holds, or -1 when it holds none (or one past a million).
long Number(std::string_view word) {
  // The length limit keeps the sum below from overflowing: the largest result is 9999999. Leading
  // zeros count towards it, so "00000012" gives -1.
  if (word.empty() || word.size() > 7) return -1;
  long value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// One number for a site: each coordinate is below 2^24 (Number reads at most seven digits).
std::uint64_t SiteKey(const CChipdbSite& site) {
  return static_cast<std::uint64_t>(site.x) << 48 | static_cast<std::uint64_t>(site.y) << 24 |
         static_cast<std::uint64_t>(site.z);
}

}  // namespace

CChipdbPackage ReadChipdbPackage(CInputLines& lines, const std::string& package) {
  const std::string& file = lines.FileGet();
  CChipdbPackage result;
  CReadPinTable& table = result.table;
  table.file = file;
  // Only these two columns are marked as present; the import's SetPins fills the others from a
  // template when it has one.
  table.columns[static_cast<std::size_t>(EPinColumn::eNumber)] = true;
  table.columns[static_cast<std::size_t>(EPinColumn::eBank)] = true;
  // Negative until a .device line is read, which is how a .pins section that comes too early is
  // noticed.
  long width = -1;
  long height = -1;
  std::vector<std::string> packages;
  enum class ESection { eOther, ePackage, eGlobals } section = ESection::eOther;
  bool found = false;
  bool globalsRead = false;
  std::unordered_map<std::uint64_t, long> globals;  // SiteKey => the site's global buffer
  std::unordered_map<std::string, std::size_t> lineOfNumber;
  // Both flags are set at a section's header, so the section test is what lets the last section be
  // read to its end. Lines after that are not asked for, and a fault in them goes unreported.
  while (!(found && globalsRead && section == ESection::eOther) && lines.Next()) {
    const std::string_view text = lines.Line();
    // Outside the sections read only the declarations matter, which begin with '.'.
    if (section == ESection::eOther && (text.empty() || text[0] != '.')) continue;
    const std::vector<CInputWord> words = LineWords(text, 0, text.size(), EComments::eNone);
    const auto placeOf = [&](const CInputWord& word) { return lines.PlaceAt(word.offset); };
    // A comment line leaves the section open, unlike a blank one.
    if (words.empty() || words[0].text[0] == '#') {
      if (words.empty()) section = ESection::eOther;  // a blank line ends a section
      continue;
    }
    // The section is closed before the declaration is looked at, so the lines under one that is
    // not wanted are skipped.
    if (words[0].text[0] == '.') {
      section = ESection::eOther;
      if (words[0].text == ".device") {
        // The word count is tested first because the next two tests index the words. Zero and an
        // unreadable number (-1) both fail.
        if (words.size() < 4 || (width = Number(words[2].text)) <= 0 ||
            (height = Number(words[3].text)) <= 0) {
          throw CFileFault(lines.PlaceAt(0),
                           "cannot read the .device line: expected .device NAME WIDTH HEIGHT "
                           "NETS");
        }
        result.device = std::string(words[1].text);
        result.devicePlace = placeOf(words[1]);
      } else if (words[0].text == ".pins" && words.size() >= 2) {
        if (width < 0) {
          throw CFileFault(placeOf(words[0]), "a .pins section before the .device line");
        }
        // Kept for the fault below, which lists the names when none matches.
        packages.emplace_back(words[1].text);
        // The first section of that name is the one read; a later one with the same name is
        // skipped.
        if (!found && words[1].text == package) section = ESection::ePackage;
        found = found || section == ESection::ePackage;
      } else if (words[0].text == ".gbufpin" && !globalsRead) {
        section = ESection::eGlobals;
        globalsRead = true;
      }
      continue;
    }
    if (words.size() != 4) {
      throw CFileFault(placeOf(words[0]),
                       std::string("expected ") +
                           (section == ESection::ePackage ? "PIN TILE_X TILE_Y PIO_NUM"
                                                          : "TILE_X TILE_Y PIO_NUM GLOBAL") +
                           ", found " + std::to_string(words.size()) + " fields");
    }
    // A pin line has its number in front, so its coordinates start one word later. "A1 0 31 1"
    // gives values 0, 31, 1 and leaves the fourth 0; "33 16 1 5" fills all four, with the buffer,
    // 5, last.
    const std::size_t first = section == ESection::ePackage ? 1 : 0;
    long values[4] = {};
    for (std::size_t i = first; i < 4; ++i) {
      values[i - first] = Number(words[i].text);
      if (values[i - first] < 0) {
        throw CFileFault(
            placeOf(words[i]),
            "cannot read the field: \"" + std::string(words[i].text) + "\" is not a whole number");
      }
    }
    const CChipdbSite site{values[0], values[1], values[2]};
    if (section == ESection::eGlobals) {
      // When a site is listed twice, the first entry stays.
      globals.emplace(SiteKey(site), values[3]);
      continue;
    }
    const long x = site.x;
    const long y = site.y;
    // Only the upper bounds need testing, since Number has already ruled out negatives.
    if (x >= width || y >= height) {
      throw CFileFault(placeOf(words[1]), "tile (" + std::to_string(x) + ", " + std::to_string(y) +
                                              ") is off the " + std::to_string(width) + " by " +
                                              std::to_string(height) + " grid");
    }
    // The order decides the corners: top, right, bottom, then left. On a 33 by 33 grid, (32, 32)
    // is in bank 0, (32, 0) in bank 1, (0, 0) in bank 2 and (0, 5) in bank 3.
    const char* bank = y == height - 1  ? "0"
                       : x == width - 1 ? "1"
                       : y == 0         ? "2"
                       : x == 0         ? "3"
                                        : nullptr;
    if (bank == nullptr) {
      throw CFileFault(placeOf(words[1]), "tile (" + std::to_string(x) + ", " + std::to_string(y) +
                                              ") is not on the grid's edge: no bank");
    }
    if (util::InvalidUtf8Offset(words[0].text) != std::string_view::npos) {
      throw CFileFault(placeOf(words[0]), "cannot read the pin number: not valid UTF-8");
    }
    std::string number(words[0].text);
    // The map takes a copy, so `number` can still be quoted in the fault and moved into the table
    // afterwards.
    const auto [earlier, added] = lineOfNumber.emplace(number, lines.NumberGet());
    if (!added) {
      throw CFileFault(placeOf(words[0]), "duplicate pin \"" + number + "\", also on line " +
                                              std::to_string(earlier->second));
    }
    // The pins, library pins and sites grow together, one entry each per line, because a row index
    // must mean the same pin in all three.
    table.pins.push_back({std::move(number), {}, {}, {}});
    table.libraryPins.push_back({{}, {}, bank, {}, {}, {}});
    result.sites.push_back(site);
  }
  if (!found) {
    std::string message = "no package \"" + package + "\"";
    std::string list;
    // The list is complete: without a match the loop runs to the end of the input.
    for (const std::string& name : packages) list += (list.empty() ? "" : ", ") + name;
    message += list.empty() ? " (the file lists none)" : " (the file lists " + list + ")";
    const std::vector<std::string> nearest = util::NearestNames(package, packages, 1);
    if (!nearest.empty()) message += "; did you mean " + nearest[0] + "?";
    throw CFileFault(file, message);
  }
  // The sites of the package's pins that drive a global buffer; a site of the device that the
  // package does not bond out has no pin.
  result.globalBuffer.assign(result.sites.size(), -1);
  // Pins that share a site get the same buffer.
  for (std::size_t row = 0; row < result.sites.size(); ++row) {
    const auto global = globals.find(SiteKey(result.sites[row]));
    if (global != globals.end()) result.globalBuffer[row] = global->second;
  }
  return result;
}

CChipdbPackage ReadChipdbPackageText(std::string_view text, const std::string& file,
                                     const std::string& package) {
  CInputLines lines(file, util::TextPieces(text));
  return ReadChipdbPackage(lines, package);
}

CChipdbPackage ReadChipdbPackageFile(const std::string& path, const std::string& package,
                                     std::uint64_t maxSize) {
  // The path doubles as the file name that faults show.
  CInputLines lines(path, FilePieces(path, maxSize));
  return ReadChipdbPackage(lines, package);
}

}  // namespace app
