/*
 * Drains sources in pieces of chosen sizes and compares the collected bytes, or the fault thrown
 * on the way, with what the input and its limit call for.
 */
#include "util/files/piece_source.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

// Every byte `source` gives, through pieces of at most `piece` bytes.
std::string Drain(const CPieceSource& source, std::size_t piece) {
  std::string read;
  // Only `count` bytes are appended, as the buffer keeps older ones: ten digits taken by 3 end
  // with a piece of 1 while the buffer holds "978".
  std::string buffer(piece, '\0');
  while (const std::size_t count = source(buffer.data(), piece)) read.append(buffer, 0, count);
  return read;
}

// A fault handler that throws the fault as "unreadable: ERROR" or "too large".
void ThrowFault(EPieceFault fault, const std::string& error) {
  throw std::runtime_error(fault == EPieceFault::eTooLarge ? "too large" : "unreadable: " + error);
}

std::string FaultOf(const CPieceSource& source) {
  try {
    Drain(source, 4);
  } catch (const std::runtime_error& fault) {
    return fault.what();
  }
  return "no fault";
}

TEST(PieceSource, AFileAndATextGiveTheirBytesWhateverThePieces) {
  testing::CTempFolder folder;
  const std::string path = folder.Write("ten", "0123456789");
  for (const std::size_t piece : {1, 3, 64}) {
    // A limit equal to the file's length is no fault; the limit of 9 in the next test is passed by
    // the tenth byte.
    EXPECT_EQ(Drain(FilePieces(path, 10, ThrowFault), piece), "0123456789");
    EXPECT_EQ(Drain(TextPieces("0123456789"), piece), "0123456789");
  }
  EXPECT_EQ(Drain(TextPieces(""), 4), "");
}

TEST(PieceSource, AFileThatCannotBeReadOrPassesTheLimitCallsTheFaultHandler) {
  testing::CTempFolder folder;
  const std::string path = folder.Write("ten", "0123456789");
  EXPECT_EQ(FaultOf(FilePieces(path, 9, ThrowFault)), "too large");
  // /dev/zero never ends, so only the limit stops this drain.
  EXPECT_EQ(FaultOf(FilePieces("/dev/zero", 1 << 20, ThrowFault)), "too large");
  // FilePieces itself does not call the handler for a missing file; the first read does, inside
  // the try block of FaultOf.
  EXPECT_EQ(FaultOf(FilePieces(folder.PathGet("none"), 100, ThrowFault)),
            "unreadable: No such file or directory");
}

}  // namespace
}  // namespace util
