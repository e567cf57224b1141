// Loading a design text as a stream of JSON events from nlohmann's SAX parser, through the
// input's limit scan (design_input.h): the slow path that places every fault of a text exactly.
// The loader takes it for a text that its fast walk (json_walk.h) refuses: a text that is not
// JSON, one past a limit, or one with a fault of a field, so that the message, its place and
// which fault comes first are the same whatever the text holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/design_file/design_loader.h"

namespace db {
class CFpgaDatabase;
}

namespace host::design_file {

// Loads `text`, the content (or, past the file limit, the beginning) of the file `fileName`,
// as LoadDesignText does; throws CDesignLoadError for its first fault.
std::unique_ptr<db::CFpgaDatabase> LoadByStream(std::string_view text, const std::string& fileName,
                                                const CDesignLimits& limits);

}  // namespace host::design_file
