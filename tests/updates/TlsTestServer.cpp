#include "TlsTestServer.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace plinkhaven {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey() { return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free); }

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) throw std::runtime_error("extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

Cert newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial) {
  Cert cert(X509_new(), &X509_free);
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer != nullptr ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  if (issuer == nullptr) {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
  }
  X509_sign(cert.get(), issuerKey, EVP_sha256());
  return cert;
}

std::string statusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

TlsTestServer::TlsTestServer(const std::filesystem::path& caFile) {
  // A client that hangs up mid-body must not end the test process.
  ::signal(SIGPIPE, SIG_IGN);
  const Key caKey = newKey();
  const Cert ca = newCertificate(caKey.get(), "Plinkhaven Test CA", nullptr, caKey.get(), 1);
  const Key serverKey = newKey();
  const Cert server = newCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2);
  std::FILE* out = std::fopen(caFile.c_str(), "w");
  if (out == nullptr) throw std::runtime_error("CA file");
  PEM_write_X509(out, ca.get());
  std::fclose(out);

  context_.reset(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
  SSL_CTX_use_certificate(context_.get(), server.get());
  SSL_CTX_use_PrivateKey(context_.get(), serverKey.get());

  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("listen");
  port_ = ntohs(address.sin_port);
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0 || ::pipe2(resumePipe_, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  thread_ = std::thread([this] { run(); });
}

TlsTestServer::~TlsTestServer() {
  (void)!::write(stopPipe_[1], "x", 1);
  thread_.join();
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
  ::close(resumePipe_[0]);
  ::close(resumePipe_[1]);
}

std::string TlsTestServer::origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
std::string TlsTestServer::url(const std::string& path) const { return origin() + path; }

void TlsTestServer::route(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

std::vector<TlsTestServer::Request> TlsTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TlsTestServer::resume() { (void)!::write(resumePipe_[1], "x", 1); }

void TlsTestServer::run() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    timeval timeout{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    serve(client);
    ::close(client);
  }
}

void TlsTestServer::serve(int client) {
  std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context_.get()), &SSL_free);
  SSL_set_fd(ssl.get(), client);
  if (SSL_accept(ssl.get()) != 1) return;
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  const size_t pathStart = head.find(' ') + 1;
  const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
  Response response;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back({path, head.substr(0, head.find("\r\n\r\n"))});
    const auto it = routes_.find(path);
    response = it != routes_.end() ? it->second : Response{.status = 404};
  }
  std::string reply =
      "HTTP/1.1 " + std::to_string(response.status) + " " + statusText(response.status) + "\r\n";
  for (const auto& header : response.headers) reply += header + "\r\n";
  if (response.sendLength) reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  reply += "Connection: close\r\n\r\n";
  const auto send = [&](const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
      const int n = SSL_write(ssl.get(), text.data() + sent,
                              static_cast<int>(std::min<size_t>(text.size() - sent, 65536)));
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  const size_t first = std::min(response.stallAfter, response.pauseAfter);
  if (!send(reply + response.body.substr(0, first))) return;
  if (response.stallAfter != std::string::npos) {
    // Hold the connection open without sending until the client gives up or the test ends.
    pollfd fds[2] = {{client, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    ::poll(fds, 2, 30000);
    return;
  }
  if (response.pauseAfter != std::string::npos) {
    pollfd fds[2] = {{resumePipe_[0], POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, 30000) <= 0 || fds[0].revents == 0) return;
    char byte;
    (void)!::read(resumePipe_[0], &byte, 1);
    if (!send(response.body.substr(response.pauseAfter))) return;
  }
  SSL_shutdown(ssl.get());
}

}  // namespace plinkhaven
