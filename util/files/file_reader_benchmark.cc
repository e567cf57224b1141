// Reading a 64 MiB file byte by byte: CFileReader::GetChar against the C library's fgetc and
// its unlocked, inline getc_unlocked.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "util/files/file_reader.h"

namespace {

constexpr std::int64_t kFileSize = 64 << 20;

// The file to read, written once and removed at exit.
class CBenchmarkFile {
 public:
  CBenchmarkFile() : path_("/tmp/fq_file_reader_benchmark_" + std::to_string(getpid())) {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    std::string block(1 << 16, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 % 251);
    for (std::int64_t written = 0; written < kFileSize; written += block.size()) {
      std::fwrite(block.data(), 1, block.size(), file);
    }
    fsync(fileno(file));  // no write-back of the new file while the readers are timed
    std::fclose(file);
  }
  ~CBenchmarkFile() { std::remove(path_.c_str()); }
  const std::string& PathGet() const { return path_; }

 private:
  std::string path_;
};

const std::string& FilePath() {
  static const CBenchmarkFile file;
  return file.PathGet();
}

void ReadWithGetChar(benchmark::State& state) {
  const std::string& path = FilePath();
  for (auto _ : state) {
    util::CFileReader reader(path);
    std::uint32_t sum = 0;  // the same accumulation for every reader
    for (std::int64_t i = 0; i < kFileSize; ++i) sum += reader.GetChar();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

template <int (*Read)(std::FILE*)>
void ReadWithStdio(benchmark::State& state) {
  const std::string& path = FilePath();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::uint32_t sum = 0;  // the same accumulation for every reader
    for (std::int64_t i = 0; i < kFileSize; ++i) sum += static_cast<signed char>(Read(file));
    benchmark::DoNotOptimize(sum);
    std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

int Fgetc(std::FILE* file) { return std::fgetc(file); }
int GetcUnlocked(std::FILE* file) { return getc_unlocked(file); }

}  // namespace

BENCHMARK(ReadWithGetChar)
    ->Name("file_reader_GetChar/fgetc/subject")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithStdio<Fgetc>)
    ->Name("file_reader_GetChar/fgetc/floor")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithGetChar)
    ->Name("file_reader_GetChar/getc_unlocked/subject")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWithStdio<GetcUnlocked>)
    ->Name("file_reader_GetChar/getc_unlocked/floor")
    ->Unit(benchmark::kMillisecond);
