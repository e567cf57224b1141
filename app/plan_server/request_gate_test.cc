// The gate: what reaches the page and the plan, and the status of everything else.
#include "app/plan_server/request_gate.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

const std::string kToken = "00112233445566778899aabbccddeeff";
const CGateSetting kSetting{kToken, 8123};

struct CRow {
  CGateRequest request;
  ERoute route;
  int status;        // for a refusal
  std::string path;  // for a request of the plan
};

TEST(RequestGate, LetsThroughOnlyTheOwnHostWithTheTokenOnTheServedPaths) {
  const std::string own = "127.0.0.1:8123";
  const CRow rows[] = {
      // The page: its token in the query.
      {{"GET", "/?token=" + kToken, own, ""}, ERoute::ePage, 0, ""},
      {{"GET", "/?a=1&token=" + kToken + "&b", "LocalHost:8123", ""}, ERoute::ePage, 0, ""},
      {{"GET", "/", own, ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/?token=", own, ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/?token=" + kToken.substr(1), own, ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/?xtoken=" + kToken, own, ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/", own, kToken}, ERoute::eRefused, 403, ""},  // the page's token is its address'
      {{"POST", "/?token=" + kToken, own, ""}, ERoute::eRefused, 405, ""},
      // The plan's requests: the token in the header, the path without its query.
      {{"GET", "/api/plan", own, kToken}, ERoute::eApi, 0, "/api/plan"},
      {{"POST", "/api/change?x=1", own, kToken}, ERoute::eApi, 0, "/api/change"},
      {{"POST", "/api/nothing", own, kToken}, ERoute::eApi, 0, "/api/nothing"},
      {{"GET", "/api/plan", own, ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan?token=" + kToken, own, ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", own, kToken + "0"}, ERoute::eRefused, 403, ""},
      {{"PUT", "/api/plan", own, kToken}, ERoute::eRefused, 405, ""},
      {{"OPTIONS", "/api/plan", own, kToken}, ERoute::eRefused, 405, ""},
      {{"GET", "/favicon.ico", own, kToken}, ERoute::eRefused, 404, ""},
      {{"GET", "/api", own, kToken}, ERoute::eRefused, 404, ""},
      // Another name or port in Host: refused before anything else, the token right or not.
      {{"GET", "/?token=" + kToken, "evil.example:8123", ""}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", "127.0.0.1:8124", kToken}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", "127.0.0.1", kToken}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", ":8123", kToken}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", "localhost.evil.example:8123", kToken}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", "x127.0.0.1:8123", kToken}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", "127.0.0.1:8123:8123", kToken}, ERoute::eRefused, 403, ""},
      {{"GET", "/api/plan", "", kToken}, ERoute::eRefused, 403, ""},
      {{"PUT", "/nowhere", "evil.example:8123", ""}, ERoute::eRefused, 403, ""},
  };
  for (const CRow& row : rows) {
    SCOPED_TRACE(row.request.method + " " + row.request.target + " Host: " + row.request.host +
                 " token: " + row.request.token);
    const CGateVerdict verdict = GateRequest(row.request, kSetting);
    EXPECT_EQ(verdict.route, row.route);
    EXPECT_EQ(verdict.status, row.status);
    EXPECT_EQ(verdict.path, row.path);
    EXPECT_EQ(verdict.error.empty(), row.route != ERoute::eRefused) << verdict.error;
  }
}

}  // namespace
}  // namespace app
