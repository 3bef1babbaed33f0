// An HTTPS server for update tests on 127.0.0.1 (port chosen by the system), with a CA and a P-256
// certificate for IP:127.0.0.1 made at run time. One connection at a time on its own thread.
#pragma once

#include <openssl/types.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plinkhaven {

class TlsTestServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;       ///< "Name: value"
    bool sendLength = true;                 ///< false: the end of the connection ends the body
    size_t stallAfter = std::string::npos;  ///< send this many body bytes, then wait until the client leaves
    size_t pauseAfter = std::string::npos;  ///< send this many body bytes, the rest after resume()
  };
  struct Request {
    std::string path;
    std::string head;  ///< the request line and headers as received
  };

  /// Writes the CA certificate to `caFile`.
  explicit TlsTestServer(const std::filesystem::path& caFile);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  std::string url(const std::string& path) const;
  std::string origin() const;
  void route(const std::string& path, Response response);
  std::vector<Request> requests() const;
  /// Lets one paused response go on.
  void resume();

 private:
  void run();
  void serve(int client);

  std::shared_ptr<SSL_CTX> context_;
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  int resumePipe_[2] = {-1, -1};
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace plinkhaven
