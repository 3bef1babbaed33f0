// The program without windows as an executable of its own. The windowed program links the whole
// graphics stack, whose libraries stay mapped and resident even when nothing is drawn; started
// where there is no display, it replaces itself with the headless program, which links none of it.
#pragma once

#include <filesystem>
#include <string>

namespace plinkhaven {

/// What the windowed program hands over when it replaces itself.
struct HeadlessStart {
  /// Why there are no windows, for the log.
  std::string reason;
  /// The program the login item starts: the one the user launched.
  std::filesystem::path launcher;
  /// Why the headless program could not be started, when the launcher runs headless itself.
  std::string failure;
};

/// `<folder>/../libexec/<name>-headless` for the program at `<folder>/<name>`.
std::filesystem::path headlessProgramPath(const std::filesystem::path& program);

/// Replaces this process with the headless program beside `program`, handing `start` over through
/// the environment. Returns only when that failed, with why.
std::string execHeadlessProgram(const std::filesystem::path& program, char** argv,
                                const HeadlessStart& start);

/// In the headless program: what the launcher handed over, taken out of the environment so that
/// nothing started later inherits it; started directly, this program is its own launcher.
HeadlessStart takeHeadlessStart(const std::filesystem::path& self);

}  // namespace plinkhaven
