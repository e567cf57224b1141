// Warnings of the design loader about the program rather than a design: today one, that the
// loader's fast walk cannot be loaded from its plug-in (internal/json_walk_choice.h), so that
// design files are read by the slower stream path, with the same results.
#pragma once

#include <string>

namespace host {

// Receives one warning's text, without a program name or "warning: " before it.
using DesignLoaderWarningSink = void (*)(const std::string& message);

// Sets where the loader's warnings go; each is given once. Until a sink is set they are
// dropped: the program chooses how a message reaches its user (escaped for the terminal).
void SetDesignLoaderWarningSink(DesignLoaderWarningSink sink);

// Gives `message` to the sink set, if any.
void SayDesignLoaderWarning(const std::string& message);

}  // namespace host
