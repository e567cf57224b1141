// The usual naming of the two legs of a differential pair: the same name ending in p and n
// ("clk_p"/"clk_n", "CLK_P"/"CLK_N", "rxp"/"rxn"), a bus index after the ending kept
// ("lvds_rx_p[0]"/"lvds_rx_n[0]").
#pragma once

#include <string>
#include <string_view>

#include "host/lib/lib_pin.h"

namespace db {

// The leg that `name` would be by its ending and the name of its other leg: "clk_p" gives P
// and "clk_n". False, with nothing set, for a name that ends otherwise (before a bus index) or
// is only the ending. The convention says nothing until the other leg exists: callers pair two
// signals by it only when both are in the design. `partner` may be null when only the leg is
// wanted.
bool PairByName(std::string_view name, std::string* partner, lib::EPinPolarity* polarity);

}  // namespace db
