// The module's shared library exports the three members of rmi::CFpgaAccess and nothing else:
// its dynamic symbol table is read and every defined, visible symbol is demangled and checked.
#include <cxxabi.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as they are, so that the offsets in the ELF headers are also
// positions in the vector.
std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The object of type T at `offset` of `image`; throws when it does not fit.
template <class T>
T At(const std::vector<char>& image, std::size_t offset) {
  // The offset is compared first because the subtraction is unsigned: for a 100-byte image and
  // offset 120 it would wrap to a huge number and seem to leave room.
  if (offset > image.size() || image.size() - offset < sizeof(T)) {
    throw std::runtime_error("truncated ELF image at offset " + std::to_string(offset));
  }
  T value;
  // Copying the bytes avoids reading a T through a pointer that may not be aligned for it.
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

std::string Demangled(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it is released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> text(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  // A name that does not demangle, such as a plain C symbol, is kept as it stands and so still
  // counts as an export.
  return status == 0 ? std::string(text.get()) : std::string(name);
}

// The demangled names of the defined symbols that the 64-bit ELF library at `path` exports.
std::set<std::string> ExportedSymbols(const std::string& path) {
  const std::vector<char> image = ReadFile(path);
  const auto header = At<Elf64_Ehdr>(image, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) {
    throw std::runtime_error(path + " is not a 64-bit ELF file");
  }
  // A constructor or destructor can have several symbols that demangle to the same text; the set
  // folds them into one entry.
  std::set<std::string> names;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const auto section = At<Elf64_Shdr>(image, header.e_shoff + i * header.e_shentsize);
    if (section.sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    const auto strings =
        At<Elf64_Shdr>(image, header.e_shoff + section.sh_link * header.e_shentsize);
    // Entry 0 is the reserved null symbol. With 24-byte entries, a 72-byte table gives entries 1
    // and 2.
    for (std::size_t s = 1; s < section.sh_size / sizeof(Elf64_Sym); ++s) {
      const auto symbol = At<Elf64_Sym>(image, section.sh_offset + s * sizeof(Elf64_Sym));
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      const bool visible = ELF64_ST_VISIBILITY(symbol.st_other) == STV_DEFAULT ||
                           ELF64_ST_VISIBILITY(symbol.st_other) == STV_PROTECTED;
      if (symbol.st_shndx == SHN_UNDEF || !visible ||
          (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE)) {
        continue;
      }
      const std::size_t offset = strings.sh_offset + symbol.st_name;
      // Finding the terminator inside the image keeps the later read of the name from running past
      // its end.
      if (offset >= image.size() ||
          !std::memchr(image.data() + offset, '\0', image.size() - offset)) {
        throw std::runtime_error("symbol name outside the image");
      }
      names.insert(Demangled(image.data() + offset));
    }
  }
  return names;
}

TEST(ExportedSymbols, OnlyTheExportedClassMembers) {
#ifdef FQ_SANITIZED
  GTEST_SKIP() << "sanitizer builds export the sanitizers' own symbols";
#endif
  const std::set<std::string> expected = {
      "rmi::CFpgaAccess::CFpgaAccess(db::CFpgaDatabase const&)",
      "rmi::CFpgaAccess::~CFpgaAccess()",
      "rmi::CFpgaAccess::RegisterCommands(rdp::CDataProvider&)",
  };
  EXPECT_EQ(ExportedSymbols(FQ_MODULE_LIBRARY), expected);
}

}  // namespace
