// Joining the texts of a list or set with a separator character.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace util {

// Appends the elements to `*out`, separated by `separator`; what `out` held stays in front, with
// no separator before the first element. A null `out` is left alone; a set is appended in its
// order. "list:" and {x, y, z} with ',' => "list:x,y,z".
void AppendJoined(std::string* out, const std::vector<std::string>& elements, char separator);
void AppendJoined(std::string* out, const std::set<std::string>& elements, char separator);

}  // namespace util
