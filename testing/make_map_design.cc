// make_map_design PINS SIGNALS: writes MapTestDesignText(PINS, SIGNALS) to standard output,
// for the drawing's browser tests.
#include <cstdlib>
#include <iostream>

#include "testing/map_test_design.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_map_design PINS SIGNALS\n";
    return 2;
  }
  std::cout << app::testing::MapTestDesignText(std::strtoul(argv[1], nullptr, 10),
                                               std::strtoul(argv[2], nullptr, 10));
  return std::cout ? 0 : 1;
}
