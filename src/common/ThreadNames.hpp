// The names of the program's threads, all in one place: "ph-" and the thread's role, as `top -H`, a
// profiler and /proc/<pid>/task/*/comm show them. Linux keeps 15 characters of a thread's name.
#pragma once

#include <string_view>

namespace plinkhaven {

namespace threadName {
inline constexpr char kAudio[] = "ph-audio";               // the engine queue
inline constexpr char kPrep[] = "ph-prep";                 // the engine's preparation queue
inline constexpr char kImport[] = "ph-import";             // copies imported sounds
inline constexpr char kDevices[] = "ph-devices";           // reads the output device list
inline constexpr char kUpdate[] = "ph-update";             // fetches updates
inline constexpr char kCapture[] = "ph-capture";           // global input capture
inline constexpr char kRender[] = "ph-render";             // a paced sink's render thread
inline constexpr char kVoiceEvents[] = "ph-voice-events";  // posts the voices' completions
inline constexpr char kPulse[] = "ph-pulse";         // libpulse's mainloop, which renders for its stream
inline constexpr char kPwLoop[] = "ph-pw-loop";      // PipeWire's thread loop
inline constexpr char kPwRender[] = "ph-pw-render";  // PipeWire's data loop, which renders
inline constexpr char kPwProbe[] = "ph-pw-probe";    // the loop that asks whether PipeWire answers
inline constexpr char kDeadline[] = "ph-deadline";   // takes the quit deadline's signal

inline constexpr size_t kMaxLength = 15;

constexpr bool fits(std::string_view name) { return name.starts_with("ph-") && name.size() <= kMaxLength; }
static_assert(fits(kAudio) && fits(kPrep) && fits(kImport) && fits(kDevices) && fits(kUpdate) &&
              fits(kCapture) && fits(kRender) && fits(kVoiceEvents) && fits(kPulse) && fits(kPwLoop) &&
              fits(kPwRender) && fits(kPwProbe) && fits(kDeadline));
}  // namespace threadName

/// Names the calling thread, cut to the 15 characters Linux keeps.
void nameThisThread(std::string_view name);

}  // namespace plinkhaven
