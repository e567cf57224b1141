// The server over real connections, with a handler of the test's own: what reaches the
// handler, the refusals, the body limit, requests that are not HTTP, and where it listens.
#include "app/plan_server/plan_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The tests also put this token in wrong places or cut it short: substr(2) leaves 30 of its 32
// characters, a value that must not pass.
const std::string kToken = "0123456789abcdef0123456789abcdef";
const std::string kPage = "<!DOCTYPE html><title>the page</title>";

// A server on a free port, run on a thread of its own, answering the plan's requests with
// what it was sent: {"method": ..., "path": ..., "body": ...} and the status 201.
class PlanServerTest : public ::testing::Test {
 protected:
  // The server is listening once server_ is built, so PortGet is valid and a client may connect
  // even before the new thread has entered Run. thread_ is declared after server_ because its
  // function uses server_ at once. The handler touches handled_, which is initialised last, but no
  // request can come before the test body sends one.
  PlanServerTest()
      : server_(
            [this](const plan::CRequest& request) {
              ++handled_;
              return plan::CResponse{201, request.method + " " + request.path + " " + request.body};
            },
            kPage, kToken, 0),
        thread_([this] { server_.Run(); }) {}

  // Stop comes first, since join waits for Run to return. It also works when Run has not started
  // yet, so a very short test ends too. The thread must be joined here: destroying a joinable
  // std::thread terminates the program, and server_ has to outlive the thread that runs it.
  ~PlanServerTest() override {
    server_.Stop();
    thread_.join();
  }

  // The port differs from run to run, so every Host header is built from the port the system
  // picked.
  std::string Own() const { return "127.0.0.1:" + std::to_string(server_.PortGet()); }

  // Sends `text` on a new connection and returns all that comes back until the server closes
  // it.
  std::string Exchange(const std::string& text) const {
    // The calls below are blocking ones, so this context is never run.
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), server_.PortGet()});
    asio::write(socket, asio::buffer(text));
    std::string answer;
    boost::system::error_code error;
    // The read ends only with an error, normally end of file when the server closes. The error is
    // therefore left unchecked, and an empty result means that the connection closed without an
    // answer. A request that leaves its connection open would keep the test waiting here.
    asio::read(socket, asio::dynamic_buffer(answer), error);
    return answer;
  }

  // A request with `headers` (each ending in "\r\n") and `body`, closing after its answer.
  std::string Request(const std::string& method, const std::string& target,
                      const std::string& headers, const std::string& body = "") const {
    // `headers` is joined in unchanged, so a missing "\r\n" at its end would merge its last line
    // with Connection. Content-Length is sent for an empty body too, as 0.
    return Exchange(method + " " + target + " HTTP/1.1\r\n" + headers +
                    "Connection: close\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n\r\n" + body);
  }

  std::string Host() const { return "Host: " + Own() + "\r\n"; }
  std::string WithToken() const { return Host() + "X-Plan-Token: " + kToken + "\r\n"; }

  static std::string StatusLine(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
  }

  CPlanServer server_;
  std::thread thread_;
  int handled_ = 0;  // read once the server has answered
};

TEST_F(PlanServerTest, ServesThePageAndPassesThePlansRequestsOn) {
  // The page takes its token from the query, so Host() is enough here, while the requests under
  // /api/ need WithToken().
  const std::string page = Request("GET", "/?token=" + kToken, Host());
  EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
  EXPECT_THAT(page, HasSubstr("Content-Type: text/html; charset=utf-8\r\n"));
  EXPECT_THAT(page, HasSubstr("\r\n\r\n" + kPage));

  const std::string change = Request("POST", "/api/change?ignored=1",
                                     WithToken() + "Content-Type: application/json\r\n",
                                     R"({"version": 3})");
  EXPECT_EQ(StatusLine(change), "HTTP/1.1 201 Created");
  EXPECT_THAT(change, HasSubstr("Content-Type: application/json\r\n"));
  // The leading blank line ties the match to the start of the body. The handler echoes the path it
  // was given, so this also shows that "?ignored=1" was dropped on the way.
  EXPECT_THAT(change, HasSubstr("\r\n\r\nPOST /api/change {\"version\": 3}"));
  const std::string read = Request("GET", "/api/plan", WithToken());
  EXPECT_THAT(read, HasSubstr("\r\n\r\nGET /api/plan "));
  // Three requests were answered but two counted: the page is served without calling the handler.
  EXPECT_EQ(handled_, 2);
}

TEST_F(PlanServerTest, RefusesWithoutTokenOrOwnHostAndOutsideTheProtocol) {
  struct CRow {
    std::string method, target, headers, status;
  };
  const std::string port = std::to_string(server_.PortGet());
  // The gate checks the host, then the token, then path and method. The rows expecting 405 or 404
  // therefore carry a right host and token, or they would end as 403. The cookie row holds the
  // right token in a place that is not read.
  const CRow rows[] = {
      {"GET", "/", Host(), "403"},
      {"GET", "/?token=wrong", Host(), "403"},
      {"GET", "/api/plan", Host(), "403"},
      {"GET", "/api/plan", Host() + "X-Plan-Token: " + kToken.substr(2) + "\r\n", "403"},
      {"GET", "/api/plan", Host() + "Cookie: token=" + kToken + "\r\n", "403"},
      {"GET", "/?token=" + kToken, "Host: evil.example:" + port + "\r\n", "403"},
      {"GET", "/?token=" + kToken, "", "403"},
      {"GET", "/api/plan", "Host: rebound.example:" + port + "\r\nX-Plan-Token: " + kToken + "\r\n",
       "403"},
      {"PUT", "/api/plan", WithToken(), "405"},
      {"DELETE", "/api/change", WithToken(), "405"},
      {"OPTIONS", "/api/change", WithToken() + "Origin: http://evil.example\r\n", "405"},
      {"POST", "/?token=" + kToken, Host(), "405"},
      {"GET", "/favicon.ico", WithToken(), "404"},
  };
  for (const CRow& row : rows) {
    SCOPED_TRACE(row.method + " " + row.target + "\n" + row.headers);
    const std::string answer = Request(row.method, row.target, row.headers);
    EXPECT_THAT(StatusLine(answer), HasSubstr(" " + row.status + " "));
    EXPECT_THAT(answer, HasSubstr("{\"error\":"));
    // A refusal must not give the token away, even where the request itself carried it.
    EXPECT_THAT(answer, Not(HasSubstr(kToken)));
  }
  EXPECT_EQ(handled_, 0);
}

TEST_F(PlanServerTest, NoAnswerCarriesCorsHeadersOrCookies) {
  const std::string origin = "Origin: http://evil.example\r\n";
  // One answer of each kind: the page, the handler's answer, and a refusal, as the last request
  // has no token.
  for (const std::string& answer :
       {Request("GET", "/?token=" + kToken, Host() + origin),
        Request("POST", "/api/change", WithToken() + origin, "{}"),
        Request("GET", "/api/plan", Host() + origin)}) {
    SCOPED_TRACE(answer);
    EXPECT_THAT(answer, Not(HasSubstr("Access-Control-")));
    EXPECT_THAT(answer, Not(HasSubstr("Set-Cookie")));
    EXPECT_THAT(answer, HasSubstr("Cache-Control: no-store\r\n"));
  }
}

TEST_F(PlanServerTest, ABodyOverOneMebibyteIsRefusedBeforeItIsRead) {
  // The length alone refuses it: the answer comes though no byte of the body was sent.
  const std::string announced =
      Exchange("POST /api/change HTTP/1.1\r\n" + WithToken() + "Content-Length: " +
               std::to_string(kBodyLimit + 1) + "\r\n\r\n");
  // Exchange returns only when the server closes. As the request neither sends its body nor asks
  // for closing, coming this far shows that the server did not wait for the body and closed by
  // itself.
  EXPECT_EQ(StatusLine(announced), "HTTP/1.1 413 Payload Too Large");
  // A chunked body is cut off where it passes the limit.
  const std::string chunk(64 * 1024, 'x');
  std::ostringstream chunked;
  chunked << "POST /api/change HTTP/1.1\r\n" << WithToken() << "Transfer-Encoding: chunked\r\n\r\n";
  // With `<=` the loop sends one chunk more than fits: 17 chunks of 65536 bytes make 1114112,
  // against a limit of 1048576.
  for (std::size_t sent = 0; sent <= kBodyLimit; sent += chunk.size()) {
    // Chunk sizes are written in hexadecimal, here "10000" for 65536.
    chunked << std::hex << chunk.size() << "\r\n" << chunk << "\r\n";
  }
  chunked << "0\r\n\r\n";
  EXPECT_EQ(StatusLine(Exchange(chunked.str())), "HTTP/1.1 413 Payload Too Large");
  // 1 MiB itself is let through.
  const std::string whole = Request("POST", "/api/change", WithToken(), std::string(kBodyLimit, ' '));
  EXPECT_EQ(StatusLine(whole), "HTTP/1.1 201 Created");
  // Only the body of exactly the limit reached the handler; the two refused ones did not.
  EXPECT_EQ(handled_, 1);
}

TEST_F(PlanServerTest, WhatIsNotHttpClosesTheConnectionAndTheServerGoesOn) {
  // The zero byte is added as std::string(1, '\0') because a plain literal would end at it when
  // joined. The last entry passes its length, 11, for the same reason.
  const std::string garbage[] = {
      "GARBAGE\r\n\r\n",
      "GET / HTTP/9.9\r\n\r\n",
      "GET /api/plan HTTP/1.1\r\nX-Plan-Token" + std::string(1, '\0') + ": x\r\n\r\n",
      "POST /api/change HTTP/1.1\r\n" + WithToken() + "Content-Length: 12x\r\n\r\n",
      "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n" + WithToken() + "\r\n",
      std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),  // a TLS greeting
  };
  for (const std::string& text : garbage) {
    // Cut to 40 characters, so that the target of 20000 letters does not flood a failure message.
    SCOPED_TRACE(text.substr(0, 40));
    // Empty means closed without even a status line, unlike the refusals above, which carry a
    // status and a reason.
    EXPECT_EQ(Exchange(text), "");
  }
  // The same server must still answer a proper request after all the broken ones.
  EXPECT_EQ(StatusLine(Request("GET", "/api/plan", WithToken())), "HTTP/1.1 201 Created");
}

TEST_F(PlanServerTest, AnswersOneConnectionsRequestsInTurn) {
  const std::string request =
      "GET /api/plan HTTP/1.1\r\n" + WithToken() + "\r\n";
  // All three requests go out in one write. HTTP/1.1 keeps a connection open by default, so only
  // the last asks for closing, which lets Exchange return.
  const std::string answer =
      Exchange(request + request + "GET /api/last HTTP/1.1\r\n" + WithToken() + "Connection: close\r\n\r\n");
  std::size_t answers = 0;
  // Searching on from at + 1 steps past the match just found; from `at` itself the loop would
  // never end.
  for (std::size_t at = answer.find("HTTP/1.1 201"); at != std::string::npos;
       at = answer.find("HTTP/1.1 201", at + 1)) {
    ++answers;
  }
  EXPECT_EQ(answers, 3u);
  EXPECT_THAT(answer, HasSubstr("GET /api/last "));
}

// The listening sockets of /proc/net/tcp, as "ADDRESS:PORT" in its hex form.
std::vector<std::string> ListeningSockets() {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  // The first line holds the column headings.
  std::getline(table, line);
  std::vector<std::string> sockets;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    // 0A is the kernel's code for a listening TCP socket.
    if (state == "0A") sockets.push_back(local);
  }
  return sockets;
}

TEST_F(PlanServerTest, ListensOnTheLoopbackAddressOnlyAndRefusesATakenPort) {
  char port[8];
  // The table prints ports as four upper-case hex digits, so 8080 becomes ":1F90". With the
  // closing zero that takes 6 of the 8 bytes.
  std::snprintf(port, sizeof port, ":%04X", server_.PortGet());
  std::vector<std::string> ours;
  for (const std::string& socket : ListeningSockets()) {
    if (socket.size() > 5 && socket.compare(socket.size() - 5, 5, port) == 0) ours.push_back(socket);
  }
  EXPECT_EQ(ours, std::vector<std::string>{std::string("0100007F") + port});

  try {
    CPlanServer second([](const plan::CRequest&) { return plan::CResponse{}; }, kPage, kToken,
                       server_.PortGet());
    FAIL() << "a second server took the port";
  } catch (const std::system_error& e) {
    // The code is compared with a portable condition, so the system's own error number need not be
    // named.
    EXPECT_EQ(e.code(), std::errc::address_in_use) << e.what();
  }
}

}  // namespace
}  // namespace app
