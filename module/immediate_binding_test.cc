// The module's shared library is linked hardened, as the distribution's own packages are: its
// relocations are resolved when it is loaded (immediate binding) and then made read-only (full
// RELRO), read from its dynamic section and program headers by binutils' readelf.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The standard output of `command`.
std::string CommandOutput(const std::string& command) {
  std::unique_ptr<std::FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), &::pclose);
  if (!pipe) return "";
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    output.append(buffer, got);
  }
  return output;
}

// Whether readelf's dynamic section `dynamic` asks for immediate binding: a BIND_NOW entry, the
// BIND_NOW flag of FLAGS or the NOW flag of FLAGS_1.
bool BindsNow(const std::string& dynamic) {
  std::size_t start = 0;
  while (start < dynamic.size()) {
    std::size_t end = dynamic.find('\n', start);
    if (end == std::string::npos) end = dynamic.size();
    const std::string line = dynamic.substr(start, end - start);
    if (line.find("(BIND_NOW)") != std::string::npos) return true;
    if (line.find("(FLAGS)") != std::string::npos && line.find("BIND_NOW") != std::string::npos) {
      return true;
    }
    if (line.find("(FLAGS_1)") != std::string::npos && line.find(" NOW") != std::string::npos) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

TEST(ImmediateBinding, TheModuleBindsNowWithFullRelro) {
#ifdef FQ_SANITIZED
  GTEST_SKIP() << "sanitizer builds are not linked hardened";
#endif
  const std::string dynamic = CommandOutput("readelf -d -W '" FQ_MODULE_LIBRARY "'");
  ASSERT_NE(dynamic.find("Dynamic section"), std::string::npos) << dynamic;
  EXPECT_TRUE(BindsNow(dynamic)) << dynamic;
  const std::string segments = CommandOutput("readelf -l -W '" FQ_MODULE_LIBRARY "'");
  EXPECT_NE(segments.find("GNU_RELRO"), std::string::npos) << segments;
}

TEST(ImmediateBinding, ReadsEachFormOfTheFlag) {
  EXPECT_TRUE(BindsNow(" 0x0000000000000018 (BIND_NOW)                           \n"));
  EXPECT_TRUE(BindsNow(" 0x000000000000001e (FLAGS)              BIND_NOW\n"));
  EXPECT_TRUE(BindsNow(" 0x000000006ffffffb (FLAGS_1)            Flags: NOW\n"));
  EXPECT_FALSE(
      BindsNow(" 0x000000006ffffffb (FLAGS_1)            Flags: NODELETE\n"
               " 0x0000000000000001 (NEEDED)             Shared library: [libNOW.so]\n"));
}

}  // namespace
