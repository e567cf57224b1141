/*
 * One pointer, shared by the whole process and null at first, receives each message; setting null
 * again drops later ones.
 */
#include "host/design_file/loader_warnings.h"

namespace host {

namespace {

DesignLoaderWarningSink sink = nullptr;

}  // namespace

void SetDesignLoaderWarningSink(DesignLoaderWarningSink newSink) { sink = newSink; }

void SayDesignLoaderWarning(const std::string& message) {
  if (sink != nullptr) sink(message);
}

}  // namespace host
