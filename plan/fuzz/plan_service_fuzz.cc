// Any sequence of requests leaves the planner's service answering: each answer is JSON with a
// status of the protocol, never a crash or a failure of the service itself. The input is one
// request a line: its first character's code modulo 8 chooses the request (kRoutes: "H" reads
// the plan, "A" changes it, "B" undoes, "C" redoes, "D" places the rest, "E" saves, "F" acts
// on the journal, "G" asks for another path), the rest is its body, in which "$V" stands for
// the plan's current version; a line "!" closes the service and opens it again over the same
// files, as a killed server's successor would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "plan/plan_service.h"
#include "util/files/testing/temp_folder.h"

namespace {

struct CRoute {
  const char* method;
  const char* path;
};

constexpr CRoute kRoutes[] = {
    {"GET", "/api/plan"},       {"POST", "/api/change"}, {"POST", "/api/undo"},
    {"POST", "/api/redo"},      {"POST", "/api/place-rest"}, {"POST", "/api/save"},
    {"POST", "/api/journal"},   {"PUT", "/api/other"},
};

// The folder of the design the service plans: made once a run, removed at its end.
const util::testing::CTempFolder& Folder() {
  static const util::testing::CTempFolder folder;
  return folder;
}

const std::string& SampleText() {
  static const std::string text = [] {
    std::ifstream in(FQ_SAMPLE_DESIGN, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string design = Folder().PathGet("board.json");
  std::ofstream(design, std::ios::binary | std::ios::trunc) << SampleText();
  unlink((design + ".plan-journal").c_str());
  auto service = std::make_unique<plan::CPlanService>(design, std::vector<std::string>(),
                                                      host::CDesignLimits());
  std::uint64_t version = 1;
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) {
    if (line == "!") {
      service.reset();
      service = std::make_unique<plan::CPlanService>(design, std::vector<std::string>(),
                                                     host::CDesignLimits());
      version = 1;
      continue;
    }
    if (line.empty()) continue;
    const CRoute& route = kRoutes[static_cast<unsigned char>(line[0]) % std::size(kRoutes)];
    const plan::CResponse response = service->Handle(
        {route.method, route.path, ReplaceAll(line.substr(1), "$V", std::to_string(version))});
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    switch (response.status) {
      case 200:
      case 400:
      case 404:
      case 405:
      case 409:
      case 413:
      case 422:
        break;
      default:  // 500: the service failed, which no request may make it do
        std::abort();
    }
    if (!body.is_object() || (response.status != 200 && !body.contains("error"))) std::abort();
    if (body.contains("version") && body["version"].is_number_unsigned()) {
      version = body["version"].get<std::uint64_t>();
    }
  }
  return 0;
}
