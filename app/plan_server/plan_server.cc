#include "app/plan_server/plan_server.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "app/plan_server/request_gate.h"

namespace app {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// The most a request's line and headers may take; more is not a request of the page.
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
// How long a connection may sit between two parts of a request, or idle between requests.
constexpr std::chrono::seconds kIdleTime{60};

using CResponseMessage = http::response<http::string_body>;

// An answer with `body` of `type`, never cached, its type never guessed by the browser.
CResponseMessage Answer(int status, std::string body, const char* type, unsigned version) {
  CResponseMessage response{static_cast<http::status>(status), version};
  response.set(http::field::content_type, type);
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

CResponseMessage JsonAnswer(int status, std::string body, unsigned version) {
  return Answer(status, std::move(body), "application/json", version);
}

std::string ErrorBody(const std::string& error) {
  return nlohmann::json{{"error", error}}.dump();
}

// What every connection shares: the handler, the page and the gate's setting.
struct CServed {
  CPlanHandler handler;
  std::string page;
  CGateSetting gate;
};

// One connection: its requests read and answered one after another. A refused request is
// answered and the connection closed, its body (if any) never read.
class CConnection : public std::enable_shared_from_this<CConnection> {
 public:
  CConnection(tcp::socket socket, const CServed& served)
      : stream_(std::move(socket)), served_(served) {}

  void Start() { ReadHeader(); }

 private:
  void ReadHeader() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // Limited once the gate has let the request through (Beast 1.74 takes no limit, none,
    // for a limit of 0 when it meets a Content-Length: the largest number stands for none).
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    stream_.expires_after(kIdleTime);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->OnHeader(error);
                            });
  }

  void OnHeader(beast::error_code error) {
    if (error) return Close();  // not HTTP, too long, timed out or closed: nothing to answer
    const auto& request = parser_->get();
    version_ = request.version();
    const CGateVerdict verdict =
        GateRequest({std::string(request.method_string()), std::string(request.target()),
                     std::string(request[http::field::host]), std::string(request[kTokenHeader])},
                    served_.gate);
    if (verdict.route == ERoute::eRefused) {
      return Send(JsonAnswer(verdict.status, ErrorBody(verdict.error), version_), true);
    }
    const auto length = parser_->content_length();
    if (length && *length > kBodyLimit) return SendTooLarge();
    parser_->body_limit(kBodyLimit);  // a chunked body is cut off where it passes it
    route_ = verdict.route;
    path_ = verdict.path;
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                       self->OnBody(error);
                     });
  }

  void OnBody(beast::error_code error) {
    if (error == http::error::body_limit) return SendTooLarge();
    if (error) return Close();
    auto request = parser_->release();
    const bool keepAlive = request.keep_alive();
    if (route_ == ERoute::ePage) {
      return Send(Answer(200, served_.page, "text/html; charset=utf-8", version_), !keepAlive);
    }
    plan::CResponse answer = served_.handler(
        {std::string(request.method_string()), path_, std::move(request.body())});
    Send(JsonAnswer(answer.status, std::move(answer.body), version_), !keepAlive);
  }

  void SendTooLarge() {
    Send(JsonAnswer(413, ErrorBody("a request's body may be 1 MiB at most"), version_), true);
  }

  void Send(CResponseMessage response, bool close) {
    response.keep_alive(!close);
    auto message = std::make_shared<CResponseMessage>(std::move(response));
    stream_.expires_after(kIdleTime);
    http::async_write(stream_, *message,
                      [self = shared_from_this(), message, close](beast::error_code error,
                                                                  std::size_t) {
                        if (error || close) return self->Close();
                        self->ReadHeader();
                      });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  const CServed& served_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  unsigned version_ = 11;
  ERoute route_ = ERoute::eRefused;
  std::string path_;
};

}  // namespace

class CPlanServer::CImpl {
 public:
  CImpl(CPlanHandler handler, std::string page, std::string token, unsigned short port)
      : acceptor_(io_), signals_(io_, SIGINT, SIGTERM) {
    const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port);
    try {
      acceptor_.open(endpoint.protocol());
      acceptor_.bind(endpoint);  // no SO_REUSEADDR: a port in use is refused, not shared
      acceptor_.listen(asio::socket_base::max_listen_connections);
    } catch (const boost::system::system_error& e) {
      throw std::system_error(e.code().value(), std::system_category(),
                              "127.0.0.1:" + std::to_string(port));
    }
    served_.handler = std::move(handler);
    served_.page = std::move(page);
    served_.gate = {std::move(token), acceptor_.local_endpoint().port()};
  }

  unsigned short PortGet() const { return acceptor_.local_endpoint().port(); }

  int Run() {
    signals_.async_wait([this](beast::error_code error, int signal) {
      if (!error) stopSignal_ = signal;
      io_.stop();
    });
    Accept();
    io_.run();
    return stopSignal_;
  }

  void Stop() {
    asio::post(io_, [this] { io_.stop(); });
  }

 private:
  void Accept() {
    acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (error == asio::error::operation_aborted) return;
      if (!error) {
        std::make_shared<CConnection>(std::move(socket), served_)->Start();
        return Accept();
      }
      // Out of descriptors or memory, say: a while later, once connections have closed.
      retry_.expires_after(std::chrono::milliseconds(100));
      retry_.async_wait([this](beast::error_code) { Accept(); });
    });
  }

  CServed served_;  // first: the connections that the io_context holds refer to it
  asio::io_context io_;
  tcp::acceptor acceptor_;
  asio::signal_set signals_;
  asio::steady_timer retry_{io_};
  int stopSignal_ = 0;
};

CPlanServer::CPlanServer(CPlanHandler handler, std::string page, std::string token,
                         unsigned short port)
    : impl_(std::make_unique<CImpl>(std::move(handler), std::move(page), std::move(token), port)) {}

CPlanServer::~CPlanServer() = default;

unsigned short CPlanServer::PortGet() const { return impl_->PortGet(); }

int CPlanServer::Run() { return impl_->Run(); }

void CPlanServer::Stop() { impl_->Stop(); }

}  // namespace app
