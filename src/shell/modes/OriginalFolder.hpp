// Where the built-in sound resources ("Original") are: beside the program in an installed or a
// build tree, else under the working directory. Any thread.
#pragma once

#include <filesystem>
#include <functional>

namespace plinkhaven {

/// `<exeDir>/../share/plinkhaven/Original` when that folder exists, else
/// `<cwd>/Resources/Original`; both normalised.
std::filesystem::path resolveOriginal(const std::filesystem::path& exeDir, const std::filesystem::path& cwd,
                                      const std::function<bool(const std::filesystem::path&)>& exists);

/// resolveOriginal for this process: the folder of its own executable and its working directory.
std::filesystem::path originalFolder();

}  // namespace plinkhaven
