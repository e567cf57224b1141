#include "host/lib/block_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Every piece handed out is aligned as asked and overlaps no other, whether it fits the current
// block, starts a new one or is larger than a block, in the first blocks from the heap as in the
// large blocks that follow; a large piece leaves the current block's free part in use.
TEST(BlockArena, HandsOutAlignedPiecesThatDoNotOverlap) {
  lib::CBlockArena arena;
  constexpr std::size_t kBlock = lib::CBlockArena::kBlockSize;
  constexpr std::size_t kLargeBlock = lib::CBlockArena::kLargeBlockSize;
  std::vector<std::pair<std::size_t, std::size_t>> requests = {
      {1, 1},  {3, 1},          {8, 8}, {24, 16},          {5, 64},           {kBlock - 20, 8},
      {40, 8}, {kBlock, 16},    {7, 1}, {3 * kBlock, 4096}, {16, 16}, {kBlock - 1, 1}, {2, 2}};
  // Enough to fill the small blocks and several large ones, then pieces of and past the large
  // block's size.
  for (std::size_t i = 0; i < 4 * lib::CBlockArena::kSmallBlocks; ++i) {
    requests.emplace_back(kBlock / 2 + i, i % 2 == 0 ? 8 : 64);
  }
  requests.insert(requests.end(), {{kLargeBlock - 64, 64}, {kLargeBlock, 8}, {3, 1}, {kBlock, 16}});
  std::vector<std::pair<char*, std::size_t>> pieces;
  for (const auto& [bytes, alignment] : requests) {
    char* piece = static_cast<char*>(arena.allocate(bytes, alignment));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % alignment, 0u) << bytes;
    std::memset(piece, 0xA5, bytes);  // the sanitizers see a piece that runs past its block
    pieces.emplace_back(piece, bytes);
  }
  std::sort(pieces.begin(), pieces.end());
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i - 1].first + pieces[i - 1].second, pieces[i].first);
  }
  // After a piece of its own, the next small piece comes from the block before it.
  char* before = static_cast<char*>(arena.allocate(1, 1));
  EXPECT_NE(arena.allocate(2 * kLargeBlock, 8), nullptr);
  char* after = static_cast<char*>(arena.allocate(1, 1));
  EXPECT_EQ(after, before + 1);
}

}  // namespace
