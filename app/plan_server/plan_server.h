// The planner's HTTP server: Boost.Beast on 127.0.0.1 only, one thread, answering the page
// and passing the plan's requests to a handler (plan::CPlanService::Handle), every request
// first let through by the gate (request_gate.h: the Host header and the token). A body over
// kBodyLimit is refused (413) as soon as its length is known, before it is read; a request
// that is not HTTP closes its connection. No answer carries a CORS header or sets a cookie.
//
//   app::CPlanServer server(handler, page, token, 0);   // listening from here
//   std::cout << "http://127.0.0.1:" << server.PortGet() << "/?token=" << token << std::endl;
//   server.Run();                                        // until SIGINT, SIGTERM or Stop()
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "plan/plan_service.h"

namespace app {

// The largest request body the server reads: the plan's own limit, 1 MiB.
inline constexpr std::size_t kBodyLimit = plan::CPlanService::kMaxBodySize;

// Answers a request of the plan; never throws.
using CPlanHandler = std::function<plan::CResponse(const plan::CRequest&)>;

class CPlanServer {
 public:
  // Listens on 127.0.0.1:`port` (0: a free port the system picks), serving `page` at
  // "GET /?token=`token`" and the plan's requests through `handler`. Throws
  // std::system_error when the port cannot be had (std::errc::address_in_use: it is taken).
  CPlanServer(CPlanHandler handler, std::string page, std::string token, unsigned short port);
  ~CPlanServer();
  CPlanServer(const CPlanServer&) = delete;
  CPlanServer& operator=(const CPlanServer&) = delete;

  // The port listened on.
  unsigned short PortGet() const;

  // Serves, on the calling thread, until SIGINT or SIGTERM comes or Stop() is called. Returns
  // the signal that stopped it, 0 for Stop().
  int Run();

  // Makes Run return; may be called from any thread, before Run too.
  void Stop();

 private:
  class CImpl;
  std::unique_ptr<CImpl> impl_;
};

}  // namespace app
