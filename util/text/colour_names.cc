/*
 * Converts colours to text and back through two look-up maps built from one constant array, one
 * keyed by components and the other by name. ColourName looks the components up and falls back to
 * three decimal numbers. ParseColour lets the first character after leading white space choose the
 * path: a letter means a name look-up, anything else a split at commas with each part read by
 * ParseComponent. A row added to the array reaches both directions, provided its name starts with
 * a letter and neither its name nor its components occur already.
 */
#include "util/text/colour_names.h"

#include <boost/lexical_cast.hpp>
#include <cctype>
#include <map>
#include <tuple>
#include <vector>

#include "util/text/string_edit.h"
#include "util/text/string_split.h"

namespace util {
namespace {

struct CNamedColour {
  const char* name;
  RgbColour colour;
};

// The 80 named colours; their names are unique and so are their components.
constexpr CNamedColour kNamedColours[] = {
    {"Black", {0, 0, 0}},
    {"Gray10", {20, 20, 20}},
    {"Gray20", {40, 40, 40}},
    {"Gray30", {60, 60, 60}},
    {"Gray40", {80, 80, 80}},
    {"Gray50", {100, 100, 100}},
    {"Gray55", {120, 120, 120}},
    {"Gray60", {140, 140, 140}},
    {"Gray65", {160, 160, 160}},
    {"Gray70", {180, 180, 180}},
    {"Gray75", {200, 200, 200}},
    {"Gray80", {220, 220, 220}},
    {"Gray90", {240, 240, 240}},
    {"White", {255, 255, 255}},
    {"Yellow", {255, 255, 0}},
    {"Gold", {255, 215, 0}},
    {"Khaki", {240, 230, 140}},
    {"Wheat", {245, 222, 179}},
    {"Tan", {210, 180, 140}},
    {"Goldenrod", {218, 165, 32}},
    {"Orange", {255, 165, 0}},
    {"Coral", {255, 127, 80}},
    {"Salmon", {250, 128, 114}},
    {"Orange Red", {255, 69, 0}},
    {"Red", {255, 0, 0}},
    {"Indian Red", {205, 92, 92}},
    {"Firebrick", {178, 34, 34}},
    {"Brown", {165, 42, 42}},
    {"Sienna", {160, 82, 45}},
    {"Maroon", {176, 48, 96}},
    {"Medium Violet Red", {199, 21, 133}},
    {"Violet Red", {208, 32, 144}},
    {"Pink", {255, 192, 203}},
    {"Green", {0, 255, 0}},
    {"Spring Green", {0, 255, 127}},
    {"Medium Spring Green", {0, 250, 154}},
    {"Green Yellow", {173, 255, 47}},
    {"Pale Green", {152, 251, 152}},
    {"Yellow Green", {154, 205, 50}},
    {"Lime Green", {50, 205, 50}},
    {"Medium Sea Green", {60, 179, 113}},
    {"Sea Green", {46, 139, 87}},
    {"Forest Green", {34, 139, 34}},
    {"Olive Drab", {107, 142, 35}},
    {"Dark Olive Green", {85, 107, 47}},
    {"Dark Green", {0, 100, 0}},
    {"Dark Slate Gray", {47, 79, 79}},
    {"Cadet Blue", {95, 158, 160}},
    {"Medium Aquamarine", {102, 205, 170}},
    {"Aquamarine", {127, 255, 212}},
    {"Turquoise", {64, 224, 208}},
    {"Cyan", {0, 255, 255}},
    {"Blue", {0, 0, 255}},
    {"Medium Blue", {0, 0, 205}},
    {"Medium Slate Blue", {123, 104, 238}},
    {"Cornflower Blue", {100, 149, 237}},
    {"Sky Blue", {135, 206, 235}},
    {"Light Blue", {173, 216, 230}},
    {"Light Steel Blue", {176, 196, 222}},
    {"Steel Blue", {70, 130, 180}},
    {"Dark Slate Blue", {72, 61, 139}},
    {"Navy", {0, 0, 128}},
    {"Midnight Blue", {25, 25, 112}},
    {"Dark Orchid", {153, 50, 204}},
    {"Medium Orchid", {186, 85, 211}},
    {"Orchid", {218, 112, 214}},
    {"Magenta", {255, 0, 255}},
    {"Violet", {238, 130, 238}},
    {"Plum", {221, 160, 221}},
    {"Thistle", {216, 191, 216}},
    {"Blue Violet", {138, 43, 226}},
    {"Slate Blue", {106, 90, 205}},
    {"Dark Red", {132, 0, 0}},
    {"Dark Cyan", {0, 130, 132}},
    {"Dark Magenta", {132, 0, 132}},
    {"Dark Blue", {0, 0, 132}},
    {"Mid Green", {0, 130, 0}},
    {"Mid Brown", {132, 130, 0}},
    {"Light Grey", {198, 195, 198}},
    {"Dark Grey", {132, 130, 132}},
};

// Kept apart from the array and put into both maps first. Its name is the only text that
// ParseColour turns into this value, because ParseComponent refuses negative numbers.
constexpr CNamedColour kDefault = {"default", {-1, -1, -1}};

using CComponents = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// The tuple supplies the ordering that the map key needs and the equality that operator== uses, so
// both compare the same three components.
CComponents Components(const RgbColour& c) { return {c.red, c.green, c.blue}; }

// Each table is built on its first use; the initialisation of a function's static is safe
// when several threads reach it together.
const std::map<CComponents, std::string>& NamesByColour() {
  static const std::map<CComponents, std::string> table = [] {
    std::map<CComponents, std::string> result = {{Components(kDefault.colour), kDefault.name}};
    for (const CNamedColour& row : kNamedColours) {
      // emplace keeps an existing entry. If two rows shared components, the earlier name would win
      // here while both names still parsed, and the later name would no longer round-trip.
      result.emplace(Components(row.colour), row.name);
    }
    return result;
  }();
  return table;
}

const std::map<std::string, RgbColour>& ColoursByName() {
  static const std::map<std::string, RgbColour> table = [] {
    std::map<std::string, RgbColour> result = {{kDefault.name, kDefault.colour}};
    for (const CNamedColour& row : kNamedColours) {
      result.emplace(row.name, row.colour);
    }
    return result;
  }();
  return table;
}

// Reads one component: a decimal number with an optional sign whose value is 0 to 255. A
// negative number fails whatever its digits (read as an unsigned number, a minus sign would
// wrap some of them round into the range).
bool ParseComponent(const std::string& part, std::int32_t& component) {
  // Signed and 64 bits wide, so that 4294967296 keeps its value and fails the range test instead
  // of wrapping to 0. Numbers too long even for 64 bits fail in the conversion itself.
  std::int64_t value = 0;
  // The conversion must use up the whole part, so "1 2", "0x1" and an empty part fail; Trim first
  // removes the white space allowed around a number.
  if (!boost::conversion::try_lexical_convert(Trim(part), value) || value < 0 || value > 255) {
    return false;
  }
  component = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

bool operator==(const RgbColour& a, const RgbColour& b) { return Components(a) == Components(b); }

bool operator!=(const RgbColour& a, const RgbColour& b) { return !(a == b); }

std::string ColourName(const RgbColour& colour) {
  const auto& names = NamesByColour();
  const auto found = names.find(Components(colour));
  if (found != names.end()) {
    return found->second;
  }
  // Components are written as they are, without a range check, so (255, 0, -5) gives a text that
  // ParseColour refuses.
  return std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
         std::to_string(colour.blue);
}

bool ParseColour(const std::string& text, RgbColour& colour) {
  const std::string trimmed = TrimLeft(text);
  // A leading letter settles the matter: an unknown name fails at once and is not tried as
  // numbers. The emptiness test must come before the access to the first character.
  if (!trimmed.empty() && std::isalpha(static_cast<unsigned char>(trimmed[0]))) {
    const auto& colours = ColoursByName();
    const auto found = colours.find(trimmed);
    if (found == colours.end()) {
      return false;
    }
    colour = found->second;
    return true;
  }
  std::vector<std::string> parts;
  if (Split(parts, text, ',') != 3) {
    return false;
  }
  // Parsed into a local first, so that a text such as "1,2,256", which fails only at its last
  // part, leaves the caller's colour unchanged.
  RgbColour parsed{};
  if (!ParseComponent(parts[0], parsed.red) || !ParseComponent(parts[1], parsed.green) ||
      !ParseComponent(parts[2], parsed.blue)) {
    return false;
  }
  colour = parsed;
  return true;
}

}  // namespace util
