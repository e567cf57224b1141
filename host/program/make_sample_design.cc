// Writes the sample design, host/program/samples/sample-design.json, to standard output:
//   make_sample_design > host/program/samples/sample-design.json
#include <cstdio>

#include "host/program/design_generator.h"

int main() {
  const std::string text =
      host::GenerateDesignText(host::kSamplePinCount, host::kSampleSignalCount);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
