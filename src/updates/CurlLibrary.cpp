#include "updates/CurlLibrary.hpp"

#include "common/SharedLibrary.hpp"

namespace plinkhaven {

const Result<CurlLibrary, std::string>& CurlLibrary::get() {
  static const Result<CurlLibrary, std::string> loaded = []() -> Result<CurlLibrary, std::string> {
    // The name of libcurl's interface since 7.16, which the version of the headers does not carry.
    SharedLibrary library("libcurl.so.4");
    if (!library.opened()) return library.name() + " could not be loaded";
    CurlLibrary curl{};
    library.bind(curl.globalInit, "curl_global_init");
    library.bind(curl.easyInit, "curl_easy_init");
    library.bind(curl.easyCleanup, "curl_easy_cleanup");
    library.bind(curl.easySetopt, "curl_easy_setopt");
    library.bind(curl.easyPerform, "curl_easy_perform");
    library.bind(curl.easyGetinfo, "curl_easy_getinfo");
    library.bind(curl.easyStrerror, "curl_easy_strerror");
    library.bind(curl.versionInfo, "curl_version_info");
    if (!library.missing().empty()) return library.name() + " lacks " + library.missing();
    return curl;
  }();
  return loaded;
}

}  // namespace plinkhaven
