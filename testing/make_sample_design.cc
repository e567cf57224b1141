// Writes the shipped designs to standard output: the sample, with its deliberate violations,
// or with "clean" the same plan without them.
//   make_sample_design > app/samples/sample-design.json
//   make_sample_design clean > app/samples/clean-design.json
#include <cstdio>
#include <cstring>

#include "testing/design_generator.h"

int main(int argc, char** argv) {
  const bool clean = argc > 1 && std::strcmp(argv[1], "clean") == 0;
  const std::string text =
      host::GenerateDesignText(host::kSamplePinCount, host::kSampleSignalCount,
                               clean ? host::EDesignFaults::eNone : host::EDesignFaults::eSample);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
