// Any bytes as the start of a request, read by the server's HTTP parser and judged by the gate:
// what the parser takes never crashes the gate, and the gate lets through only the own Host
// with the token: the page for GET / with the token in its query, a request of the plan for
// GET or POST under /api/ with the token in its header, and nothing else.
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/plan_server/request_gate.h"

namespace {

namespace http = boost::beast::http;

const app::CGateSetting kSetting{"0123456789abcdef0123456789abcdef", 8123};

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  http::request_parser<http::empty_body> parser;
  parser.header_limit(16 * 1024);
  parser.body_limit(std::numeric_limits<std::uint64_t>::max());
  parser.eager(false);
  boost::beast::error_code error;
  parser.put(boost::asio::buffer(data, size), error);
  if (!parser.is_header_done()) return 0;
  const auto& request = parser.get();
  const app::CGateRequest given{std::string(request.method_string()),
                                std::string(request.target()),
                                std::string(request[http::field::host]),
                                std::string(request[app::kTokenHeader])};
  const app::CGateVerdict verdict = app::GateRequest(given, kSetting);
  if (verdict.route == app::ERoute::eRefused) {
    Require(verdict.status == 403 || verdict.status == 404 || verdict.status == 405);
    Require(!verdict.error.empty());
    return 0;
  }
  std::string host = given.host;
  for (char& c : host) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  Require(host == "127.0.0.1:8123" || host == "localhost:8123");
  const std::string path = given.target.substr(0, given.target.find('?'));
  if (verdict.route == app::ERoute::ePage) {
    Require(given.method == "GET" && path == "/");
    Require(given.target.find("token=" + kSetting.token) != std::string::npos);
  } else {
    Require(given.method == "GET" || given.method == "POST");
    Require(verdict.path == path && path.compare(0, 5, "/api/") == 0);
    Require(given.token == kSetting.token);
  }
  return 0;
}
