// libcurl's entry points, opened when the windowed program sets up its update transfers rather
// than linked: with the TLS, LDAP, SSH and Kerberos libraries it pulls in it takes some 3 MB
// resident, which the program without windows never uses. Any thread may call get().
#pragma once

#include "common/Result.hpp"

#include <curl/curl.h>

#include <string>

namespace plinkhaven {

struct CurlLibrary {
  decltype(&::curl_global_init) globalInit;
  decltype(&::curl_easy_init) easyInit;
  decltype(&::curl_easy_cleanup) easyCleanup;
  /// Takes no type checks, unlike the header's macro: give each option the type libcurl documents.
  decltype(&::curl_easy_setopt) easySetopt;
  decltype(&::curl_easy_perform) easyPerform;
  /// Untyped too: give each info the pointer type libcurl documents.
  decltype(&::curl_easy_getinfo) easyGetinfo;
  decltype(&::curl_easy_strerror) easyStrerror;
  decltype(&::curl_version_info) versionInfo;

  /// Opened on the first call and kept; the reason when it cannot be.
  static const Result<CurlLibrary, std::string>& get();
};

}  // namespace plinkhaven
