// The design loader on any bytes: it loads them or throws CDesignLoadError, never crashes,
// hangs or reads outside the text; and whichever path reads the text (the fast walk, or the
// stream path it gives up to), the design or the message is the one the stream path alone
// gives. A difference aborts, printing both.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "host/design_file/internal/stream_load.h"
#include "testing/design_facts.h"

namespace {

// The message of the load, or "loaded" and the loaded design's facts.
std::pair<std::string, std::optional<host::CDesignFacts>> Outcome(
    const std::function<std::unique_ptr<db::CFpgaDatabase>()>& load) {
  try {
    return {"loaded", host::FactsGet(*load())};
  } catch (const host::CDesignLoadError& e) {
    return {e.what(), std::nullopt};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto loaded = Outcome([&] { return host::LoadDesignText(text, "fuzz.json"); });
  const auto streamed =
      Outcome([&] { return host::design_file::LoadByStream(text, "fuzz.json", {}); });
  if (loaded.first != streamed.first || !(loaded.second == streamed.second)) {
    std::fprintf(stderr, "the loader's paths differ:\n  loaded:   %s\n  streamed: %s\n",
                 loaded.first.c_str(), streamed.first.c_str());
    std::abort();
  }
  return 0;
}
