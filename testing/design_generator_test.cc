#include "testing/design_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"

namespace host {
namespace {

TEST(DesignGenerator, LargeDesignsLoadWhole) {
  // Large enough for three-letter ball rows and many channels of signals.
  const std::unique_ptr<db::CFpgaDatabase> design =
      LoadDesignText(GenerateDesignText(200000, 5000), "big.json");
  std::size_t pins = 0;
  const db::CFPGAPinContainer& container = design->PinContainerGet();
  for (auto it = container.FPGAPinBegin(); it != container.FPGAPinEnd(); ++it) ++pins;
  EXPECT_EQ(pins, 200000u);
  EXPECT_EQ(design->SignalContainerGet().SignalMapGet().size(), 5000u);
}

}  // namespace
}  // namespace host
