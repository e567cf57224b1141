// Where each pin of a package sits in its drawing: a grid of cells, one pin a cell.
//
// A ball-grid package (every pin number a row name and a column number, "A1", "AB12") puts
// each ball at its row and column; row names skip the letters I, O, Q, S, X and Z and go on
// after Y as AA, AB... A package whose pin numbers are all whole numbers ("1".."144") puts its
// pins around a square's edges in number order, counter-clockwise from the top of the left
// edge, as quad flat packages number them. Any other package puts its pins in rows in design
// order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class EPackageStyle { eBallGrid, ePerimeter, eDesignOrder };

// A pin's cell: its column from the left and its row from the top, both from 0.
struct CPinCell {
  std::size_t column = 0;
  std::size_t row = 0;
};

// The grid of a package drawing.
struct CPackageLayout {
  EPackageStyle style = EPackageStyle::eDesignOrder;
  std::size_t columns = 0;                 // the grid's width in cells
  std::size_t rows = 0;                    // the grid's height in cells
  std::vector<CPinCell> cells;             // each pin's cell, in the order of the numbers given
  std::vector<std::string> columnHeaders;  // ball grid: each column's number ("1", "2"...)
  std::vector<std::string> rowHeaders;     // ball grid: each row's name ("A", "B"...)
};

// The index of the ball-grid row named `name` (A 0, B 1, ... Y 19, AA 20, AB 21...), or -1
// when `name` is not a row name (empty, a skipped letter, not upper-case letters).
long BallRowIndex(std::string_view name);

// The name of the ball-grid row at `index`: the inverse of BallRowIndex.
std::string BallRowName(std::size_t index);

// The layout of a package whose pins have the numbers `numbers` (unique), in design order.
CPackageLayout PackageLayoutGet(const std::vector<std::string_view>& numbers);

}  // namespace app
