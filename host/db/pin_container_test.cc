/*
 * Checks the pin walks on a design of three pins made by the builder, and on a default container.
 * ThreePins adds the numbers C3, A1, B2 out of sorted order, so that a walk that sorted them would
 * fail. The database it returns must stay in a local while its container is used by reference.
 */
#include "host/db/pin_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "host/db/design_builder.h"
#include "host/db/fpga_database.h"

namespace {

std::unique_ptr<db::CFpgaDatabase> ThreePins() {
  db::CDesignBuilder b;
  b.AddLibraryPin("L", "IO", "1", "", "");
  for (const char* number : {"C3", "A1", "B2"}) b.AddPin(number, std::string("n") + number, "L");
  return b.Build();
}

// A forward iterator promises independent copies; these copies move together, so only the input
// category is true.
TEST(PinWalk, ClaimsNoMoreThanSinglePass) {
  using Category = std::iterator_traits<db::CPinIterator>::iterator_category;
  EXPECT_TRUE((std::is_same<Category, std::input_iterator_tag>::value));
}

TEST(PinWalk, VisitsEveryPinOnceInOrderBothWays) {
  auto design = ThreePins();
  const auto& pins = design->PinContainerGet();
  std::vector<std::string> numbers, names;
  for (auto it = pins.PinBegin(), end = pins.PinEnd(); it != end; ++it) {
    numbers.push_back((*it)->PinNumberGet());
  }
  for (auto it = pins.FPGAPinBegin(), end = pins.FPGAPinEnd(); it != end; ++it) {
    names.push_back(it->get()->PinNameGet());
    EXPECT_EQ((*it)->GetLibPin().IdGet(), "L");
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"C3", "A1", "B2"}));
  EXPECT_EQ(names, (std::vector<std::string>{"nC3", "nA1", "nB2"}));
}

TEST(PinWalk, CopiesShareOnePosition) {
  auto design = ThreePins();
  const auto& pins = design->PinContainerGet();
  auto it = pins.PinBegin();
  auto copy = it;
  // Moves `it` as well, from C3 to A1.
  ++copy;
  EXPECT_EQ((*it)->PinNumberGet(), "A1");
  // After this both iterators stand at B2, although the expression gave A1.
  EXPECT_EQ((*it++)->PinNumberGet(), "A1");  // gives the element it stood at
  EXPECT_EQ((*copy)->PinNumberGet(), "B2");
  EXPECT_TRUE(++it == pins.PinEnd());
}

// No builder is involved: the container's own constructor must give walks that can be compared.
TEST(PinWalk, EmptyDesignGivesAnEmptyWalk) {
  db::CFPGAPinContainer pins;
  EXPECT_TRUE(pins.PinBegin() == pins.PinEnd());
  EXPECT_TRUE(pins.FPGAPinBegin() == pins.FPGAPinEnd());
}

// std::copy passes over the range once, which a shared position allows.
TEST(PinWalk, WorksWithStandardSinglePassAlgorithms) {
  auto design = ThreePins();
  const auto& pins = design->PinContainerGet();
  std::vector<boost::shared_ptr<db::CPin>> copied;
  std::copy(pins.PinBegin(), pins.PinEnd(), std::back_inserter(copied));
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[2]->PinNumberGet(), "B2");
}

}  // namespace
