// The json form of one call with many parameters against its floor: writing the same keys and
// values as JSON texts by hand, one after the other. Linear time keeps the ratio flat as the
// count grows (json_form/5000 and json_form/20000 alike).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/output/call_output.h"

namespace {

session::CDataSourceCall ManyParameters(std::size_t count) {
  session::CDataSourceCall call{"get_vendors", {}, true, {"Acme", "Bolt"}, ""};
  for (std::size_t i = 0; i < count; ++i) {
    call.parameters.emplace("key" + std::to_string(i), "value " + std::to_string(i));
  }
  return call;
}

void WriteJsonForm(benchmark::State& state, const session::CDataSourceCall* call) {
  for (auto _ : state) {
    std::ostringstream out;
    app::WriteQuery(out, *call, app::EOutputForm::eJson);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void WriteTextsByHand(benchmark::State& state, const session::CDataSourceCall* call) {
  for (auto _ : state) {
    std::ostringstream out;
    out << "{\"source\":" << nlohmann::json(call->source).dump() << ",\"params\":{";
    for (const auto& [key, value] : call->parameters) {
      out << nlohmann::json(key).dump() << ':' << nlohmann::json(value).dump() << ',';
    }
    out << "},\"ok\":true,\"values\":" << nlohmann::json(call->values).dump() << "}\n";
    benchmark::DoNotOptimize(out.str().size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const std::size_t count : {5000, 20000}) {
    const session::CDataSourceCall* call = new session::CDataSourceCall(ManyParameters(count));
    const std::string pair = "json_form/" + std::to_string(count);
    benchmark::RegisterBenchmark((pair + "/subject").c_str(), WriteJsonForm, call)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((pair + "/floor").c_str(), WriteTextsByHand, call)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
