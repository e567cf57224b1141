// Writes the sample design, app/samples/sample-design.json, to standard output:
//   make_sample_design > app/samples/sample-design.json
#include <cstdio>

#include "host/design_file/design_generator.h"

int main() {
  const std::string text =
      host::GenerateDesignText(host::kSamplePinCount, host::kSampleSignalCount);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
