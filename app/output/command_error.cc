/*
 * Formats a file position as the prefix of CFileFault's messages.
 */
#include "app/output/command_error.h"

namespace app {

std::string PlaceText(const TextPlace& place) {
  return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

}  // namespace app
