/*
 * Decides from a request's method, target and headers whether it is let through. GateRequest runs
 * its checks in a fixed order and returns at the first that fails: host, token, then path and
 * method. It keeps no state between calls.
 */
#include "app/plan_server/request_gate.h"

#include <string_view>

#include "app/plan_server/access_token.h"

namespace app {

namespace {

CGateVerdict Refused(int status, std::string error) {
  CGateVerdict verdict;
  verdict.status = status;
  verdict.error = std::move(error);
  return verdict;
}

// Whether `host` is "127.0.0.1:PORT" or "localhost:PORT" (the name in any case).
bool IsOwnHost(const std::string& host, unsigned port) {
  const std::string suffix = ":" + std::to_string(port);
  if (host.size() <= suffix.size() ||
      host.compare(host.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  std::string name = host.substr(0, host.size() - suffix.size());
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name == "127.0.0.1" || name == "localhost";
}

// The value of the parameter `name` in the query `query` ("a=1&token=T"), empty when absent.
std::string_view QueryValue(std::string_view query, std::string_view name) {
  // Takes one pair per round and returns the first match. Names are compared whole, so "xtoken=T"
  // is not "token", and a pair without '=' is skipped. Values are returned as sent, without
  // percent-decoding.
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
      return pair.substr(equals + 1);
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace

CGateVerdict GateRequest(const CGateRequest& request, const CGateSetting& setting) {
  if (!IsOwnHost(request.host, setting.port)) {
    return Refused(403, "the Host header must be 127.0.0.1:" + std::to_string(setting.port) +
                            " or localhost:" + std::to_string(setting.port));
  }
  const std::string_view target = request.target;
  const std::size_t mark = target.find('?');
  // Without a '?', `mark` is npos and substr takes the whole target.
  const std::string_view path = target.substr(0, mark);
  const std::string_view query =
      mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
  const bool page = path == "/";
  const std::string_view token = page ? QueryValue(query, "token") : request.token;
  // A missing token arrives here as empty text and is refused before any comparison.
  if (token.empty() || !TokensEqual(token, setting.token)) {
    return Refused(403, page ? "the page's address needs the token that `fpga-query plan` printed"
                             : std::string("the request needs the header ") + kTokenHeader +
                                   " with the plan's token");
  }
  // The route starts as eRefused, so each accepting branch must set it.
  CGateVerdict verdict;
  if (page) {
    if (request.method != "GET") return Refused(405, "the page is read with GET only");
    verdict.route = ERoute::ePage;
    return verdict;
  }
  // A path shorter than five characters is compared as it is, so "/api" gets 404.
  if (path.substr(0, 5) != "/api/") return Refused(404, "no such page or request");
  if (request.method != "GET" && request.method != "POST") {
    return Refused(405, "the plan's requests are GET or POST");
  }
  verdict.route = ERoute::eApi;
  verdict.path = std::string(path);
  return verdict;
}

}  // namespace app
