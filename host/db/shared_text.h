// One copy of each text that many records repeat, kept in a deque whose texts never move.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "host/db/text_index.h"

namespace db {

// The copy of `text` in `texts`, appended when `texts` has none; `index` maps each text of
// `texts` to its position and is kept in step. On a throw both are as they were.
const std::string& SharedText(std::deque<std::string>& texts, CTextIndex& index,
                              std::string_view text);

}  // namespace db
