#include "app/updates/CurlLibrary.hpp"

#include <dlfcn.h>

#include <type_traits>

namespace plinkhaven {

const Result<CurlLibrary, std::string>& CurlLibrary::get() {
  static const Result<CurlLibrary, std::string> loaded = []() -> Result<CurlLibrary, std::string> {
    // The name of libcurl's interface since 7.16, which the version of the headers does not carry.
    const std::string name = "libcurl.so.4";
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return name + " could not be loaded";
    CurlLibrary curl{};
    std::string missing;
    const auto bind = [&](auto& function, const char* symbol) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, symbol));
      if (function == nullptr) missing = symbol;
    };
    bind(curl.globalInit, "curl_global_init");
    bind(curl.easyInit, "curl_easy_init");
    bind(curl.easyCleanup, "curl_easy_cleanup");
    bind(curl.easySetopt, "curl_easy_setopt");
    bind(curl.easyPerform, "curl_easy_perform");
    bind(curl.easyStrerror, "curl_easy_strerror");
    bind(curl.versionInfo, "curl_version_info");
    if (!missing.empty()) return name + " lacks " + missing;
    return curl;
  }();
  return loaded;
}

}  // namespace plinkhaven
