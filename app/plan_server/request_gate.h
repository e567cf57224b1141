// What the planner's server lets through, decided from a request's method, target and headers
// before its body is read: the Host header must name the server's own loopback address and
// port (no other name reaches it, so that a page of another site cannot rebind a name of its
// own to 127.0.0.1), and the access token must come with it, in the query of the page's
// address ("/?token=T") and in the header X-Plan-Token of every other request. Only the page
// (GET /) and the plan's requests (GET or POST /api/...) are served.
//
//   GateRequest({"GET", "/?token=T", "127.0.0.1:8080", ""}, {"T", 8080})  => page
//   GateRequest({"POST", "/api/undo", "127.0.0.1:8080", "T"}, {"T", 8080}) => api "/api/undo"
//   GateRequest({"GET", "/", "evil.example:8080", ""}, ...)               => 403
//   GateRequest({"PUT", "/api/plan", ..., "T"}, ...)                        => 405
//   GateRequest({"GET", "/x", ..., "T"}, ...)                               => 404
#pragma once

#include <string>

namespace app {

// The header that carries the token on the plan's requests.
inline constexpr const char* kTokenHeader = "X-Plan-Token";

// What the gate reads of a request. An absent header is an empty text.
struct CGateRequest {
  std::string method;  // as sent, e.g. "GET"
  std::string target;  // as sent, e.g. "/api/plan" or "/?token=..."
  std::string host;    // the Host header
  std::string token;   // the X-Plan-Token header
};

// What the gate checks against: the run's token and the port the server listens on.
struct CGateSetting {
  std::string token;
  unsigned port = 0;
};

enum class ERoute { eRefused, ePage, eApi };

struct CGateVerdict {
  ERoute route = ERoute::eRefused;
  int status = 0;      // eRefused: 403, 404 or 405
  std::string error;   // eRefused: why, for the answer's {"error": ...}
  std::string path;    // eApi: the target without its query, e.g. "/api/change"
};

// The gate's verdict on `request`: refused (with its status and reason), the page, or a
// request of the plan. The Host and the token are checked first, so that a request refused
// for them learns nothing of the paths served.
CGateVerdict GateRequest(const CGateRequest& request, const CGateSetting& setting);

}  // namespace app
