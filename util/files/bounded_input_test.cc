/*
 * Checks the bounded reader against real files, an endless device and paths that cannot be read. A
 * helper drains the input to its final outcome and reads once more, so each case that uses it also
 * checks that the outcome repeats.
 */
#include "util/files/bounded_input.h"

#include <gtest/gtest.h>

#include <string>

#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

using EOutcome = CBoundedInput::EOutcome;

// Reads `path` through a buffer of `piece` bytes: the bytes read and the outcome that ended it.
std::pair<std::string, EOutcome> ReadAll(const std::string& path, std::uint64_t maxSize,
                                         std::size_t piece) {
  CBoundedInput input(path, maxSize);
  std::string read;
  std::string buffer(piece, '\0');
  std::size_t count = 0;
  EOutcome outcome;
  while ((outcome = input.Read(buffer.data(), piece, count)) == EOutcome::eRead) {
    // Only count bytes are fresh: with a piece of 3, the tenth byte arrives alone and the rest of
    // the buffer is left from the read before.
    read.append(buffer, 0, count);
  }
  EXPECT_EQ(input.Read(buffer.data(), piece, count), outcome);  // it stays ended
  return {read, outcome};
}

TEST(BoundedInput, ReadsUpToTheLimitAndRefusesOneByteMore) {
  testing::CTempFolder folder;
  const std::string path = folder.Write("ten", "0123456789");
  // Ten bytes come singly, as 3, 3, 3 and 1, or all at once, so the limit is met both between
  // reads and within one.
  for (const std::size_t piece : {1, 3, 64}) {
    EXPECT_EQ(ReadAll(path, 10, piece), std::make_pair(std::string("0123456789"), EOutcome::eEnd));
    EXPECT_EQ(ReadAll(path, 9, piece).second, EOutcome::eTooLarge) << piece;
  }
  // An endless file ends at the limit.
  EXPECT_EQ(ReadAll("/dev/zero", 1 << 20, 1 << 16).second, EOutcome::eTooLarge);
}

TEST(BoundedInput, NamesWhyAFileCannotBeRead) {
  testing::CTempFolder folder;
  for (const auto& [path, error] :
       {std::pair<std::string, std::string>{folder.PathGet("none"), "No such file or directory"},
        {folder.PathGet(""), "Is a directory"}}) {
    CBoundedInput input(path, 100);
    char buffer[8];
    // Starts at 1 so that the check below proves that a failed read resets it.
    std::size_t count = 1;
    EXPECT_EQ(input.Read(buffer, sizeof buffer, count), EOutcome::eUnreadable);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(input.ErrorGet(), error);
  }
}

}  // namespace
}  // namespace util
