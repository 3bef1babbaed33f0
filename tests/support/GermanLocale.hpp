// Puts the process in a German locale (decimal comma), for tests of texts that must not follow
// the locale. Main thread of a test; not thread-safe, as setlocale is not.
#pragma once

#include <filesystem>

namespace plinkhaven {

/// The installed de_DE.UTF-8, else one compiled with localedef into `folder` when the locale
/// sources are present; false when neither works.
bool useGermanLocale(const std::filesystem::path& folder);

}  // namespace plinkhaven
