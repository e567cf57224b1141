/*
 * Tries each numbering scheme in turn: letter rows with number columns, then whole numbers around
 * a square, then plain rows that accept anything. A failed attempt can leave the layout half
 * filled, so PackageLayoutGet starts each fallback from a fresh one. Whichever attempt succeeds,
 * cells[i] belongs to numbers[i].
 */
#include "app/package_map/package_layout.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <utility>

namespace app {

namespace {

constexpr std::string_view kRowLetters = "ABCDEFGHJKLMNPRTUVWY";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number of at most 9 digits without a leading zero, or -1.
long WholeNumber(std::string_view text) {
  // Nine digits fit even a 32-bit long. Refusing a leading zero keeps 1 and 01 from both passing
  // as the same value.
  if (text.empty() || text.size() > 9 || text[0] == '0') return -1;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Ball-grid cells for `numbers`, or nothing when one of them is not a ball or two share a cell.
bool BallGrid(const std::vector<std::string_view>& numbers, CPackageLayout& layout) {
  layout.cells.reserve(numbers.size());
  for (const std::string_view number : numbers) {
    // Without a digit the split falls at the end, with a leading digit at 0: VCC gets an empty
    // column and 5 an empty row name, and both fail the check below.
    const std::size_t digits = std::find_if(number.begin(), number.end(), IsDigit) - number.begin();
    const long row = BallRowIndex(number.substr(0, digits));
    const long column = WholeNumber(number.substr(digits));
    if (row < 0 || column < 1) return false;
    const CPinCell cell{static_cast<std::size_t>(column - 1), static_cast<std::size_t>(row)};
    layout.cells.push_back(cell);
    layout.columns = std::max(layout.columns, cell.column + 1);
    layout.rows = std::max(layout.rows, cell.row + 1);
  }
  // A grid much larger than its balls is not a ball grid ("A1" and "A90000" alone).
  if (layout.columns * layout.rows > 4 * numbers.size() + 256) return false;
  // Allocated only after the size check, which allows two pins 4 * 2 + 256 = 264 cells and so
  // turns A90000 away first.
  std::vector<bool> taken(layout.columns * layout.rows);
  for (const CPinCell& cell : layout.cells) {
    const std::size_t index = cell.row * layout.columns + cell.column;
    if (taken[index]) return false;
    taken[index] = true;
  }
  for (std::size_t column = 0; column < layout.columns; ++column) {
    layout.columnHeaders.push_back(std::to_string(column + 1));
  }
  for (std::size_t row = 0; row < layout.rows; ++row) layout.rowHeaders.push_back(BallRowName(row));
  return true;
}

// Cells around a square for `numbers`, or nothing when one of them is not a whole number.
bool Perimeter(const std::vector<std::string_view>& numbers, CPackageLayout& layout) {
  std::vector<long> values;
  values.reserve(numbers.size());
  for (const std::string_view number : numbers) {
    values.push_back(WholeNumber(number));
    if (values.back() < 0) return false;
  }
  std::vector<std::size_t> order(numbers.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  // A quarter of the pins, rounded up: 8 pins give side 2 in a 4 by 4 grid whose corners stay
  // empty. As rank / side is then at most 3, default means the top edge.
  const std::size_t side = std::max<std::size_t>(1, (numbers.size() + 3) / 4);
  layout.columns = layout.rows = side + 2;
  layout.cells.resize(numbers.size());
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const std::size_t i = rank % side;
    CPinCell& cell = layout.cells[order[rank]];
    switch (rank / side) {
      case 0:
        cell = {0, 1 + i};
        break;  // left edge, downwards
      case 1:
        cell = {1 + i, side + 1};
        break;  // bottom edge, to the right
      case 2:
        cell = {side + 1, side - i};
        break;  // right edge, upwards
      default:
        cell = {side - i, 0};
        break;  // top edge, to the left
    }
  }
  return true;
}

void DesignOrder(std::size_t count, CPackageLayout& layout) {
  std::size_t columns = 1;
  while (columns * columns < count) ++columns;
  layout.columns = columns;
  layout.rows = (count + columns - 1) / columns;
  layout.cells.clear();
  for (std::size_t i = 0; i < count; ++i) layout.cells.push_back({i % columns, i / columns});
}

}  // namespace

// Base 20 with digits from 1 to 20 instead of from 0, which keeps A and AA apart: AB is 1 * 20 + 2
// = 22, less one, 21.
long BallRowIndex(std::string_view name) {
  if (name.empty() || name.size() > 4) return -1;
  long index = 0;
  for (const char letter : name) {
    const std::size_t digit = kRowLetters.find(letter);
    if (digit == std::string_view::npos) return -1;
    index = index * static_cast<long>(kRowLetters.size()) + static_cast<long>(digit) + 1;
  }
  return index - 1;
}

// Letters come out last first, hence the insert at the front. Index 21 starts with rest 22, which
// gives B, then rest 1, which gives A.
std::string BallRowName(std::size_t index) {
  std::string name;
  for (std::size_t rest = index + 1; rest > 0; rest = (rest - 1) / kRowLetters.size()) {
    name.insert(name.begin(), kRowLetters[(rest - 1) % kRowLetters.size()]);
  }
  return name;
}

CPackageLayout PackageLayoutGet(const std::vector<std::string_view>& numbers) {
  CPackageLayout layout;
  if (numbers.empty()) return layout;
  layout.style = EPackageStyle::eBallGrid;
  if (BallGrid(numbers, layout)) return layout;
  layout = {};
  layout.style = EPackageStyle::ePerimeter;
  if (Perimeter(numbers, layout)) return layout;
  // The reset also returns style to its default, eDesignOrder, which DesignOrder does not set
  // itself.
  layout = {};
  DesignOrder(numbers.size(), layout);
  return layout;
}

}  // namespace app
